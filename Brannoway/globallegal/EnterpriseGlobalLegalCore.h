#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The core records of the global legal centre: the dashboard, the jurisdiction catalogue, an
// outbound project with its scope rows and obligations, and the project's preflight
// assessments, foreign entities and licences with the bodies that create them and ask for
// status changes. All of them decode, encode and compare. They check nothing beyond their
// JSON shape: bodies are sent as built (the screens check input, the service judges it), and
// a record whose flags cross a boundary still decodes; the computed members below report it.
//
// Free-form values the service fills in are held as JSONValue (numbers as doubles), objects
// as maps from text to them. Nested records decode by their own tables, so one bad scope row,
// obligation or evidence reference fails the value that holds it.

/// The figures of the global legal centre's dashboard.
struct EnterpriseGlobalLegalDashboard
{
    std::int64_t projectCount = 0;
    std::int64_t activeProjectCount = 0;
    std::int64_t jurisdictionCount = 0;
    std::int64_t openObligationCount = 0;
    std::int64_t overdueObligationCount = 0;
    std::int64_t reviewRequiredCount = 0;
    std::int64_t controlledProjectCount = 0;
    /// A fraction: 1.0 is every project.
    double controlledProjectRate = 0;
    std::string coverageNotice{};

    BRANNOWAY_RECORD(EnterpriseGlobalLegalDashboard);
};

/// One jurisdiction pack of the service's catalogue. Content of a foreign jurisdiction must
/// pass human review and is never a deterministic legal conclusion; coverage "L0" is
/// navigation and manual escalation only.
struct EnterpriseGlobalJurisdiction
{
    std::string id{};
    std::string jurisdictionCode{};
    std::string jurisdictionName{};
    std::string practiceArea{};
    /// Text, not a number.
    std::string version{};
    std::string coverageLevel{};
    std::vector<std::string> languages{};
    std::int64_t sourceCount = 0;
    std::optional<std::string> effectiveFrom{};
    std::optional<std::string> effectiveUntil{};
    bool workflowGenerationAllowed = false;
    bool deterministicLegalConclusionAllowed = false;
    bool reviewRequired = false;

    /// The key by which the paged catalogue recognises a pack it already holds: the trimmed
    /// `id`, or when that is empty the trimmed code, practice area and version joined by "|"
    /// (never empty: "||" when all three are blank). The name plays no part.
    [[nodiscard]] std::string paginationKey() const;
    /// True when a conclusion is allowed, when review is not required, or when the coverage,
    /// upper-cased and not trimmed, is "L0" while workflow generation is allowed. The hub
    /// leaves such a pack out of the catalogue it shows.
    [[nodiscard]] bool violatesDecisionBoundary() const;

    BRANNOWAY_RECORD(EnterpriseGlobalJurisdiction);
};

/// One row of a project's scope matrix: a target jurisdiction with the coverage and the pack
/// that apply to it. It carries the pack's flags but no boundary test of its own.
struct EnterpriseGlobalScope
{
    std::string jurisdiction{};
    std::string coverageLevel{};
    std::string applicability{};
    /// Absent when no published pack covers the jurisdiction.
    std::optional<std::string> packID{};
    std::optional<std::string> packVersion{};
    bool workflowGenerationAllowed = false;
    bool deterministicLegalConclusionAllowed = false;
    bool reviewRequired = false;
    std::string reason{};

    /// The jurisdiction, "-", and the pack identifier, or "L0" without one; nothing trimmed.
    /// Two rows of one project may share it (the same jurisdiction without a pack), so lists
    /// of rows are keyed by position, never by it.
    [[nodiscard]] std::string id() const;
    /// True when the coverage, upper-cased and not trimmed, is "L0" (" L0" is not).
    [[nodiscard]] bool isL0() const;

    BRANNOWAY_RECORD(EnterpriseGlobalScope);
};

/// The evidence pointer of every status-change body of the core records (and of the trade
/// records' screening bodies): a digest, optionally the evidence item, its reviewer and its
/// source. The digest's form is checked by the screens that build it, not here.
using EnterpriseGlobalEvidenceReference = EnterpriseRegisterEvidenceReference;

/// The body that creates an outbound project. The questionnaire is sent whole; the project
/// record carries only its version.
struct EnterpriseOutboundProjectCreate
{
    std::string projectNo{};
    std::string title{};
    std::string projectType{};
    std::vector<std::string> targetJurisdictions{};
    std::vector<std::string> businessActivities{};
    /// Answers keyed by question; the screen that builds the body chooses the keys.
    std::map<std::string, std::string> questionnaire{};
    std::optional<std::string> plannedLaunchDate{};
    std::optional<std::string> matterID{};

    BRANNOWAY_RECORD(EnterpriseOutboundProjectCreate);
};

/// One compliance obligation of a project. Its sources, evidence requirements and recorded
/// evidence are free-form: evidence recorded here is not read as typed references.
struct EnterpriseGlobalObligation
{
    std::string id{};
    std::string projectID{};
    std::string jurisdictionCode{};
    std::string practiceArea{};
    std::string title{};
    std::string action{};
    std::string applicabilityStatus{};
    std::string criticality{};
    std::string status{};
    std::optional<std::string> assigneeType{};
    std::optional<std::string> assigneeID{};
    std::optional<std::string> dueDate{};
    std::string timezone{};
    std::optional<std::string> sourcePackID{};
    std::optional<std::string> sourcePackVersion{};
    std::vector<JSONValue> sourceRefs{};
    std::vector<JSONValue> evidenceRequirements{};
    std::vector<JSONValue> evidenceRefs{};
    std::optional<std::string> decisionReason{};
    std::string reviewStatus{};
    /// Sent back as `expected_version` by a status change.
    std::int64_t version = 0;
    std::string createdAt{};
    std::string updatedAt{};

    BRANNOWAY_RECORD(EnterpriseGlobalObligation);
};

/// An outbound project as the service returns it. Status, risk, scope, missing facts and
/// obligations are only the service's to fill in.
struct EnterpriseOutboundProject
{
    std::string id{};
    std::optional<std::string> enterpriseID{};
    std::optional<std::string> tenantID{};
    std::optional<std::string> workspaceID{};
    std::optional<std::string> matterID{};
    std::string projectNo{};
    std::string title{};
    std::string projectType{};
    std::string status{};
    std::string riskLevel{};
    std::vector<std::string> targetJurisdictions{};
    std::vector<std::string> businessActivities{};
    std::int64_t questionnaireVersion = 0;
    std::vector<EnterpriseGlobalScope> scopeMatrix{};
    std::vector<std::string> missingFacts{};
    std::optional<std::string> plannedLaunchDate{};
    std::int64_t version = 0;
    std::string createdAt{};
    std::string updatedAt{};
    /// In the service's order; two projects whose obligations come in another order differ.
    std::vector<EnterpriseGlobalObligation> obligations{};

    BRANNOWAY_RECORD(EnterpriseOutboundProject);
};

/// The body that asks the service to move an obligation or a foreign entity to another
/// status, with the version the user saw and the evidence offered (possibly none).
struct EnterpriseGlobalStatusTransition
{
    std::int64_t expectedVersion = 0;
    std::string targetStatus{};
    std::vector<EnterpriseGlobalEvidenceReference> evidenceRefs{};
    std::optional<std::string> decisionReason{};

    BRANNOWAY_RECORD(EnterpriseGlobalStatusTransition);
};

using EnterpriseGlobalObligationTransition = EnterpriseGlobalStatusTransition;
using EnterpriseGlobalEntityTransition = EnterpriseGlobalStatusTransition;

/// The body that creates a preflight assessment in a project. `triggerFacts` and the source
/// references are free-form objects.
struct EnterprisePreflightAssessmentCreate
{
    std::string assessmentType{};
    std::string title{};
    std::string applicabilityStatus{};
    std::string handlingRoute{};
    std::optional<std::string> authorityName{};
    JSONValue::Object triggerFacts{};
    std::vector<std::string> materialRequirements{};
    std::vector<JSONValue::Object> sourceRefs{};
    /// `YYYY-MM-DD`, carried as text.
    std::optional<std::string> dueDate{};

    BRANNOWAY_RECORD(EnterprisePreflightAssessmentCreate);
};

/// A regulatory procedure a project may trigger, as the service records it. The client never
/// submits anything to an authority: `governmentSubmissionPerformed` is the service's claim
/// that a submission was made, for the screens to raise their alarm on.
struct EnterprisePreflightAssessment
{
    std::string id{};
    std::string projectID{};
    std::string assessmentType{};
    std::string title{};
    std::string applicabilityStatus{};
    std::string handlingRoute{};
    std::optional<std::string> authorityName{};
    JSONValue::Object triggerFacts{};
    std::vector<JSONValue> materialRequirements{};
    std::vector<JSONValue::Object> sourceRefs{};
    std::string status{};
    std::optional<std::string> dueDate{};
    std::optional<std::string> externalAuthorizationRef{};
    /// The outside authority's result as recorded; may be empty.
    JSONValue::Object externalResultRef{};
    std::vector<JSONValue::Object> evidenceRefs{};
    std::string reviewStatus{};
    bool governmentSubmissionPerformed = false;
    std::int64_t version = 0;
    std::string createdAt{};
    std::string updatedAt{};

    BRANNOWAY_RECORD(EnterprisePreflightAssessment);
};

/// The body that asks the service to move a preflight assessment to another status.
struct EnterprisePreflightAssessmentTransition
{
    std::int64_t expectedVersion = 0;
    std::string targetStatus{};
    std::vector<EnterpriseGlobalEvidenceReference> evidenceRefs{};
    std::optional<std::string> externalAuthorizationRef{};
    /// A summary of the outside authority's result; always sent, `{}` when empty.
    JSONValue::Object externalResultRef{};
    std::optional<std::string> decisionReason{};

    BRANNOWAY_RECORD(EnterprisePreflightAssessmentTransition);
};

/// The body that creates a foreign entity in a project.
struct EnterpriseGlobalEntityCreate
{
    std::string entityReference{};
    std::string entityName{};
    std::string jurisdictionCode{};
    std::string entryMode{};
    JSONValue::Object ownershipSnapshot{};
    std::vector<JSONValue::Object> beneficialOwners{};
    std::vector<std::string> governanceRequirements{};
    std::optional<std::string> registeredAddress{};
    std::optional<std::string> capitalSummary{};
    std::string localRepresentativeRequirement{};

    BRANNOWAY_RECORD(EnterpriseGlobalEntityCreate);
};

/// How a ledger entry (a foreign entity or a licence) closes: the jurisdiction pack whose rules
/// the service applied, its review status, version and times.
struct EnterpriseGlobalLedgerEntry
{
    /// Absent when no jurisdiction pack covers the entry.
    std::optional<std::string> sourcePackID{};
    std::optional<std::string> sourcePackVersion{};
    std::string reviewStatus{};
    std::int64_t version = 0;
    std::string createdAt{};
    std::string updatedAt{};

    /// True when the answer named a jurisdiction pack, whatever its identifier ("" included).
    /// The screens refuse to ask for "active" otherwise; the service decides every activation.
    [[nodiscard]] bool canActivate() const { return sourcePackID.has_value(); }
};

/// A foreign entity of a project, a ledger entry: recording it forms nothing.
struct EnterpriseGlobalEntity : EnterpriseGlobalLedgerEntry
{
    std::string id{};
    std::string projectID{};
    std::string entityReference{};
    std::string entityName{};
    std::string jurisdictionCode{};
    std::string entryMode{};
    std::string status{};
    JSONValue::Object ownershipSnapshot{};
    std::vector<JSONValue::Object> beneficialOwners{};
    std::vector<JSONValue> governanceRequirements{};
    std::optional<std::string> registeredAddress{};
    std::optional<std::string> capitalSummary{};
    std::string localRepresentativeRequirement{};
    BRANNOWAY_RECORD(EnterpriseGlobalEntity);
};

/// The body that creates a licence under an entity; the service fills in the entity, the
/// project and the jurisdiction.
struct EnterpriseGlobalLicenseCreate
{
    std::string licenseType{};
    std::string title{};
    std::optional<std::string> authorityName{};
    /// `YYYY-MM-DD`, carried as text.
    std::optional<std::string> issueDate{};
    std::optional<std::string> expiryDate{};
    /// Any integer, negative included, is sent as it is.
    std::int64_t renewalNoticeDays = 0;
    std::vector<std::string> conditions{};

    BRANNOWAY_RECORD(EnterpriseGlobalLicenseCreate);
};

/// A licence or permit an entity holds or seeks, a ledger entry: recording it obtains nothing.
struct EnterpriseGlobalLicense : EnterpriseGlobalLedgerEntry
{
    std::string id{};
    std::string projectID{};
    std::string entityID{};
    std::string jurisdictionCode{};
    std::string licenseType{};
    std::string title{};
    std::optional<std::string> authorityName{};
    std::string status{};
    std::optional<std::string> issueDate{};
    std::optional<std::string> expiryDate{};
    std::int64_t renewalNoticeDays = 0;
    std::vector<JSONValue> conditions{};
    std::vector<JSONValue::Object> evidenceRefs{};
    BRANNOWAY_RECORD(EnterpriseGlobalLicense);
};

/// The body that asks the service to move a licence to another status, optionally with the
/// issue and expiry dates to record.
struct EnterpriseGlobalLicenseTransition
{
    std::int64_t expectedVersion = 0;
    std::string targetStatus{};
    std::optional<std::string> issueDate{};
    std::optional<std::string> expiryDate{};
    std::vector<EnterpriseGlobalEvidenceReference> evidenceRefs{};
    std::optional<std::string> decisionReason{};

    BRANNOWAY_RECORD(EnterpriseGlobalLicenseTransition);
};

// The values the lifecycle screens offer for the free-text codes of preflight assessments,
// entities and licences, with their labels, in the order offered. The records accept any text.

/// A code the service knows and the label a picker shows for it.
struct EnterpriseGlobalLegalChoice
{
    std::string_view value;
    std::string_view label;
};

inline constexpr std::array<EnterpriseGlobalLegalChoice, 11> kEnterprisePreflightAssessmentTypes{{
    {"outbound_investment", "境外投资"},
    {"foreign_exchange", "外汇"},
    {"export_control", "出口管制"},
    {"data_transfer", "数据出境"},
    {"state_owned", "国资"},
    {"financial", "金融监管"},
    {"listed_company", "上市公司"},
    {"competition", "竞争审查"},
    {"national_security", "国家安全"},
    {"industry_regulator", "行业监管"},
    {"sanctions_conflict", "制裁冲突"},
}};

inline constexpr std::array<EnterpriseGlobalLegalChoice, 4> kEnterprisePreflightApplicabilityStatuses{{
    {"applicable", "适用"},
    {"possibly_applicable", "可能适用"},
    {"not_applicable", "不适用"},
    {"information_insufficient", "信息不足"},
}};

/// A preflight assessment's `status` and a transition's `target_status`. "external_result_recorded"
/// records the outside authority's result; it never means the client made a submission.
inline constexpr std::array<EnterpriseGlobalLegalChoice, 7> kEnterprisePreflightStatuses{{
    {"facts_required", "待补事实"},
    {"review_required", "待复核"},
    {"materials_preparing", "材料准备"},
    {"ready_for_external_submission", "可转外部办理"},
    {"external_result_recorded", "外部结果已登记"},
    {"not_applicable", "不适用"},
    {"blocked", "已阻塞"},
}};

inline constexpr std::array<EnterpriseGlobalLegalChoice, 8> kEnterpriseGlobalEntryModes{{
    {"wholly_owned", "全资"},
    {"joint_venture", "合资"},
    {"branch", "分支机构"},
    {"representative_office", "代表处"},
    {"distributor", "经销"},
    {"agent", "代理"},
    {"remote_service", "远程服务"},
    {"other", "其他"},
}};

inline constexpr std::array<EnterpriseGlobalLegalChoice, 4> kEnterpriseGlobalLocalRepresentativeRequirements{{
    {"required", "需要"},
    {"not_required", "不需要"},
    {"possibly_required", "可能需要"},
    {"information_insufficient", "信息不足"},
}};

/// An entity's `status` and a transition's `target_status`.
inline constexpr std::array<EnterpriseGlobalLegalChoice, 6> kEnterpriseGlobalEntityStatuses{{
    {"planned", "规划中"},
    {"formation_review", "设立复核"},
    {"active", "已激活"},
    {"suspended", "已暂停"},
    {"dissolving", "清算中"},
    {"closed", "已关闭"},
}};

/// A licence's `status` and a transition's `target_status`.
inline constexpr std::array<EnterpriseGlobalLegalChoice, 8> kEnterpriseGlobalLicenseStatuses{{
    {"requirements_review", "要求复核"},
    {"materials_preparing", "材料准备"},
    {"application_external", "外部申请中"},
    {"active", "已生效"},
    {"renewal_due", "待续期"},
    {"suspended", "已暂停"},
    {"expired", "已到期"},
    {"cancelled", "已注销"},
}};

} // namespace brannoway
