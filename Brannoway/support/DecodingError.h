#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brannoway {

/// Where in a JSON document a decoder stands, written like `items[2].version`.
class CodingPath
{
public:
    CodingPath() = default;

    [[nodiscard]] CodingPath key(std::string_view name) const;
    [[nodiscard]] CodingPath index(std::size_t position) const;
    [[nodiscard]] const std::string &str() const { return m_text; }
    [[nodiscard]] bool empty() const { return m_text.empty(); }

    bool operator==(const CodingPath &) const = default;

private:
    std::string m_text;
};

/// The one decoding failure of the tree. Its four kinds keep the distinctions the
/// service contracts rely on: a key that is missing, a key that is null, a value of
/// another JSON type, and a value that breaks a content rule (with a fixed description).
/// The user reads every kind as an answer the client cannot use.
class DecodingError final : public EnterpriseErrorOf<DecodingError>
{
public:
    enum class Kind { KeyNotFound, ValueNotFound, TypeMismatch, DataCorrupted };

    DecodingError(Kind kind, CodingPath path, std::string description);

    static DecodingError keyNotFound(const CodingPath &path);
    static DecodingError valueNotFound(const CodingPath &path, std::string_view expected);
    static DecodingError typeMismatch(const CodingPath &path, std::string_view expected);
    static DecodingError dataCorrupted(const CodingPath &path, std::string description);

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const CodingPath &codingPath() const { return m_path; }
    [[nodiscard]] const std::string &debugDescription() const { return m_description; }
    [[nodiscard]] std::string description() const override
    {
        return std::string(kEnterpriseUnreadableAnswerText);
    }
    [[nodiscard]] const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    CodingPath m_path;
    std::string m_description;
    std::string m_what;
};

std::string_view toString(DecodingError::Kind kind);

} // namespace brannoway
