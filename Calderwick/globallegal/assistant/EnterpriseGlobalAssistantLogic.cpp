/*
 * Implements the legal assistant register without widgets. It covers the sheets' factories and
 * ids, the chain of load steps, the toolbar's buttons and the text of each row. It also covers the
 * four forms: their static descriptions, their start values, their digest checks and the bodies
 * built from a draft. Each body builder runs the mode's checks through `firstFailure` first and
 * returns `F20Error::invalidSHA` instead of a body when any check fails.
 */
#include "EnterpriseGlobalAssistantLogic.h"

#include "Brannoway/support/Text.h"
#include "Brannoway/support/Timestamps.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

#include <algorithm>
#include <array>

namespace calderwick {

// Keeps the session the request will be filed on, so `id()` and the later body can read it.
F20Sheet F20Sheet::requestOn(brannoway::EnterpriseGlobalAssistantSession session)
{
    return {Kind::Request, std::move(session), std::nullopt};
}

F20Sheet F20Sheet::escalation(brannoway::EnterpriseGlobalAssistantRequest request)
{
    return {Kind::Escalation, std::nullopt, std::move(request)};
}

F20Sheet F20Sheet::withdraw(brannoway::EnterpriseGlobalAssistantSession session)
{
    return {Kind::Withdraw, std::move(session), std::nullopt};
}

// Relies on the factory having set the optional that matches `kind`. For example, a withdraw sheet
// on session "s1" gives "withdraw-s1", and a new session sheet gives "session".
std::string F20Sheet::id() const
{
    switch (kind) {
    case Kind::Request:
        return "request-" + session->id;
    case Kind::Escalation:
        return "escalation-" + request->id;
    case Kind::Withdraw:
        return "withdraw-" + session->id;
    case Kind::Session:
        break;
    }
    return "session";
}

// Walks Sessions, Events, GetSession, Requests, Contexts, Escalations, then Done. The step after
// Events is GetSession only when a session was listed; with none it is Done. Likewise Contexts
// follows Requests only when a request was listed.
F20Step f20NextStep(F20Step finished, F20Lists &lists)
{
    switch (finished) {
    case F20Step::Sessions:
        return F20Step::Events;
    case F20Step::Events:
        if (!lists.sessions.empty())
            return F20Step::GetSession;
        // With no session the later steps never run, so their lists are emptied here. Otherwise
        // rows from an earlier load would still show.
        lists.requests.clear();
        lists.contexts.clear();
        lists.escalations.clear();
        return F20Step::Done;
    case F20Step::GetSession:
        return F20Step::Requests;
    case F20Step::Requests:
        if (!lists.requests.empty())
            return F20Step::Contexts;
        // Same reason: with no request, contexts and escalations from an earlier load would
        // linger.
        lists.contexts.clear();
        lists.escalations.clear();
        return F20Step::Done;
    case F20Step::Contexts:
        return F20Step::Escalations;
    case F20Step::Escalations:
    case F20Step::Done:
        break;
    }
    return F20Step::Done;
}

// For example, with write permission, one session whose status is "active" and no request, this
// gives newSession, request and withdraw, but not escalation. Only the first session's status is
// compared.
F20Buttons f20Buttons(bool canWrite, const F20Lists &lists)
{
    if (!canWrite)
        return {};
    const bool hasSession = !lists.sessions.empty();
    return {
        .newSession = true,
        .request = hasSession,
        .escalation = !lists.requests.empty(),
        .withdraw = hasSession && lists.sessions.front().status != "withdrawn",
    };
}

std::string f20EventCount(const F20Lists &lists)
{
    return "审计事件 " + std::to_string(lists.events.size());
}

// For example, purpose "checklist" at version 3 gives the caption "checklist · v3". The alarm text
// is set only when the session reports crossing its decision boundary.
F20RowText f20SessionRow(const brannoway::EnterpriseGlobalAssistantSession &session)
{
    return {
        .title = session.sessionReference,
        .status = session.status,
        .detail = session.purpose + " · v" + std::to_string(session.version),
        .alarm = session.violatesDecisionBoundary() ? std::optional(kF20SessionAlarm) : std::nullopt,
    };
}

F20RowText f20RequestRow(const brannoway::EnterpriseGlobalAssistantRequest &request, const F20Lists &lists)
{
    // Counts, as text, the records whose `requestID` equals this request's id. Two contexts naming
    // it give "2", so records belonging to other requests never add to the count.
    const auto naming = [&request](const auto &records) {
        return std::to_string(std::ranges::count_if(
            records, [&request](const auto &record) { return record.requestID == request.id; }));
    };
    return {
        .title = request.requestReference,
        .status = std::nullopt,
        .detail = "风险 " + request.riskLevel + " · " + request.status + " · 上下文 " +
                  naming(lists.contexts) + " · 人工升级 " + naming(lists.escalations),
        .alarm = request.violatesDecisionBoundary() ? std::optional(kF20RequestAlarm) : std::nullopt,
    };
}

// The form.

std::string_view f20ErrorDescription(F20Error error)
{
    // `F20Error` has one enumerator, so every error gets the same text below.
    switch (error) {
    case F20Error::invalidSHA:
        break;
    }
    return "只接受 64 位十六进制 SHA-256；不在客户端保存原始问题或材料。";
}

namespace {

// The choices offered by the `codes` fields. Each form's default code, and each start value in
// `f20Draft`, is one of them.
constexpr std::array<std::string_view, 6> kF20Purposes{
    "country_comparison", "contract_review",          "checklist",
    "material_gap",       "regulatory_change_impact", "report_draft"};
constexpr std::array<std::string_view, 4> kF20RiskLevels{"low", "medium", "high", "critical"};
constexpr std::array<std::string_view, 8> kF20Reasons{
    "coverage_insufficient", "source_invalid", "legal_conflict",      "high_risk",
    "critical_risk",         "facts_missing",  "model_not_graduated", "manual_request"};
constexpr std::array<std::string_view, 3> kF20TargetRoles{"local_counsel", "enterprise_legal",
                                                          "platform_legal"};

// Every form shows the notice in its own untitled section, ahead of the mode's fields.
RegisterSheetDescription f20Description(std::vector<RegisterField> fields)
{
    RegisterForm form;
    form.sections.push_back({"", {fields::notice("仅受控材料与人工升级、尚未生成法律答案")}});
    form.sections.push_back({"", std::move(fields)});
    return {"F20 全球法律助手", std::move(form), 580, 560, {}};
}

// Digest fields are shown monospaced so the 64 digits line up.
RegisterField f20Digest(std::string key, std::string label)
{
    RegisterField field = fields::line(std::move(key), std::move(label));
    field.monospaced = true;
    return field;
}

// The checks accept either letter case, so a digest typed in capitals is sent lower-cased.
std::string f20Lower(const F20Draft &draft, const char *key)
{
    return brannoway::text::asciiLowercased(draft.text(key));
}

} // namespace

// For example, `now` at 1700000000.7 seconds after the clock's epoch is floored to the reference
// "F20-1700000000". Every key of every mode is set here, so a form of any mode can read any field.
F20Draft f20Draft(std::chrono::system_clock::time_point now)
{
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now).time_since_epoch().count();
    F20Draft draft;
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, std::string>>{
             {"reference", "F20-" + std::to_string(seconds)},
             {"purpose", "country_comparison"},
             {"questionSHA", ""},
             {"factSHA", ""},
             {"statementSHA", ""},
             {"boundarySHA", ""},
             {"evidenceSHA", ""},
             {"jurisdiction", "SG"},
             {"practiceArea", "general"},
             {"businessCodes", "software_saas"},
             {"roleCodes", "enterprise_owner"},
             {"missingFacts", ""},
             {"riskLevel", "high"},
             {"escalationReason", "model_not_graduated"},
             {"targetRole", "local_counsel"},
         })
        draft.set(key, value);
    return draft;
}

// Each description is built once, on first use. A kind without a case of its own falls through to
// the new session form.
const RegisterSheetDescription &f20Form(F20Sheet::Kind kind)
{
    static const RegisterSheetDescription kSession = f20Description({
        fields::line("reference", "会话引用"),
        fields::codes("purpose", "用途", "country_comparison", kF20Purposes),
    });
    static const RegisterSheetDescription kRequest = f20Description({
        fields::line("reference", "请求引用"),
        f20Digest("questionSHA", "原始问题 SHA-256"),
        f20Digest("factSHA", "已核验事实快照 SHA-256"),
        f20Digest("statementSHA", "用户陈述快照 SHA-256"),
        f20Digest("boundarySHA", "推断边界 SHA-256"),
        fields::line("businessCodes", "业务活动代码（逗号分隔）"),
        fields::line("roleCodes", "主体角色代码（逗号分隔）"),
        fields::line("missingFacts", "缺失事实代码（逗号分隔）"),
        fields::line("jurisdiction", "辖区代码"),
        fields::line("practiceArea", "专业领域"),
        fields::codes("riskLevel", "风险", "high", kF20RiskLevels),
    });
    static const RegisterSheetDescription kEscalation = f20Description({
        fields::line("reference", "升级引用"),
        fields::codes("escalationReason", "原因", "model_not_graduated", kF20Reasons),
        fields::codes("targetRole", "目标角色", "local_counsel", kF20TargetRoles),
        f20Digest("evidenceSHA", "证据 SHA-256"),
    });
    // The withdrawal reason reuses the `evidenceSHA` key. `f20WithdrawBody` and the evidence
    // checks read that key.
    static const RegisterSheetDescription kWithdraw = f20Description({
        f20Digest("evidenceSHA", "撤回理由 SHA-256"),
    });
    switch (kind) {
    case F20Sheet::Kind::Request:
        return kRequest;
    case F20Sheet::Kind::Escalation:
        return kEscalation;
    case F20Sheet::Kind::Withdraw:
        return kWithdraw;
    case F20Sheet::Kind::Session:
        break;
    }
    return kSession;
}

bool f20IsSHA(std::string_view text)
{
    return isHexSHA256AsTyped(text);
}

// Splits at ASCII and full-width commas and semicolons and at line feeds. Repeats are kept, so
// "x,y；x" keeps both "x" pieces.
std::vector<std::string> f20Codes(std::string_view text)
{
    RegisterSplitter splitter;
    splitter.separators = U",，;；\n";
    splitter.repeats = RegisterRepeats::Kept;
    return splitter.split(text);
}

// Builds the body without checking anything. Both language codes are fixed to "zh-CN", whatever
// the form holds.
brannoway::EnterpriseGlobalAssistantSessionCreate f20SessionBody(const F20Draft &draft)
{
    return {
        .sessionReference = draft.text("reference"),
        .purpose = draft.text("purpose"),
        .inputLanguageCode = "zh-CN",
        .outputLanguageCode = "zh-CN",
    };
}

const std::vector<RegisterCheck> &f20Checks(F20Sheet::Kind kind)
{
    // Builds one check for each key, every check carrying the same invalid SHA message.
    const auto digests = [](std::vector<std::string> keys) {
        std::vector<RegisterCheck> made;
        for (std::string &key : keys)
            made.push_back({checks::sha256AsTyped(std::move(key)),
                            std::string(f20ErrorDescription(F20Error::invalidSHA))});
        return made;
    };
    static const std::vector<RegisterCheck> kRequest =
        digests({"questionSHA", "factSHA", "statementSHA", "boundarySHA"});
    // Escalation and withdraw share these checks because both forms send `evidenceSHA`.
    static const std::vector<RegisterCheck> kEvidence = digests({"evidenceSHA"});
    static const std::vector<RegisterCheck> kNone;
    switch (kind) {
    case F20Sheet::Kind::Request:
        return kRequest;
    case F20Sheet::Kind::Escalation:
    case F20Sheet::Kind::Withdraw:
        return kEvidence;
    case F20Sheet::Kind::Session:
        break;
    }
    return kNone;
}

namespace {

// Returns true as soon as any check of the mode fails, judged as a create.
bool f20Refused(F20Sheet::Kind kind, const F20Draft &draft)
{
    return firstFailure(f20Checks(kind), draft, RegisterEditorMode::Create).has_value();
}

} // namespace

// The translated question and terminology digests are left unset, and `conflictDetected` is always
// false. `asOfDate` keeps the first ten characters of the formatted time, the day part. The
// jurisdiction is upper-cased, so "sg" is sent as "SG".
F20Built<brannoway::EnterpriseGlobalAssistantRequestCreate>
f20RequestBody(const F20Draft &draft, std::chrono::system_clock::time_point now)
{
    if (f20Refused(F20Sheet::Kind::Request, draft))
        return F20Error::invalidSHA;
    return brannoway::EnterpriseGlobalAssistantRequestCreate{
        .requestReference = draft.text("reference"),
        .originalQuestionSHA256 = f20Lower(draft, "questionSHA"),
        .translatedQuestionSHA256 = std::nullopt,
        .terminologyMappingSHA256 = std::nullopt,
        .verifiedFactSnapshotSHA256 = f20Lower(draft, "factSHA"),
        .userStatementSnapshotSHA256 = f20Lower(draft, "statementSHA"),
        .inferenceBoundarySHA256 = f20Lower(draft, "boundarySHA"),
        .businessActivityCodes = f20Codes(draft.text("businessCodes")),
        .subjectRoleCodes = f20Codes(draft.text("roleCodes")),
        .missingFactCodes = f20Codes(draft.text("missingFacts")),
        .asOfDate =
            brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(now)).substr(0, 10),
        .riskLevel = draft.text("riskLevel"),
        .conflictDetected = false,
        .jurisdictionContexts = {{
            .contextLayer = "target_country",
            .jurisdictionCode = brannoway::text::uppercased(draft.text("jurisdiction")),
            .practiceArea = draft.text("practiceArea"),
            .jurisdictionPackID = std::nullopt,
        }},
    };
}

// Sends as the expected version the version of the request copy the sheet was opened on, not a
// fresh read.
F20Built<brannoway::EnterpriseGlobalAssistantEscalationCreate>
f20EscalationBody(const F20Draft &draft, const brannoway::EnterpriseGlobalAssistantRequest &request)
{
    if (f20Refused(F20Sheet::Kind::Escalation, draft))
        return F20Error::invalidSHA;
    return brannoway::EnterpriseGlobalAssistantEscalationCreate{
        .expectedRequestVersion = request.version,
        .escalationReference = draft.text("reference"),
        .reason = draft.text("escalationReason"),
        .targetRole = draft.text("targetRole"),
        .evidenceSHA256 = f20Lower(draft, "evidenceSHA"),
    };
}

// Likewise, the expected version is that of the session copy held when "撤回" was pressed. The
// reason digest is sent lower-cased.
F20Built<brannoway::EnterpriseGlobalAssistantSessionWithdraw>
f20WithdrawBody(const F20Draft &draft, const brannoway::EnterpriseGlobalAssistantSession &session)
{
    if (f20Refused(F20Sheet::Kind::Withdraw, draft))
        return F20Error::invalidSHA;
    return brannoway::EnterpriseGlobalAssistantSessionWithdraw{
        .expectedVersion = session.version,
        .withdrawalReasonSHA256 = f20Lower(draft, "evidenceSHA"),
    };
}

} // namespace calderwick
