#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace brannoway {

class EnterpriseWorkspace;

/// Everything the store publishes: one immutable slice per area, each a plain struct of its
/// area (`EnterpriseSessionSlice`, `EnterpriseDashboardSlice`, ...). A copy shares every slice
/// with the store and with every other copy; a change replaces only the slices it touches, so a
/// slice read from a copy never changes under its reader. Only the store writes it.
///
/// A slice no operation has published reads as its start value, `Slice{}`. After a sign-out
/// every slice is dropped; a slice type that declares `static Slice signedOut()` then reads as
/// that value until it is published again. A slice type that declares
/// `static Slice afterNewSession(Slice)` is rewritten by it when a new session starts; any other
/// slice is kept.
class EnterpriseWorkspaceState
{
public:
    /// The slice of type `Slice`. The reference lives as long as this state object.
    template <typename Slice> [[nodiscard]] const Slice &get() const
    {
        if (const Entry *entry = find(typeid(Slice)))
            return *static_cast<const Slice *>(entry->value.get());
        return absent<Slice>();
    }

    /// The published object of type `Slice` itself, or nothing when none is published.
    template <typename Slice> [[nodiscard]] std::shared_ptr<const Slice> share() const
    {
        if (const Entry *entry = find(typeid(Slice)))
            return std::static_pointer_cast<const Slice>(entry->value);
        return nullptr;
    }

private:
    friend class EnterpriseWorkspace;

    struct Entry
    {
        std::shared_ptr<const void> value;
        /// The slice's own rewrite at a new session, or null when it keeps its value.
        std::shared_ptr<const void> (*afterNewSession)(const std::shared_ptr<const void> &) = nullptr;
    };
    using Slices = std::map<std::type_index, Entry>;

    template <typename Slice> static Entry entryOf(std::shared_ptr<const Slice> value)
    {
        Entry entry{std::move(value), nullptr};
        if constexpr (requires(Slice slice) { Slice::afterNewSession(std::move(slice)); }) {
            entry.afterNewSession =
                [](const std::shared_ptr<const void> &old) -> std::shared_ptr<const void> {
                return std::make_shared<const Slice>(
                    Slice::afterNewSession(*static_cast<const Slice *>(old.get())));
            };
        }
        return entry;
    }

    template <typename Slice> [[nodiscard]] const Slice &absent() const
    {
        if constexpr (requires { Slice::signedOut(); }) {
            if (m_signedOut) {
                static const Slice signedOut = Slice::signedOut();
                return signedOut;
            }
        }
        static const Slice start{};
        return start;
    }

    [[nodiscard]] const Entry *find(std::type_index type) const
    {
        if (!m_slices)
            return nullptr;
        const auto found = m_slices->find(type);
        return found == m_slices->end() ? nullptr : &found->second;
    }

    std::shared_ptr<const Slices> m_slices;
    bool m_signedOut = false;
};

/// The published state at one state version. Versions rise by one with every change, so a
/// reader can tell whether a notification is newer than what it holds. Taking one copies
/// pointers only.
struct EnterpriseWorkspaceSnapshot
{
    std::uint64_t version = 0;
    EnterpriseWorkspaceState state;
    /// The session generation at that version: it rises with every new session and sign-out.
    std::uint64_t generation = 0;
    /// Whether a session identifier was held at that version.
    bool holdsSession = false;
};

} // namespace brannoway
