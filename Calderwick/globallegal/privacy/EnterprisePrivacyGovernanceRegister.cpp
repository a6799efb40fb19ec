/*
 * Describes the F07 privacy governance register for DPA, DSAR and PIA records: the forms, how a
 * stored version seeds the editor, how typed fields are checked and turned into a create or
 * reassessment body, and how that body is sent. Data runs record → seedPrivacyEditor → editor
 * state → privacyEditorOutput → submitPrivacyOutput → returned record → row. Reassessments address
 * the version they start from by its id and carry its version number and policy snapshot.
 * Validation throws EnterprisePrivacyViewError while the write is being built, before anything
 * reaches the store.
 */
#include "EnterprisePrivacyGovernanceRegister.h"

#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceActions.h"
#include "Calderwick/registers/RegisterFields.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace calderwick {

namespace f07privacy {

using State = EnterprisePrivacyEditorState;
using Record = brannoway::EnterprisePrivacyGovernanceRecord;

// Editor key holding the seeded record's status. There is no form field for it; the DSAR stage
// fields read it to decide their visibility.
constexpr const char *kStatusKey = "record_status";

// Seeding

/// The record's text facts a reassessment starts from, under their keys.
struct CopiedText
{
    const char *key;
    // Pointer to an optional text member of Record; copyRecord writes the value under key only
    // when the member is set.
    std::optional<std::string> Record::*field;
};

// Keys must match the form keys and the keys the output builders read back. One table serves all
// three kinds, and a member that is empty on a record is skipped, so the keys of other kinds are
// not written.
constexpr CopiedText kCopiedTexts[] = {
    {"agreement_reference", &Record::agreementReference},
    {"processor_subject_sha256", &Record::processorSubjectSHA256},
    {"agreement_version", &Record::agreementVersion},
    {"subprocessor_manifest_sha256", &Record::subprocessorManifestSHA256},
    {"security_terms_sha256", &Record::securityTermsSHA256},
    {"transfer_terms_sha256", &Record::transferTermsSHA256},
    {"contract_snapshot_sha256", &Record::contractSnapshotSHA256},
    {"effective_at", &Record::effectiveAt},
    {"expires_at", &Record::expiresAt},
    {"case_reference", &Record::caseReference},
    {"requester_subject_sha256", &Record::requesterSubjectSHA256},
    {"jurisdiction_code", &Record::jurisdictionCode},
    {"statutory_due_at", &Record::statutoryDueAt},
    {"deadline_policy_sha256", &Record::deadlinePolicySHA256},
    {"scope_manifest_sha256", &Record::scopeManifestSHA256},
    {"exemption_reason_snapshot_sha256", &Record::exemptionReasonSnapshotSHA256},
    {"redaction_manifest_sha256", &Record::redactionManifestSHA256},
    {"response_package_sha256", &Record::responsePackageSHA256},
    {"assessment_reference", &Record::assessmentReference},
    {"activity_reference", &Record::activityReference},
    {"necessity_proportionality_sha256", &Record::necessityProportionalitySHA256},
    {"risk_register_sha256", &Record::riskRegisterSHA256},
    {"mitigation_plan_sha256", &Record::mitigationPlanSHA256},
    {"reassessment_due_at", &Record::reassessmentDueAt},
};

// Like CopiedText, for optional code lists; copyRecord joins them back into the comma-separated
// form that privacyCodes parses.
struct CopiedList
{
    const char *key;
    std::optional<std::vector<std::string>> Record::*field;
};

constexpr CopiedList kCopiedLists[] = {
    {"data_categories", &Record::dataCategories},
    {"processing_purposes", &Record::processingPurposes},
    {"jurisdiction_codes", &Record::jurisdictionCodes},
    {"subject_categories", &Record::subjectCategories},
};

/// The pickers a record's codes fill.
constexpr CopiedText kCopiedPickers[] = {
    {"role", &Record::roleScope},
    {"requestType", &Record::requestType},
    {"verificationMethod", &Record::verificationMethod},
    {"exemption", &Record::exemptionDecision},
    {"trigger", &Record::triggerType},
    {"risk", &Record::residualRiskCandidate},
};

// Joins with commas and no spaces, e.g. {"EU","US"} gives "EU,US", and an empty vector gives an
// empty string. privacyCodes reads this back to the same set when the items are already
// uppercased, normalised, sorted, unique and free of commas.
std::string joined(const std::vector<std::string> &items)
{
    std::string all;
    for (std::size_t index = 0; index < items.size(); ++index)
        all += (index == 0 ? "" : ",") + items[index];
    return all;
}

// Overwrites the seeded defaults with the record's facts so a reassessment starts from the version
// it replaces. An absent optional leaves the default or blank in place.
void copyRecord(const Record &record, State &state)
{
    for (const CopiedText &copied : kCopiedTexts) {
        if (const auto &value = record.*copied.field)
            state.set(copied.key, *value);
    }
    for (const CopiedList &copied : kCopiedLists) {
        if (const auto &value = record.*copied.field)
            state.set(copied.key, joined(*value));
    }
    // The policy snapshot is not optional on the record, so it is copied every time.
    state.set("policy_snapshot_sha256", record.policySnapshotSHA256);
    for (const CopiedText &picker : kCopiedPickers) {
        if (const auto &value = record.*picker.field)
            state.set(picker.key, *value);
    }
    // An unset consultationRequired seeds the toggle off.
    state.setFlag("consultation", record.consultationRequired.value_or(false));
    // Stored so the DSAR stage fields in dsarFields can match the record's status.
    state.set(kStatusKey, record.status);
}

// Output

std::string typed(const State &state, const char *key)
{
    // Returns the raw text with no trimming; required digests are checked separately by
    // requirePrivacySHA.
    return state.text(key);
}

template <typename Body> EnterprisePrivacyEditorOutput reassessed(const Record &record, Body body)
{
    // Pairs a reassessment body with the id of the version it starts from; submitPrivacyOutput
    // sends that id instead of the project id.
    return privacyoutput::Reassess<Body>{record.id, std::move(body)};
}

EnterprisePrivacyEditorOutput dpaOutput(const State &state, const Record *record)
{
    // All six digests are checked first, so one bad digest throws before any body is built.
    requirePrivacySHA(state,
                      {"processor_subject_sha256", "subprocessor_manifest_sha256", "security_terms_sha256",
                       "transfer_terms_sha256", "contract_snapshot_sha256", "policy_snapshot_sha256"});
    brannoway::EnterpriseDPACreate facts{.agreementReference = typed(state, "agreement_reference"),
                                         .processorSubjectSHA256 = typed(state, "processor_subject_sha256"),
                                         .agreementVersion = typed(state, "agreement_version"),
                                         .roleScope = typed(state, "role"),
                                         .dataCategories = privacyCodes(state, "data_categories"),
                                         .processingPurposes = privacyCodes(state, "processing_purposes"),
                                         .jurisdictionCodes = privacyCodes(state, "jurisdiction_codes"),
                                         .subprocessorManifestSHA256 =
                                             typed(state, "subprocessor_manifest_sha256"),
                                         .securityTermsSHA256 = typed(state, "security_terms_sha256"),
                                         .transferTermsSHA256 = typed(state, "transfer_terms_sha256"),
                                         .contractSnapshotSHA256 = typed(state, "contract_snapshot_sha256"),
                                         .policySnapshotSHA256 = typed(state, "policy_snapshot_sha256"),
                                         .effectiveAt = typed(state, "effective_at"),
                                         .expiresAt = privacyOptional(state, "expires_at")};
    // A null record means a new agreement under the project.
    if (record == nullptr)
        return privacyoutput::Create<brannoway::EnterpriseDPACreate>{std::move(facts)};
    // The reassessment carries the old version number and the old policy snapshot next to the new
    // facts, plus the retire toggle, which the form shows only when reassessing.
    return reassessed(*record, brannoway::EnterpriseDPAReassessment(record->version, std::move(facts),
                                                                    record->policySnapshotSHA256,
                                                                    state.flag("retire")));
}

EnterprisePrivacyEditorOutput piaOutput(const State &state, const Record *record)
{
    // Same pattern as dpaOutput, with the four PIA digests checked first.
    requirePrivacySHA(state, {"necessity_proportionality_sha256", "risk_register_sha256",
                              "mitigation_plan_sha256", "policy_snapshot_sha256"});
    const std::string &risk = state.text("risk");
    // A high or critical residual risk needs the consultation toggle on. For example, risk "high"
    // with consultation off throws, while "medium" with it off passes.
    if ((risk == "high" || risk == "critical") && !state.flag("consultation"))
        throw EnterprisePrivacyViewError(kPrivacyConsultationMessage);
    brannoway::EnterprisePIACreate facts{.assessmentReference = typed(state, "assessment_reference"),
                                         .activityReference = typed(state, "activity_reference"),
                                         .triggerType = typed(state, "trigger"),
                                         .dataCategories = privacyCodes(state, "data_categories"),
                                         .subjectCategories = privacyCodes(state, "subject_categories"),
                                         .jurisdictionCodes = privacyCodes(state, "jurisdiction_codes"),
                                         .necessityProportionalitySHA256 =
                                             typed(state, "necessity_proportionality_sha256"),
                                         .riskRegisterSHA256 = typed(state, "risk_register_sha256"),
                                         .mitigationPlanSHA256 = typed(state, "mitigation_plan_sha256"),
                                         .policySnapshotSHA256 = typed(state, "policy_snapshot_sha256"),
                                         .residualRiskCandidate = risk,
                                         .consultationRequired = state.flag("consultation"),
                                         .reassessmentDueAt = typed(state, "reassessment_due_at")};
    if (record == nullptr)
        return privacyoutput::Create<brannoway::EnterprisePIACreate>{std::move(facts)};
    return reassessed(*record, brannoway::EnterprisePIAReassessment(record->version, std::move(facts),
                                                                    record->policySnapshotSHA256,
                                                                    state.flag("retire")));
}

EnterprisePrivacyEditorOutput dsarCreate(const State &state)
{
    // There is no record here, so only the requester, deadline and policy digests are checked. The
    // jurisdiction code is uppercased directly, whereas the list fields go through privacyCodes.
    requirePrivacySHA(state,
                      {"requester_subject_sha256", "deadline_policy_sha256", "policy_snapshot_sha256"});
    return privacyoutput::Create<brannoway::EnterpriseDSARCreate>{
        {.caseReference = typed(state, "case_reference"),
         .requesterSubjectSHA256 = typed(state, "requester_subject_sha256"),
         .requestType = typed(state, "requestType"),
         .jurisdictionCode = brannoway::text::uppercased(state.text("jurisdiction_code")),
         .verificationMethod = typed(state, "verificationMethod"),
         .receivedAt = typed(state, "received_at"),
         .statutoryDueAt = typed(state, "statutory_due_at"),
         .deadlinePolicySHA256 = typed(state, "deadline_policy_sha256"),
         .policySnapshotSHA256 = typed(state, "policy_snapshot_sha256")}};
}

/// The stage facts of a DSAR reassessment: carried over from the record, then the stage of its
/// status replaces what that stage supplies.
struct DSARStage
{
    std::string verificationStatus;
    std::optional<std::string> verificationEvidence;
    std::optional<std::string> scopeManifest;
    std::string exemptionDecision;
    std::optional<std::string> exemptionReason;
    std::optional<std::string> redactionManifest;
    std::optional<std::string> responsePackage;
    // Stays "none" unless the record is in delivery_ready.
    std::string deliveryChannel = "none";
    // Not carried over from the record, so the receipt and the delivery time stay empty outside
    // delivery_ready.
    std::optional<std::string> deliveryReceipt;
    std::optional<std::string> deliveredAt;
};

DSARStage dsarStage(const State &state, const Record &record)
{
    // Starts from the record's stage facts, using "pending" for a missing verification status or
    // exemption decision. The record's current status then picks the one stage the editor may
    // supply. Any other status, including reassessment_due, sends the carried facts unchanged.
    DSARStage stage{.verificationStatus = record.verificationStatus.value_or("pending"),
                    .verificationEvidence = record.verificationEvidenceSHA256,
                    .scopeManifest = record.scopeManifestSHA256,
                    .exemptionDecision = record.exemptionDecision.value_or("pending"),
                    .exemptionReason = record.exemptionReasonSnapshotSHA256,
                    .redactionManifest = record.redactionManifestSHA256,
                    .responsePackage = record.responsePackageSHA256};
    const std::string &status = record.status;
    if (status == "verification_pending") {
        requirePrivacySHA(state, {"verification_evidence_sha256"});
        // Supplying verification evidence moves the verification status to verified_candidate.
        stage.verificationStatus = "verified_candidate";
        stage.verificationEvidence = typed(state, "verification_evidence_sha256");
    } else if (status == "scope_review") {
        requirePrivacySHA(state, {"scope_manifest_sha256"});
        stage.scopeManifest = typed(state, "scope_manifest_sha256");
    } else if (status == "response_preparation") {
        // The exemption picker decides which digests are required. no_exemption_candidate needs
        // only the response package, partial_exemption_candidate also needs the reason and the
        // redaction digests, and full_exemption_candidate needs the reason but not the redaction.
        const std::string &exemption = state.text("exemption");
        const bool reasoned = exemption != "no_exemption_candidate";
        const bool redacted = exemption == "partial_exemption_candidate";
        std::vector<std::string> required{"response_package_sha256"};
        if (reasoned)
            required.emplace_back("exemption_reason_snapshot_sha256");
        if (redacted)
            required.emplace_back("redaction_manifest_sha256");
        requirePrivacySHA(state, required);
        stage.exemptionDecision = exemption;
        // Reason and redaction are cleared rather than carried when the decision does not call for
        // them, so a change from partial to none drops both.
        stage.exemptionReason =
            reasoned ? std::optional(typed(state, "exemption_reason_snapshot_sha256")) : std::nullopt;
        stage.redactionManifest =
            redacted ? std::optional(typed(state, "redaction_manifest_sha256")) : std::nullopt;
        stage.responsePackage = typed(state, "response_package_sha256");
    } else if (status == "delivery_ready") {
        requirePrivacySHA(state, {"delivery_receipt_sha256"});
        // The channel is not checked here; it comes straight from the delivery picker.
        stage.deliveryChannel = state.text("delivery");
        stage.deliveryReceipt = typed(state, "delivery_receipt_sha256");
        stage.deliveredAt = typed(state, "delivered_at");
    }
    return stage;
}

EnterprisePrivacyEditorOutput dsarReassessment(const State &state, const Record &record)
{
    // The deadline and policy digests are checked on every DSAR reassessment, before the stage's
    // own digests.
    requirePrivacySHA(state, {"deadline_policy_sha256", "policy_snapshot_sha256"});
    DSARStage stage = dsarStage(state, record);
    // Arguments follow EnterpriseDSARReassessment's constructor order. The typed policy snapshot
    // comes before the record's own one, and the statutory due time is taken as typed.
    return reassessed(record, brannoway::EnterpriseDSARReassessment(
                                  record.version, std::move(stage.verificationStatus),
                                  std::move(stage.verificationEvidence), std::move(stage.scopeManifest),
                                  typed(state, "statutory_due_at"), typed(state, "deadline_policy_sha256"),
                                  typed(state, "policy_snapshot_sha256"), record.policySnapshotSHA256,
                                  std::move(stage.exemptionDecision), std::move(stage.exemptionReason),
                                  std::move(stage.redactionManifest), std::move(stage.responsePackage),
                                  std::move(stage.deliveryChannel), std::move(stage.deliveryReceipt),
                                  std::move(stage.deliveredAt)));
}

// Form

using fields::line;

/// A digest field: the title followed by " SHA-256".
RegisterField hash(std::string key, const std::string &title)
{
    return line(std::move(key), title + " SHA-256");
}

RegisterField locked(RegisterField field)
{
    // Applied to the reference and subject fields that identify an agreement or assessment across
    // its versions.
    field.lockedWhenReassessing = true;
    return field;
}

RegisterField onlyIn(RegisterModes modes, RegisterField field)
{
    // Replaces only the visibility modes; the field's other visibility settings are kept.
    field.visibility.modes = modes;
    return field;
}

/// A DSAR stage field: shown in a reassessment of a record in `status`, and while `also` holds.
RegisterField stage(const char *status, RegisterField field, std::vector<RegisterFieldCondition> also = {})
{
    // Overwrites all four visibility settings, so any visibility the passed field had is lost.
    field.visibility.modes = RegisterModes::ReassessOnly;
    field.visibility.field = kStatusKey;
    field.visibility.values = {status};
    field.visibility.conditions = std::move(also);
    return field;
}

RegisterField retireToggle()
{
    // Reassess-only, which matches dpaOutput and piaOutput, since they read retire only when
    // building a reassessment.
    return onlyIn(RegisterModes::ReassessOnly, fields::toggle("retire", "退役候选"));
}

RegisterForm form(std::vector<RegisterField> kindFields)
{
    // The notice goes first in the single untitled section, ahead of every kind's fields.
    kindFields.insert(kindFields.begin(),
                      fields::notice("提交只新增不可变版本，不覆盖旧记录，也不产生法律效果。"));
    RegisterForm result;
    result.sections = {{"", std::move(kindFields)}};
    return result;
}

RegisterForm dpaFields()
{
    // Keys here must match those dpaOutput reads and those copyRecord seeds.
    return form({
        locked(line("agreement_reference", "协议编号")),
        locked(line("processor_subject_sha256", "处理者主体 SHA-256")),
        line("agreement_version", "协议版本"),
        fields::codes("role", "角色", "processor",
                      {"processor", "subprocessor", "joint_controller", "independent_controller"}),
        line("data_categories", "数据类别代码（逗号分隔）"),
        line("processing_purposes", "处理目的代码（逗号分隔）"),
        line("jurisdiction_codes", "辖区代码（逗号分隔）"),
        hash("subprocessor_manifest_sha256", "分包清单"),
        hash("security_terms_sha256", "安全条款"),
        hash("transfer_terms_sha256", "跨境条款"),
        hash("contract_snapshot_sha256", "合同快照"),
        hash("policy_snapshot_sha256", "政策快照"),
        line("effective_at", "生效时间（ISO-8601）"),
        line("expires_at", "到期时间（ISO-8601，可空）"),
        retireToggle(),
    });
}

RegisterForm dsarFields()
{
    // The DSAR identity facts are entered once, at creation; dsarReassessment never reads them.
    const auto creating = [](RegisterField field) {
        return onlyIn(RegisterModes::CreateOnly, std::move(field));
    };
    // Keep these two conditions in step with dsarStage. It needs the reason digest for every
    // decision except no_exemption_candidate, and the redaction digest only for
    // partial_exemption_candidate.
    const RegisterFieldCondition exempted{"exemption", {"no_exemption_candidate"}, true};
    const RegisterFieldCondition partial{"exemption", {"partial_exemption_candidate"}};
    return form({
        creating(line("case_reference", "请求编号")),
        creating(hash("requester_subject_sha256", "请求人主体")),
        creating(fields::codes("requestType", "权利类型", "access",
                               {"access", "rectification", "erasure", "restriction", "portability",
                                "objection", "automated_decision_information"})),
        creating(line("jurisdiction_code", "辖区代码")),
        creating(fields::codes(
            "verificationMethod", "身份核验方式", "account_step_up",
            {"account_step_up", "verified_contact", "manual_document_review", "authorized_representative"})),
        creating(line("received_at", "收件时间（ISO-8601）")),
        line("statutory_due_at", "法定候选截止时间（ISO-8601）"),
        hash("deadline_policy_sha256", "截止规则快照"),
        hash("policy_snapshot_sha256", "政策快照"),
        stage("verification_pending", hash("verification_evidence_sha256", "身份核验证据")),
        stage("scope_review", hash("scope_manifest_sha256", "检索范围清单")),
        stage("response_preparation", fields::codes("exemption", "例外候选决定", "no_exemption_candidate",
                                                    {"no_exemption_candidate", "partial_exemption_candidate",
                                                     "full_exemption_candidate"})),
        stage("response_preparation", hash("exemption_reason_snapshot_sha256", "例外理由快照"), {exempted}),
        stage("response_preparation", hash("redaction_manifest_sha256", "删节清单"), {partial}),
        stage("response_preparation", hash("response_package_sha256", "响应包")),
        stage("delivery_ready", fields::codes("delivery", "送达候选渠道", "secure_download",
                                              {"secure_download", "registered_mail", "encrypted_email",
                                               "in_person", "representative"})),
        stage("delivery_ready", hash("delivery_receipt_sha256", "送达回执")),
        stage("delivery_ready", line("delivered_at", "送达记录时间（ISO-8601）")),
        stage("reassessment_due",
              fields::caption("核对政策和截止时间后提交，服务端将按现有证据恢复对应阶段。")),
    });
}

RegisterForm piaFields()
{
    // The risk picker and the consultation toggle together feed the consultation check in
    // piaOutput.
    return form({
        locked(line("assessment_reference", "评估编号")),
        line("activity_reference", "处理活动编号"),
        fields::codes("trigger", "触发类型", "new_processing",
                      {"new_processing", "material_change", "high_risk_ai", "large_scale_sensitive",
                       "systematic_monitoring", "cross_border", "new_technology", "other"}),
        line("data_categories", "数据类别代码（逗号分隔）"),
        line("subject_categories", "主体类别代码（逗号分隔）"),
        line("jurisdiction_codes", "辖区代码（逗号分隔）"),
        hash("necessity_proportionality_sha256", "必要性与比例性"),
        hash("risk_register_sha256", "风险清单"),
        hash("mitigation_plan_sha256", "缓解计划"),
        hash("policy_snapshot_sha256", "政策快照"),
        fields::codes("risk", "残余风险候选", "unassessed",
                      {"unassessed", "low", "medium", "high", "critical"}),
        fields::toggle("consultation", "进入咨询候选闸门"),
        line("reassessment_due_at", "下次复评时间（ISO-8601）"),
        retireToggle(),
    });
}

// Kinds

RegisterRow row(Record record)
{
    // The summary text comes from privacyRowFacts, and the alarm marks a record that
    // violatesDecisionBoundary.
    RegisterRow facts{.id = record.id,
                      .title = record.reference(),
                      .facts = privacyRowFacts(record),
                      .statusCode = record.status,
                      .version = record.version,
                      .alarm = record.violatesDecisionBoundary()};
    // rowOf keeps the record in the row so that recordOf can recover it later for seeding and
    // reassessment.
    return rowOf(std::move(record), std::move(facts));
}

RegisterKind kind(const EnterprisePrivacyGovernanceActions &actions,
                  brannoway::EnterprisePrivacyResource resource, RegisterForm kindForm,
                  std::string reassessLabel)
{
    // The uppercased raw value of the resource names the kind in every title, while the raw value
    // itself is the kind's key.
    const std::string upper = brannoway::text::uppercased(rawValue(resource));
    RegisterKind result{.key = std::string(rawValue(resource)),
                        .createTitle = "新增 " + upper,
                        .sectionTitle = upper,
                        .sectionEmptyText = "尚无 " + upper + " 不可变版本",
                        .referenceLabel = " " + upper,
                        .reassessLabel = std::move(reassessLabel),
                        .form = std::move(kindForm)};
    // Seeding passes the current time cut to microseconds, so the default timestamps are formatted
    // at that precision.
    result.seed = [](const RegisterRow *record, State &state) {
        seedPrivacyEditor(
            record != nullptr ? &recordOf<Record>(*record) : nullptr, state,
            std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()));
    };
    result.bodyStage = RegisterBodyStage::BeforeBusy;
    // privacyEditorOutput runs when the write is built, so validation errors are thrown then and
    // the returned closure only submits. The closure holds copies of the actions and of the built
    // output.
    result.buildWrite = [actions, resource](const RegisterEditorInput &input) -> RegisterWrite {
        const Record *record = input.record != nullptr ? &recordOf<Record>(*input.record) : nullptr;
        return [actions, output = privacyEditorOutput(resource, input.state, record),
                projectID = input.projectID](std::stop_token stop) {
            // The returned record becomes a row in the same way as the rows from list.
            return row(submitPrivacyOutput(actions, projectID, output, std::move(stop)));
        };
    };
    // Captures a copy of just the list closure and asks the store for this kind's versions in the
    // project.
    result.list = [list = actions.list, resource](const std::string &projectID, std::stop_token stop) {
        std::vector<RegisterRow> rows;
        for (Record &record : list(projectID, resource, std::move(stop)))
            rows.push_back(row(std::move(record)));
        return rows;
    };
    return result;
}

} // namespace f07privacy

void seedPrivacyEditor(const brannoway::EnterprisePrivacyGovernanceRecord *record,
                       EnterprisePrivacyEditorState &state, brannoway::EnterpriseDate now)
{
    using brannoway::formatInternetDateTime;
    // Defaults are set first and copyRecord runs last, so a record's own dates and version
    // override them. received_at and delivered_at are not in the copy tables, so they always start
    // at now.
    const std::string moment = formatInternetDateTime(now);
    state.set("effective_at", moment);
    state.set("received_at", moment);
    state.set("delivered_at", moment);
    // 30 days (2,592,000 s) after now.
    state.set("statutory_due_at", formatInternetDateTime(now + std::chrono::seconds(2'592'000)));
    // 365 days (31,536,000 s) after now.
    state.set("reassessment_due_at", formatInternetDateTime(now + std::chrono::seconds(31'536'000)));
    state.set("agreement_version", "v1");
    if (record != nullptr)
        f07privacy::copyRecord(*record, state);
}

std::vector<std::string> privacyCodes(const EnterprisePrivacyEditorState &state, const std::string &key)
{
    // Splits on commas, trims spaces and tabs, drops empty pieces, then uppercases and
    // NFC-normalises each piece before sorting and removing duplicates. For example, " b, a,,A"
    // gives the pieces " b", " a", "" and "A", so the result is {"A","B"}. Empty text gives an
    // empty list.
    std::vector<std::string> codes;
    const std::string &typed = state.text(key);
    std::size_t start = 0;
    // The <= lets the text after the last comma, even an empty tail, form the final piece. find's
    // npos is clamped to size, so that piece ends at size, and start then moves past size and
    // stops the loop.
    while (start <= typed.size()) {
        const std::size_t comma = std::min(typed.find(',', start), typed.size());
        std::string_view piece(typed.data() + start, comma - start);
        // Spaces and tabs only: a line break stays part of the code.
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t'))
            piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t'))
            piece.remove_suffix(1);
        if (!piece.empty())
            codes.push_back(brannoway::text::nfc(brannoway::text::uppercased(piece)));
        start = comma + 1;
    }
    // Canonical forms in UTF-8 sort by their scalars as bytes.
    std::sort(codes.begin(), codes.end());
    // unique removes only adjacent duplicates, which is why the sort must come first.
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

std::optional<std::string> privacyOptional(const EnterprisePrivacyEditorState &state, const std::string &key)
{
    const std::string &value = state.text(key);
    // An empty field becomes nullopt, so an optional fact such as expires_at is left unset instead
    // of being sent as an empty string.
    if (value.empty())
        return std::nullopt;
    return value;
}

void requirePrivacySHA(const EnterprisePrivacyEditorState &state, const std::vector<std::string> &keys)
{
    // Throws the shared digest message at the first key whose text is not lower-case hex SHA-256,
    // so the error does not say which field failed.
    for (const std::string &key : keys) {
        if (!brannoway::isLowerHexSHA256(state.text(key)))
            throw EnterprisePrivacyViewError(kPrivacyDigestMessage);
    }
}

EnterprisePrivacyEditorOutput privacyEditorOutput(brannoway::EnterprisePrivacyResource resource,
                                                  const EnterprisePrivacyEditorState &state,
                                                  const brannoway::EnterprisePrivacyGovernanceRecord *record)
{
    using brannoway::EnterprisePrivacyResource;
    // Picks the body builder by kind. The DPA and PIA builders decide between create and
    // reassessment themselves from record, while DSAR is split here.
    switch (resource) {
    case EnterprisePrivacyResource::Dpa:
        return f07privacy::dpaOutput(state, record);
    case EnterprisePrivacyResource::Dsar:
        return record == nullptr ? f07privacy::dsarCreate(state)
                                 : f07privacy::dsarReassessment(state, *record);
    case EnterprisePrivacyResource::Pia:
        break;
    }
    // Pia breaks out of the switch to reach this call, and a value outside the three enumerators
    // lands here too.
    return f07privacy::piaOutput(state, record);
}

brannoway::EnterprisePrivacyGovernanceRecord
submitPrivacyOutput(const EnterprisePrivacyGovernanceActions &actions, const std::string &projectID,
                    const EnterprisePrivacyEditorOutput &output, std::stop_token stop)
{
    // The case numbers are the alternatives of EnterprisePrivacyEditorOutput in order: DPA create,
    // DPA reassessment, DSAR create, DSAR reassessment, PIA create, then PIA reassessment.
    // Reordering the variant breaks this mapping. Creates are sent with the project id,
    // reassessments with the id held in the output.
    switch (output.index()) {
    case 0:
        return actions.createDPA(projectID, std::get<0>(output).payload, std::move(stop));
    case 1:
        return actions.reassessDPA(std::get<1>(output).id, std::get<1>(output).payload, std::move(stop));
    case 2:
        return actions.createDSAR(projectID, std::get<2>(output).payload, std::move(stop));
    case 3:
        return actions.reassessDSAR(std::get<3>(output).id, std::get<3>(output).payload, std::move(stop));
    case 4:
        return actions.createPIA(projectID, std::get<4>(output).payload, std::move(stop));
    default:
        return actions.reassessPIA(std::get<5>(output).id, std::get<5>(output).payload, std::move(stop));
    }
}

std::string privacyRowFacts(const brannoway::EnterprisePrivacyGovernanceRecord &record)
{
    // For example, version 3 with drift detected gives "v3 · 政策漂移 是 · 专业复核需要".
    return "v" + std::to_string(record.version) + " · 政策漂移 " +
           (record.policyDriftDetected ? "是" : "否") + " · 专业复核需要";
}

std::string privacyReceiptNote(const brannoway::EnterprisePrivacyExportReceipt &receipt)
{
    // A receipt that violatesDecisionBoundary throws instead of producing a note. Otherwise the
    // note shows the first 12 characters of the snapshot digest followed by an ellipsis.
    if (receipt.violatesDecisionBoundary())
        throw EnterprisePrivacyViewError(kPrivacyBoundaryMessage);
    return "回执 " + brannoway::text::characterPrefix(receipt.snapshotSHA256, 12) +
           "… 已记录；法律效果确认：否";
}

std::shared_ptr<const RegisterDescription>
enterprisePrivacyGovernanceDescription(const EnterprisePrivacyGovernanceActions &actions)
{
    // Each kind's closures hold their own copies of the actions, so the description does not
    // depend on the caller keeping actions alive.
    auto description = std::make_shared<RegisterDescription>();
    description->featureNumber = "07";
    description->notice =
        "只保存受控代码和 SHA-256。所有状态均为候选证据；客户端不确认协议签署、法定合规、请求完成、"
        "法律批准或监管咨询完成。";
    description->emptySymbol = "lock.shield";
    description->alarmText = kPrivacyBoundaryMessage;
    using brannoway::EnterprisePrivacyResource;
    using namespace f07privacy;
    // DSAR gets a different reassess label because its reassessment advances a stage through
    // dsarStage, while DPA and PIA reassessments rebuild the full body.
    description->kinds = {kind(actions, EnterprisePrivacyResource::Dpa, dpaFields(), "形成新复评版本"),
                          kind(actions, EnterprisePrivacyResource::Dsar, dsarFields(), "推进受控阶段"),
                          kind(actions, EnterprisePrivacyResource::Pia, piaFields(), "形成新复评版本")};
    description->noteActions = {
        {"元数据回执", [receipt = actions.exportReceipt](const std::string &projectID, std::stop_token stop) {
             return privacyReceiptNote(receipt(projectID, std::move(stop)));
         }}};
    RegisterOptions &options = description->options;
    options.permissions = RegisterPermissions::ReadWrite;
    options.boundary = RegisterBoundary::RefuseLoad;
    options.layout = RegisterLayout::KindPicker;
    options.targets = RegisterTargetIdentity::FreshUUID;
    options.kindPickerLabel = "治理类型";
    options.groupTitle = "DPA / DSAR / PIA · ";
    options.refreshTitle = "刷新";
    options.failedLoad = RegisterFailedLoad::EmptiesRows;
    RegisterRowOptions &rows = description->rows;
    rows.closedStatuses = {"retired", "delivery_recorded_candidate", "rejected_candidate"};
    rows.historyOffered = false;
    rows.versionLine = false;
    RegisterEditorOptions &editor = description->editor;
    editor.createWord = "新增";
    editor.reassessWord = "新增复评版本";
    editor.createConfirm = "提交不可变版本";
    editor.reassessConfirm = "提交不可变版本";
    editor.saveOrder = RegisterSaveOrder::ReloadThenDismiss;
    editor.minimumWidth = 620;
    editor.minimumHeight = 560;
    return description;
}

} // namespace calderwick
