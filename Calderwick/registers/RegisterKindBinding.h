#pragma once

// A kind's fields bound once: each row names the form field, the member a body sends it in and
// the member of the record it is shown from, and the rule that turns the typed text into the
// sent value. Both directions follow from the rows: the record copied into the form (the
// value as the record holds it, an absent text as "", a flag as its check box, a list joined)
// and the form copied into a create or a reassessment body. Widget-free.

#include "Calderwick/registers/RegisterForm.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace calderwick {

namespace records {

/// A record's id, version and status: the record's own accessors where it has them (a
/// composed record reads them through its boundary), else its fields.
template <typename Record> const std::string &idOf(const Record &record)
{
    if constexpr (requires { record.id(); })
        return record.id();
    else
        return record.id;
}

template <typename Record> std::int64_t versionOf(const Record &record)
{
    if constexpr (requires { record.version(); })
        return record.version();
    else
        return record.version;
}

template <typename Record> const std::string &statusOf(const Record &record)
{
    if constexpr (requires { record.status(); })
        return record.status();
    else
        return record.status;
}

/// Whether the record claims an effect outside the client's reach (false for a record without
/// the rule).
template <typename Record> bool crossesBoundary(const Record &record)
{
    if constexpr (requires { record.violatesDecisionBoundary(); })
        return record.violatesDecisionBoundary();
    else
        return false;
}

/// Where a record's rule basis lives: the boundary of a composed record, else the record.
template <typename Record> const auto &basisOf(const Record &record)
{
    if constexpr (requires { record.boundary; })
        return record.boundary;
    else
        return record;
}

inline std::string textOf(const std::string &value)
{
    return value;
}

inline std::string textOf(const std::optional<std::string> &value)
{
    return value.value_or("");
}

} // namespace records

/// A list as a row or a form shows it: the values with `separator` between them (a form joins
/// with a line feed); an empty list is the empty text.
[[nodiscard]] std::string joinedValues(const std::vector<std::string> &values, std::string_view separator);

/// How the text of the field `key` becomes the value a body sends.
template <typename Value> using FieldRead = Value (*)(const RegisterFormState &, const std::string &key);

/// The rules the rows read with.
namespace bound {
[[nodiscard]] std::string asTyped(const RegisterFormState &state, const std::string &key);
[[nodiscard]] std::string trimmed(const RegisterFormState &state, const std::string &key);
[[nodiscard]] std::string upperTrimmed(const RegisterFormState &state, const std::string &key);
[[nodiscard]] std::string lowerTrimmed(const RegisterFormState &state, const std::string &key);
/// Trimmed; absent when nothing is left.
[[nodiscard]] std::optional<std::string> nilIfEmpty(const RegisterFormState &state, const std::string &key);
/// Trimmed and upper-cased; absent when nothing is left.
[[nodiscard]] std::optional<std::string> upperOrNil(const RegisterFormState &state, const std::string &key);
/// The picker's stored id as it is; absent while none is chosen.
[[nodiscard]] std::optional<std::string> selectionOrNil(const RegisterFormState &state,
                                                        const std::string &key);
[[nodiscard]] bool flag(const RegisterFormState &state, const std::string &key);
} // namespace bound

/// A list typed into one field: `split` makes the items sent, `separator` joins a record's
/// items for the form.
struct FieldList
{
    std::vector<std::string> (*split)(std::string_view) = nullptr;
    std::string_view separator;
};

/// A row the kinds of a family share, tied to each kind where it is listed among its rows.
template <typename BodyOwner, typename RecordOwner, typename Value> struct SharedFieldBinding
{
    std::string key;
    Value BodyOwner::*body = nullptr;
    Value RecordOwner::*record = nullptr;
    FieldRead<Value> read = nullptr;
};

template <typename BodyOwner, typename RecordOwner, typename Value>
[[nodiscard]] SharedFieldBinding<BodyOwner, RecordOwner, Value>
sharedField(std::string key, Value BodyOwner::*body, Value RecordOwner::*record,
            FieldRead<Value> read = nullptr)
{
    return {std::move(key), body, record, read};
}

/// One field of a kind bound both ways. The members may belong to a base of the bodies and of
/// the record (a kind's terms), so one pointer serves the create, the reassessment and the
/// record; a record member of a class the record does not derive from is read on the record's
/// rule basis (the boundary of a composed record).
template <typename Record, typename Create, typename Reassessment> class RegisterFieldBinding
{
public:
    /// The same member on the bodies and the record. Without a rule a text is sent as typed,
    /// an optional text trimmed and absent when blank, a flag as its check box.
    template <typename Owner, typename Value>
    RegisterFieldBinding(std::string key, Value Owner::*member, FieldRead<Value> read = nullptr)
        : RegisterFieldBinding(std::move(key), member, member, read)
    {
    }

    /// A body member and a record member of different classes.
    template <typename BodyOwner, typename RecordOwner, typename Value>
    RegisterFieldBinding(std::string key, Value BodyOwner::*body, Value RecordOwner::*record,
                         FieldRead<Value> read = nullptr)
    {
        if (read == nullptr)
            read = defaultRead<Value>();
        m_populate = [key, record](const Record &from, RegisterFormState &state) {
            show(state, key, readRecord(from, record));
        };
        const auto fill = [key = std::move(key), body, read](auto &into, const RegisterFormState &state) {
            into.*body = read(state, key);
        };
        m_fillCreate = fill;
        m_fillReassessment = fill;
    }

    template <typename BodyOwner, typename RecordOwner, typename Value>
    RegisterFieldBinding(const SharedFieldBinding<BodyOwner, RecordOwner, Value> &shared)
        : RegisterFieldBinding(shared.key, shared.body, shared.record, shared.read)
    {
    }

    /// A list on the bodies and the record.
    template <typename Owner>
    RegisterFieldBinding(std::string key, std::vector<std::string> Owner::*member, FieldList list)
    {
        m_populate = [key, member, list](const Record &from, RegisterFormState &state) {
            state.set(key, joinedValues(readRecord(from, member), list.separator));
        };
        const auto fill = [key = std::move(key), member, list](auto &into, const RegisterFormState &state) {
            into.*member = list.split(state.text(key));
        };
        m_fillCreate = fill;
        m_fillReassessment = fill;
    }

    void populate(const Record &record, RegisterFormState &state) const { m_populate(record, state); }
    void fill(Create &body, const RegisterFormState &state) const { m_fillCreate(body, state); }
    void fill(Reassessment &body, const RegisterFormState &state) const
        requires(!std::is_same_v<Create, Reassessment>)
    {
        m_fillReassessment(body, state);
    }

private:
    template <typename Value> static FieldRead<Value> defaultRead()
    {
        if constexpr (std::is_same_v<Value, std::string>)
            return &bound::asTyped;
        else if constexpr (std::is_same_v<Value, std::optional<std::string>>)
            return &bound::nilIfEmpty;
        else if constexpr (std::is_same_v<Value, bool>)
            return &bound::flag;
        else
            static_assert(std::is_same_v<Value, bool>, "a field of this type names its rule");
    }

    template <typename Owner, typename Value>
    static const Value &readRecord(const Record &record, Value Owner::*member)
    {
        if constexpr (std::is_base_of_v<Owner, Record>)
            return record.*member;
        else
            return records::basisOf(record).*member;
    }

    static void show(RegisterFormState &state, const std::string &key, const std::string &value)
    {
        state.set(key, value);
    }
    static void show(RegisterFormState &state, const std::string &key,
                     const std::optional<std::string> &value)
    {
        state.set(key, value.value_or(""));
    }
    static void show(RegisterFormState &state, const std::string &key, bool value)
    {
        state.setFlag(key, value);
    }

    std::function<void(const Record &, RegisterFormState &)> m_populate;
    std::function<void(Create &, const RegisterFormState &)> m_fillCreate;
    std::function<void(Reassessment &, const RegisterFormState &)> m_fillReassessment;
};

} // namespace calderwick
