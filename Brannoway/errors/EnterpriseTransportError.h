#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <string>

namespace brannoway {

/// A failure below HTTP: no connection, a time-out, a TLS failure, a broken transfer, or a
/// local file that could not be read or written. Shows a fixed Chinese text per kind; the
/// library's own message is kept for diagnostics only.
class EnterpriseTransportError final : public EnterpriseErrorOf<EnterpriseTransportError>
{
public:
    enum class Kind
    {
        CannotConnect,
        TimedOut,
        SecureConnectionFailed,
        NetworkFailure,
        FileSystem
    };

    EnterpriseTransportError(Kind kind, int code, std::string detail);

    [[nodiscard]] Kind kind() const { return m_kind; }
    /// libcurl's result code, or errno for file-system failures.
    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const std::string &detail() const { return m_detail; }
    [[nodiscard]] std::string description() const override;
    [[nodiscard]] const char *what() const noexcept override { return m_description.c_str(); }

private:
    Kind m_kind;
    int m_code;
    std::string m_detail;
    std::string m_description;
};

} // namespace brannoway
