#pragma once

#include "Brannoway/support/DecodingError.h"
#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brannoway {

/// The service's refusal of an evidence text read until the user answers a second factor.
struct EnterpriseEvidenceTextStepUpChallenge
{
    std::string code;
    std::string message;
    std::string challenge;
    std::string authMethod;
    std::int64_t expiresIn = 0;
    std::string evidenceID;
    std::string representation;
    std::string purpose;

    /// Decoding: exactly the eight keys; no value is checked here.
    BRANNOWAY_RECORD(EnterpriseEvidenceTextStepUpChallenge);
};

enum class EnterpriseVisualDLPPermission
{
    Preview,
    Download
};
inline constexpr std::array<std::pair<EnterpriseVisualDLPPermission, std::string_view>, 2>
    kEnterpriseVisualDLPPermissions{{
        {EnterpriseVisualDLPPermission::Preview, "preview"},
        {EnterpriseVisualDLPPermission::Download, "download"},
    }};
std::string_view rawValue(EnterpriseVisualDLPPermission permission);
template <> struct codec::RawValues<EnterpriseVisualDLPPermission>
{
    static constexpr const auto &kTable = kEnterpriseVisualDLPPermissions;
};

/// The payload of the service's "visual clearance required" refusal.
struct EnterpriseVisualDLPClearanceRequired
{
    static constexpr std::string_view kCode = "visual_dlp_clearance_required";

    std::string code;
    std::string message;

    /// Other keys are ignored; a wrong code or a message empty or over 500 characters is
    /// `EnterpriseAPIError::invalidResponse`.
    BRANNOWAY_DECODED_RECORD(EnterpriseVisualDLPClearanceRequired);
};

/// What the user needs to retry an evidence download or preview that lacks a visual clearance.
struct EnterpriseEvidenceVisualAccessRequired
{
    std::string code;
    std::string message;
    std::string evidenceID;
    EnterpriseVisualDLPPermission permission = EnterpriseVisualDLPPermission::Preview;
    std::string textClearanceID;

    bool operator==(const EnterpriseEvidenceVisualAccessRequired &) const = default;
};

enum class EnterpriseDLPExceptionStatus
{
    Pending,
    Approved,
    Rejected,
    Revoked,
    Expired,
    Consumed
};
inline constexpr std::array<std::pair<EnterpriseDLPExceptionStatus, std::string_view>, 6>
    kEnterpriseDLPExceptionStatuses{{
        {EnterpriseDLPExceptionStatus::Pending, "pending"},
        {EnterpriseDLPExceptionStatus::Approved, "approved"},
        {EnterpriseDLPExceptionStatus::Rejected, "rejected"},
        {EnterpriseDLPExceptionStatus::Revoked, "revoked"},
        {EnterpriseDLPExceptionStatus::Expired, "expired"},
        {EnterpriseDLPExceptionStatus::Consumed, "consumed"},
    }};
std::string_view rawValue(EnterpriseDLPExceptionStatus status);
template <> struct codec::RawValues<EnterpriseDLPExceptionStatus>
{
    static constexpr const auto &kTable = kEnterpriseDLPExceptionStatuses;
};

/// The kind of egress a DLP exception opens.
enum class EnterpriseDLPExit
{
    OfficeDelivery,
    DocumentDownload,
    EvidenceTextAccess,
    CaseFileDownload
};
inline constexpr std::array<std::pair<EnterpriseDLPExit, std::string_view>, 4> kEnterpriseDLPExits{{
    {EnterpriseDLPExit::OfficeDelivery, "office_delivery"},
    {EnterpriseDLPExit::DocumentDownload, "document_download"},
    {EnterpriseDLPExit::EvidenceTextAccess, "evidence_text_access"},
    {EnterpriseDLPExit::CaseFileDownload, "case_file_download"},
}};
std::string_view rawValue(EnterpriseDLPExit exit);
template <> struct codec::RawValues<EnterpriseDLPExit>
{
    static constexpr const auto &kTable = kEnterpriseDLPExits;
};

/// A request to let one blocked egress through, reviewed by a second person. Timestamps are
/// kept as the service's text.
struct EnterpriseDLPException
{
    std::string id;
    std::string scopeUserID;
    EnterpriseDLPExit exit = EnterpriseDLPExit::DocumentDownload;
    std::string preflightEventID;
    std::string policyReleaseID;
    std::string policyReleaseVersion;
    std::string policyScope;
    std::string requestedByActorID;
    EnterpriseDLPExceptionStatus status = EnterpriseDLPExceptionStatus::Pending;
    std::int64_t revision = 0;
    std::optional<std::string> approvedByActorID;
    std::optional<std::string> rejectedByActorID;
    std::optional<std::string> revokedByActorID;
    std::optional<std::string> consumedByActorID;
    std::string expiresAt;
    std::string requestedAt;
    std::optional<std::string> approvedAt;
    std::optional<std::string> rejectedAt;
    std::optional<std::string> revokedAt;
    std::optional<std::string> expiredAt;
    std::optional<std::string> consumedAt;
    std::string updatedAt;

    // Defined with the lifecycle rules in EnterpriseDLPException.cpp.
    BRANNOWAY_DECODED_RECORD(EnterpriseDLPException);
    [[nodiscard]] bool isApproved() const { return status == EnterpriseDLPExceptionStatus::Approved; }
    [[nodiscard]] bool isRequested(const std::optional<std::string> &actorID) const;
    [[nodiscard]] bool hasSameBinding(const EnterpriseDLPException &other) const;
    [[nodiscard]] EnterpriseDLPException validatedTransition(const EnterpriseDLPException &previous,
                                                             EnterpriseDLPExceptionStatus to) const;
};

/// Test and diagnostic output: the challenge appears only as hidden.
std::ostream &operator<<(std::ostream &out, const EnterpriseEvidenceTextStepUpChallenge &challenge);

} // namespace brannoway
