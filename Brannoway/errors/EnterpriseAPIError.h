/*
 * Declares the service client's single error type: a case enumerator plus a variant payload whose
 * alternative is fixed by the static factory that made it, since the constructor is private. Each
 * payload accessor returns a pointer into the variant, null when the error carries another
 * payload, so callers test the kind or the pointer before reading it. The user text is computed at
 * construction and stored, so `what()` can return a pointer that lives as long as the error.
 * Equality compares case and payload only.
 */
#pragma once

#include "Brannoway/errors/EnterpriseErrorPayloads.h"
#include "Brannoway/support/EnterpriseError.h"

#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>
#include <variant>

namespace brannoway {

/// The one error of the service client. `description()` is the Chinese text the user sees.
class EnterpriseAPIError final : public EnterpriseErrorOf<EnterpriseAPIError>
{
public:
    // Twelve cases; `describe` and `toString` each switch over all of them, so a new case needs an
    // entry in both.
    enum class Case
    {
        ListLimitExceeded,
        ResponseTooLarge,
        RequestQueueLimitExceeded,
        EvidenceTextStepUpRequired,
        VisualDLPClearanceRequired,
        EvidenceVisualAccessRequired,
        DLPExceptionPending,
        Server,
        InsecureTransport,
        Unauthenticated,
        RevocationOutcomeUnknown,
        InvalidResponse,
    };

    // A failure reported by the service: its status code and its message, which is shown to the
    // user unchanged.
    struct ServerFailure
    {
        std::int64_t status = 0;
        std::string message;
        bool operator==(const ServerFailure &) const = default;
    };

    // Each limit factory takes the bound that was exceeded, which `limit()` returns and the
    // description prints.
    static EnterpriseAPIError listLimitExceeded(std::int64_t maximumItems);
    static EnterpriseAPIError responseTooLarge(std::int64_t maximumBytes);
    static EnterpriseAPIError requestQueueLimitExceeded(std::int64_t maximumQueued);
    static EnterpriseAPIError evidenceTextStepUpRequired(EnterpriseEvidenceTextStepUpChallenge challenge);
    static EnterpriseAPIError visualDLPClearanceRequired(EnterpriseVisualDLPClearanceRequired payload);
    static EnterpriseAPIError evidenceVisualAccessRequired(EnterpriseEvidenceVisualAccessRequired record);
    static EnterpriseAPIError dlpExceptionPending(EnterpriseDLPException exception);
    static EnterpriseAPIError server(std::int64_t status, std::string message);
    static EnterpriseAPIError insecureTransport();
    static EnterpriseAPIError unauthenticated();
    static EnterpriseAPIError revocationOutcomeUnknown();
    static EnterpriseAPIError invalidResponse();

    [[nodiscard]] Case kind() const { return m_case; }
    /// The limit of the three limit cases; 0 otherwise.
    [[nodiscard]] std::int64_t limit() const;
    /// The status and message of `Server`; nullptr for other cases.
    [[nodiscard]] const ServerFailure *serverFailure() const
    {
        // `std::get_if` yields null unless `ServerFailure` is the active alternative.
        return std::get_if<ServerFailure>(&m_payload);
    }
    // Non-null only for an error made by `evidenceTextStepUpRequired`; the same pattern holds for
    // the three accessors below with their own factories.
    [[nodiscard]] const EnterpriseEvidenceTextStepUpChallenge *stepUpChallenge() const
    {
        return std::get_if<EnterpriseEvidenceTextStepUpChallenge>(&m_payload);
    }
    [[nodiscard]] const EnterpriseVisualDLPClearanceRequired *visualClearance() const
    {
        return std::get_if<EnterpriseVisualDLPClearanceRequired>(&m_payload);
    }
    [[nodiscard]] const EnterpriseEvidenceVisualAccessRequired *visualAccess() const
    {
        return std::get_if<EnterpriseEvidenceVisualAccessRequired>(&m_payload);
    }
    [[nodiscard]] const EnterpriseDLPException *dlpException() const
    {
        return std::get_if<EnterpriseDLPException>(&m_payload);
    }

    /// The text shown to the user, never empty except for a `Server` case whose message is.
    [[nodiscard]] std::string description() const override;
    // Points into `m_description`, so it is valid only while this error object lives.
    [[nodiscard]] const char *what() const noexcept override { return m_description.c_str(); }

    // The description is derived from case and payload, so leaving it out of the comparison loses
    // nothing.
    bool operator==(const EnterpriseAPIError &other) const
    {
        return m_case == other.m_case && m_payload == other.m_payload;
    }

private:
    using Payload = std::variant<std::monostate, std::int64_t, ServerFailure,
                                 EnterpriseEvidenceTextStepUpChallenge, EnterpriseVisualDLPClearanceRequired,
                                 EnterpriseEvidenceVisualAccessRequired, EnterpriseDLPException>;

    // Private, so a case can be built only through its factory and with its matching payload.
    EnterpriseAPIError(Case kind, Payload payload);

    Case m_case;
    Payload m_payload;
    // Set in the constructor body after the payload; `what()` returns its buffer.
    std::string m_description;
};

std::string_view toString(EnterpriseAPIError::Case kind);

/// Test and diagnostic output: the case and the text the user sees (a step-up challenge it
/// carries stays hidden).
std::ostream &operator<<(std::ostream &out, const EnterpriseAPIError &error);

} // namespace brannoway
