/*
 * Declares the upload error: a case, a byte limit used only by `FileTooLarge`, and the user text
 * fixed at construction. The constructor is private, so the factories are the only way to make
 * one. Every case other than `FileTooLarge` stores a limit of 0.
 */
#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <cstdint>
#include <string>

namespace brannoway {

/// Why a file or its fields cannot be sent. `description()` is the Chinese text the user sees.
class EnterpriseMultipartError final : public EnterpriseErrorOf<EnterpriseMultipartError>
{
public:
    enum class Case
    {
        FileTooLarge,
        InvalidFile,
        InvalidFieldName,
        TooManyFields,
        FieldValueTooLarge
    };

    static EnterpriseMultipartError fileTooLarge(std::int64_t maximumBytes);
    static EnterpriseMultipartError invalidFile() { return EnterpriseMultipartError(Case::InvalidFile, 0); }
    static EnterpriseMultipartError invalidFieldName()
    {
        return EnterpriseMultipartError(Case::InvalidFieldName, 0);
    }
    static EnterpriseMultipartError tooManyFields()
    {
        return EnterpriseMultipartError(Case::TooManyFields, 0);
    }
    static EnterpriseMultipartError fieldValueTooLarge()
    {
        return EnterpriseMultipartError(Case::FieldValueTooLarge, 0);
    }

    [[nodiscard]] Case kind() const { return m_case; }
    /// The limit of `FileTooLarge`; 0 otherwise.
    [[nodiscard]] std::int64_t maximumBytes() const { return m_maximumBytes; }
    [[nodiscard]] std::string description() const override { return m_description; }
    // Points into `m_description`; valid while the error lives.
    [[nodiscard]] const char *what() const noexcept override { return m_description.c_str(); }

    bool operator==(const EnterpriseMultipartError &other) const
    {
        // The description follows from case and limit, so it is left out of the comparison.
        return m_case == other.m_case && m_maximumBytes == other.m_maximumBytes;
    }

private:
    EnterpriseMultipartError(Case kind, std::int64_t maximumBytes);

    Case m_case;
    std::int64_t m_maximumBytes;
    std::string m_description;
};

} // namespace brannoway
