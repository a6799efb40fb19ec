#pragma once

// The privacy governance register (F07) as a description of the register kernel, with the
// editor's working half as plain functions over its text state: seeding with an injected clock,
// the code lists, the digest rule, the DSAR stage machine and the output routed to the actions.

#include "Brannoway/globallegal/privacy/EnterprisePrivacyGovernance.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/registers/RegisterKind.h"

#include <memory>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

namespace calderwick {

struct EnterprisePrivacyGovernanceActions;

/// The register: DPA, DSAR and PIA one at a time through the "治理类型" picker, each row's kind
/// the kind it was loaded for; the export receipt's note in the message line.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterprisePrivacyGovernanceDescription(const EnterprisePrivacyGovernanceActions &actions);

/// The editor's state: every text field under the snake_case key of the fact it holds, the
/// pickers under `role`, `requestType`, `verificationMethod`, `exemption`, `delivery`,
/// `trigger` and `risk`, the switches under `consultation` and `retire`, and the reassessed
/// record's status under `record_status`.
using EnterprisePrivacyEditorState = RegisterFormState;
/// One opening of the editor sheet (a fresh UUID each time), and the view's and editor's error
/// (the check messages, and the boundary message).
using EnterprisePrivacyEditorTarget = RegisterEditorTarget;
using EnterprisePrivacyViewError = RegisterInputError;

inline constexpr const char *kPrivacyBoundaryMessage = "服务端返回越界法律效果，已停止操作。";
inline constexpr const char *kPrivacyDigestMessage = "所有摘要必须是 64 位小写 SHA-256";
inline constexpr const char *kPrivacyConsultationMessage = "高或严重残余风险必须进入咨询候选闸门";

/// What the editor hands to the register's save: one case per kind and purpose; a
/// reassessment carries the id of the version reassessed.
namespace privacyoutput {
template <typename Body> struct Create
{
    Body payload;
};
template <typename Body> struct Reassess
{
    std::string id;
    Body payload;
};
} // namespace privacyoutput

using EnterprisePrivacyEditorOutput =
    std::variant<privacyoutput::Create<brannoway::EnterpriseDPACreate>,
                 privacyoutput::Reassess<brannoway::EnterpriseDPAReassessment>,
                 privacyoutput::Create<brannoway::EnterpriseDSARCreate>,
                 privacyoutput::Reassess<brannoway::EnterpriseDSARReassessment>,
                 privacyoutput::Create<brannoway::EnterprisePIACreate>,
                 privacyoutput::Reassess<brannoway::EnterprisePIAReassessment>>;

/// Fills the state when the sheet first shows: the three times (`now`, +30 days, +365 days)
/// and "v1"; for a reassessment, the record's facts (lists joined by ","), its status, the
/// pickers it carries (a code outside a picker's list kept) and the consultation switch.
void seedPrivacyEditor(const brannoway::EnterprisePrivacyGovernanceRecord *record,
                       EnterprisePrivacyEditorState &state, brannoway::EnterpriseDate now);

/// The code list under `key`: split at ",", each piece trimmed of spaces and tabs and
/// upper-cased, empty pieces and canonically equal repeats dropped, sorted by Unicode scalars
/// of the canonical form (the form sent).
[[nodiscard]] std::vector<std::string> privacyCodes(const EnterprisePrivacyEditorState &state,
                                                    const std::string &key);
/// The text under `key`, or none when it is empty.
[[nodiscard]] std::optional<std::string> privacyOptional(const EnterprisePrivacyEditorState &state,
                                                         const std::string &key);
/// Throws the digest message at the first key whose text is not exactly 64 characters of 0-9
/// and a-f.
void requirePrivacySHA(const EnterprisePrivacyEditorState &state, const std::vector<std::string> &keys);

/// The checks and the body of the kind `resource`: a create without `record`, else the
/// reassessment of `record`. Throws `EnterprisePrivacyViewError` with a check's message.
[[nodiscard]] EnterprisePrivacyEditorOutput
privacyEditorOutput(brannoway::EnterprisePrivacyResource resource, const EnterprisePrivacyEditorState &state,
                    const brannoway::EnterprisePrivacyGovernanceRecord *record);

/// Sends an output to its action (creates under `projectID`, reassessments on their record)
/// and returns the record the service stored.
[[nodiscard]] brannoway::EnterprisePrivacyGovernanceRecord
submitPrivacyOutput(const EnterprisePrivacyGovernanceActions &actions, const std::string &projectID,
                    const EnterprisePrivacyEditorOutput &output, std::stop_token stop);

/// A row's second line: "v", the version, " · 政策漂移 ", "是" or "否", " · 专业复核需要".
[[nodiscard]] std::string privacyRowFacts(const brannoway::EnterprisePrivacyGovernanceRecord &record);
/// The message-line note of an export receipt: "回执 ", the digest's first 12 characters,
/// "… 已记录；法律效果确认：否". A receipt claiming a legal effect throws the boundary error.
[[nodiscard]] std::string privacyReceiptNote(const brannoway::EnterprisePrivacyExportReceipt &receipt);

} // namespace calderwick
