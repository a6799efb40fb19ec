#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace brannoway {

/// Where in a JSON document a decoder stands, written like `items[2].version`.
///
/// A step shares the path it extends instead of copying it, so stepping one level deeper
/// costs the same at any depth and a decode stays linear in the size of its input. The text
/// is written out only when asked for, which happens when an error is reported.
class CodingPath
{
public:
    CodingPath() = default;

    [[nodiscard]] CodingPath key(std::string_view name) const;
    [[nodiscard]] CodingPath index(std::size_t position) const;
    [[nodiscard]] std::string str() const;
    [[nodiscard]] bool empty() const { return m_last == nullptr; }

    bool operator==(const CodingPath &other) const { return str() == other.str(); }

private:
    struct Step;
    std::shared_ptr<const Step> m_last;
};

/// The one decoding failure of the tree. Its four kinds keep the distinctions the
/// service contracts rely on: a key that is missing, a key that is null, a value of
/// another JSON type, and a value that breaks a content rule (with a fixed description).
/// The user reads every kind as an answer the client cannot use.
class DecodingError final : public EnterpriseErrorOf<DecodingError>
{
public:
    enum class Kind
    {
        KeyNotFound,
        ValueNotFound,
        TypeMismatch,
        DataCorrupted
    };

    DecodingError(Kind kind, CodingPath path, std::string description);

    static DecodingError keyNotFound(const CodingPath &path);
    static DecodingError valueNotFound(const CodingPath &path, std::string_view expected);
    static DecodingError typeMismatch(const CodingPath &path, std::string_view expected);
    static DecodingError dataCorrupted(const CodingPath &path, std::string description);
    /// A data-corrupted failure whose description is also the user's text: for contracts that
    /// name the message of each breach they refuse.
    static DecodingError contractBreach(const CodingPath &path, std::string description);

    /// The same failure standing at `path`.
    [[nodiscard]] DecodingError movedTo(CodingPath path) const;

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const CodingPath &codingPath() const { return m_path; }
    [[nodiscard]] const std::string &debugDescription() const { return m_description; }
    [[nodiscard]] std::string description() const override
    {
        return m_shownToUser ? m_description : std::string(kEnterpriseUnreadableAnswerText);
    }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    CodingPath m_path;
    std::string m_description;
    std::string m_what;
    bool m_shownToUser = false;
};

std::string_view toString(DecodingError::Kind kind);

} // namespace brannoway
