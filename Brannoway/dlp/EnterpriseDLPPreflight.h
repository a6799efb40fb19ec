#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The service scans every egress (a document downloaded as text, a document read in the
// application, an evidence original read) under its DLP policy and answers with a
// preflight. A preflight is trusted only when every field has its form and the verdict
// agrees with the findings; a blocked one is what a DLP exception is requested for.

inline constexpr std::string_view kEnterpriseDLPPolicyVersion = "base-egress-dlp-v1";
inline constexpr std::string_view kEnterpriseDLPPolicyScope = "global";

/// Whether a preflight's "expires_at" reads as a time. Every check of a preflight's expiry
/// goes through this one reader, so a preflight is never judged two ways; the time itself is
/// not compared with the clock (the service decides whether a clearance is still valid).
bool enterpriseDLPExpiryIsReadable(std::string_view expiresAt);

/// The policy release a preflight was decided under.
struct EnterpriseDLPPolicyBinding
{
    std::string releaseID;
    std::string releaseVersion;
    std::string scope;
    std::string policyVersion;
    std::string policySHA256;

    bool operator==(const EnterpriseDLPPolicyBinding &) const = default;
};

/// The clearance, its verdict and expiry, and the policy release it was decided under: the
/// fields every preflight answer carries, read and written by one helper for all of them.
struct EnterpriseDLPPolicyFields
{
    std::string clearanceID;
    std::string status;
    std::string policyVersion;
    std::string policyReleaseID;
    std::string policyReleaseVersion;
    std::string policyScope;
    std::string policySHA256;
    std::string expiresAt;

    /// The block's eight keys, read from and written into each preflight's own object.
    static const codec::RecordSchema<EnterpriseDLPPolicyFields> &schema();

    bool operator==(const EnterpriseDLPPolicyFields &) const = default;
};

/// The answer to a request to download a document as text.
struct DocumentDownloadPreflight : EnterpriseDLPPolicyFields
{
    std::string documentSnapshotSHA256;
    std::string exportFormat;
    std::int64_t findingCount = 0;
    std::vector<std::string> findingTypes;
    std::string scanSHA256;

    /// Decoding: exactly the thirteen keys, then `validated()`; a refused record is the
    /// data-corrupted error "Invalid document DLP preflight response".
    BRANNOWAY_RECORD(DocumentDownloadPreflight);

    /// The record unchanged when every rule holds; otherwise `EnterpriseAPIError::invalidResponse`.
    [[nodiscard]] const DocumentDownloadPreflight &validated() const;
    [[nodiscard]] bool requiresExceptionApproval() const { return status == "blocked"; }
    [[nodiscard]] bool isDownloadAuthorized() const { return status == "approved"; }
    /// The quick policy test: release identifier and version lengths, scope, digest form.
    [[nodiscard]] bool hasVerifiedPolicyBinding() const;
    /// Throws `EnterpriseAPIError::invalidResponse` when the binding rule fails.
    [[nodiscard]] EnterpriseDLPPolicyBinding dlpPolicyBinding() const;
};

/// The answer to a request to read a document's content in the application.
struct DocumentRepresentationPreflight : EnterpriseDLPPolicyFields
{
    std::string documentSnapshotSHA256;
    std::string exportFormat;
    std::string representation;
    std::string recipientUserID;
    std::string resourceSelector;
    std::int64_t findingCount = 0;
    std::vector<std::string> findingTypes;
    std::string scanSHA256;
    /// The status of an exception the service already holds for this preflight.
    std::optional<std::string> exceptionStatus;

    /// Exactly the seventeen keys ("exception_status" present, null allowed), then
    /// `validated()`; a refused record is the data-corrupted error "Invalid document
    /// representation DLP preflight response".
    BRANNOWAY_DECODED_RECORD(DocumentRepresentationPreflight);

    [[nodiscard]] const DocumentRepresentationPreflight &validated() const;
    [[nodiscard]] bool requiresExceptionApproval() const;
    [[nodiscard]] bool isReadAuthorized() const;
    [[nodiscard]] EnterpriseDLPPolicyBinding dlpPolicyBinding() const;
};

/// The answer to a text-access preflight of an evidence original. Decoding checks the key
/// set and the types only; the values are checked by `validatedDLPBinding()` when used.
struct EnterpriseEvidenceOriginalPreflight : EnterpriseDLPPolicyFields
{
    std::string evidenceID;
    std::string representation;
    std::string purpose;
    JSONValue::Object selection;
    std::string textSnapshotSHA256;
    std::int64_t findingCount = 0;
    std::vector<std::string> findingTypes;
    std::string scanSHA256;

    BRANNOWAY_RECORD(EnterpriseEvidenceOriginalPreflight);

    /// Checks the preflight as a blocked one and returns its binding; otherwise
    /// `EnterpriseAPIError::invalidResponse`.
    [[nodiscard]] EnterpriseDLPPolicyBinding validatedDLPBinding() const;
};

/// The body of a document download preflight request; only "txt" answers are accepted.
struct DocumentDownloadPreflightRequest
{
    std::string exportFormat;

    BRANNOWAY_RECORD(DocumentDownloadPreflightRequest);
};

/// The body of a document representation preflight request; only "json_content" answers
/// are accepted.
struct DocumentRepresentationPreflightRequest
{
    std::string representation;

    BRANNOWAY_SENT_RECORD(DocumentRepresentationPreflightRequest);
};

} // namespace brannoway
