/*
 * Turns local counsel records into display text and builds the request and service order forms
 * without any widgets. The two forms are built once as function-local statics, and each draft
 * starts from its form's defaults plus moments computed from `now`. `f16EngagementBody` runs every
 * rule of `f16EngagementChecks` before it normalises the draft into a create body.
 * `f16OrderPayload` applies its own rules and returns nothing on any failure. The order-panel
 * lines and the register's visibility rule are plain functions of the records and flags passed in.
 */
#include "EnterpriseLocalCounselLogic.h"

#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictIntegers.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/TextSearch.h"
#include "Brannoway/support/Timestamps.h"
#include "Brannoway/support/ValueRules.h"
#include "Brannoway/support/WebLink.h"
#include "Calderwick/registers/RegisterFields.h"

#include <algorithm>

namespace calderwick {

namespace {

// Scans the codec's table and returns the raw string of the first entry equal to `value`; a value
// with no entry yields an empty string, so that part of a line is left blank.
template <typename Enum> std::string f16Raw(Enum value)
{
    for (const auto &[known, raw] : brannoway::codec::RawValues<Enum>::kTable) {
        if (known == value)
            return std::string(raw);
    }
    return {};
}

// Floors to whole seconds before formatting, so 12:00:00.750 is written as 12:00:00.
std::string f16Moment(std::chrono::system_clock::time_point moment)
{
    return brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(moment));
}

/// A picked moment as sent: UTC, whole seconds, "Z"; nothing when the text is no moment.
std::optional<std::string> f16SentMoment(const std::string &text)
{
    // A fractional part is accepted here and then dropped by the floor; text that does not parse
    // gives nothing, and each caller decides what to do with that.
    std::optional<brannoway::EnterpriseDate> date =
        parseInternetDateTime(text, brannoway::FractionRule::Optional);
    if (!date)
        return std::nullopt;
    return brannoway::formatInternetDateTime(std::chrono::floor<std::chrono::seconds>(*date));
}

RegisterField f16MomentField(std::string key, std::string label)
{
    RegisterField field;
    field.type = RegisterFieldType::DateTime;
    field.key = std::move(key);
    field.label = std::move(label);
    field.anyMoment = true;
    return field;
}

// Digest fields are single-line fields drawn in a monospaced font, which keeps the 64 characters
// aligned for comparison.
RegisterField f16Digest(std::string key, std::string label)
{
    RegisterField field = fields::line(std::move(key), std::move(label));
    field.monospaced = true;
    return field;
}

// The order matters: `f16EngagementBody` maps entries 0–4 to the five snapshot digests and entry 5
// to the evidence item by index, so reordering would send digests into the wrong fields.
const std::array<const char *, 6> kF16RequestDigests{"ndaSHA",         "inputSHA",          "questionSHA",
                                                     "legalSourceSHA", "evidenceBundleSHA", "evidenceSHA"};

} // namespace

// The register.

std::array<std::string, 3>
f16OfferingCard(const brannoway::EnterpriseLocalCounselServiceOffering &offering,
                const std::vector<brannoway::EnterpriseLocalCounselProfile> &profiles)
{
    // Takes the first profile whose id matches; when none matches, the card falls back to the
    // fixed "资格已核验" text instead of a qualification.
    const auto profile = std::find_if(profiles.begin(), profiles.end(), [&offering](const auto &entry) {
        return entry.id == offering.profileID;
    });
    const std::string qualification = profile == profiles.end() ? "资格已核验" : profile->qualificationType;
    // Example: a firm "A", jurisdiction "CN", area "tax", band "medium" and SLA 48 give the lines
    // "A · CN · tax" and "medium · SLA 48h · <qualification>".
    return {offering.title,
            offering.lawFirmName + " · " + offering.jurisdictionCode + " · " + offering.practiceArea,
            offering.budgetBand + " · SLA " + std::to_string(offering.slaBusinessHours) + "h · " +
                qualification};
}

F16EntryText f16EngagementRow(const brannoway::EnterpriseLocalCounselEngagement &engagement)
{
    // The alarm flag comes straight from the engagement's own boundary test; the view decides how
    // to show it.
    return {{engagement.title,
             engagement.engagementReference + " · " + engagement.status + " · 冲突 " +
                 engagement.conflictStatus + " · v" + std::to_string(engagement.version),
             "预算 " + engagement.budgetBand + " · 有效至 " + engagement.validUntil},
            engagement.violatesDecisionBoundary()};
}

F16EntryText f16OpinionEntry(const brannoway::EnterpriseLocalCounselOpinion &opinion)
{
    return {{opinion.decision + " · " + opinion.status + " · v" + std::to_string(opinion.version),
             opinion.jurisdictionCode + " · 有效至 " + opinion.validUntil,
             "意见快照 " + opinion.opinionSnapshotSHA256},
            opinion.violatesDecisionBoundary()};
}

std::array<std::string, 5> f16EventEntry(const brannoway::EnterpriseLocalCounselEvent &event)
{
    // The hash-chain values are shown verbatim, each behind its own label, one per line.
    return {event.eventType + " · engagement v" + std::to_string(event.engagementVersion), event.createdAt,
            "snapshot_sha256 " + event.snapshotSHA256, "previous_hash " + event.previousHash,
            "event_hash " + event.eventHash};
}

F16RegisterParts f16RegisterParts(bool loading, bool failed, bool offeringsEmpty, bool engagementsEmpty)
{
    F16RegisterParts parts;
    // The catalogue row stays visible while loading even when empty. With loading false: empty
    // offerings and no failure give the placeholder; empty offerings after a failure give neither
    // part and no empty-engagements text, so only the error shows.
    parts.catalogue = !offeringsEmpty || loading;
    parts.cataloguePlaceholder = !parts.catalogue && !failed;
    parts.noEngagementsText = engagementsEmpty && !loading && !failed;
    return parts;
}

// The engagement request form.

const RegisterForm &f16RequestForm()
{
    // Built on the first call and kept for the program's lifetime, so the returned reference never
    // dangles.
    static const RegisterForm form = [] {
        RegisterForm made;
        made.sections.push_back(
            {"核验服务目录",
             {fields::link("offeringID", "服务项目", std::string(kF16OfferingSource), "请选择"),
              fields::caption("律所、律师、资格与在期授权由目录和服务端派生，企业端不可手工填写。")}});
        // The budget band is a fixed code list whose default is "medium".
        made.sections.push_back({"受控聘用元数据",
                                 {fields::line("reference", "聘用编号"), fields::line("title", "摘要标题"),
                                  fields::codes("budgetBand", "预算区间", "medium",
                                                {"micro", "low", "medium", "high", "custom_unquoted"}),
                                  f16MomentField("validUntil", "有效期")}});
        made.sections.push_back(
            {"SHA-256 快照",
             {f16Digest("ndaSHA", "NDA 快照 SHA-256"), f16Digest("inputSHA", "输入快照 SHA-256"),
              f16Digest("questionSHA", "问题清单 SHA-256"), f16Digest("legalSourceSHA", "法源集合 SHA-256"),
              f16Digest("evidenceBundleSHA", "证据集合 SHA-256")}});
        made.sections.push_back(
            {"受控来源与证据",
             {fields::line("sourceID", "来源 ID"), fields::line("sourceVersion", "规则版本"),
              fields::line("sourceURL", "来源 HTTPS URL"), fields::line("evidenceID", "证据 ID（可选）"),
              f16Digest("evidenceSHA", "证据 SHA-256"), fields::line("evidenceURL", "证据 HTTPS URL")}});
        // An untitled last section that holds only the notice text.
        made.sections.push_back(
            {"",
             {fields::notice(
                 "仅登记 locator、SHA-256 与无 userinfo 的 HTTPS 引用；不得录入原始材料、个人信息、账户或"
                 "凭据。创建不代表冲突清除、费用结算、政务提交、代理授权或结果保证。")}});
        return made;
    }();
    return form;
}

F16EngagementDraft f16RequestDraft(std::chrono::system_clock::time_point now)
{
    // 604800 seconds is seven days, written in the same whole-second format that sending uses.
    F16EngagementDraft draft = f16RequestForm().defaults();
    draft.set("validUntil", f16Moment(now + std::chrono::seconds(604800)));
    return draft;
}

bool f16ValidHTTPS(std::string_view text)
{
    const std::string trimmed = brannoway::text::trimmed(text);
    const std::optional<brannoway::URLComponents> url =
        brannoway::URLComponents::parse(trimmed, brannoway::URLComponents::Schemes::Any);
    // The URL library folds the scheme's case; the scheme is compared as typed.
    return url && trimmed.starts_with("https:") && url->scheme() == "https" && url->host() &&
           !url->host()->empty() && !url->user() && !url->password();
}

std::vector<RegisterCheck>
f16EngagementChecks(const std::vector<brannoway::EnterpriseLocalCounselServiceOffering> &offerings)
{
    const std::string rules(kF16CheckMessage);
    // Counts characters of the trimmed text, so " A " fails and "AB" passes.
    const auto atLeastTwo = [](std::string key) {
        return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
            return brannoway::text::characterCount(state.trimmed(key)) >= 2;
        };
    };
    const auto link = [](std::string key) {
        return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
            return f16ValidHTTPS(state.text(key));
        };
    };
    // Sent as checked: the source's identifier and version are tested trimmed.
    const auto filled = [](std::string key) {
        return [key = std::move(key)](const RegisterFormState &state, RegisterEditorMode) {
            return !state.trimmed(key).empty();
        };
    };
    return {
        {atLeastTwo("reference"), rules},
        {atLeastTwo("title"), rules},
        {[held = &offerings](const RegisterFormState &state, RegisterEditorMode) {
             const std::string &offeringID = state.text("offeringID");
             return std::any_of(held->begin(), held->end(),
                                [&offeringID](const auto &offering) { return offering.id == offeringID; });
         },
         rules},
        {[](const RegisterFormState &state, RegisterEditorMode) {
             // Every one of the six digests is lowered and trimmed before the test, so an
             // upper-case digest passes and is later sent in lower case.
             return std::all_of(
                 kF16RequestDigests.begin(), kF16RequestDigests.end(),
                 [&state](const auto &key) { return brannoway::isLowerHexSHA256(state.lowerTrimmed(key)); });
         },
         rules},
        {link("sourceURL"), rules},
        {link("evidenceURL"), rules},
        {filled("sourceID"), rules},
        {filled("sourceVersion"), rules},
        {[](const RegisterFormState &state, RegisterEditorMode) {
             // The pattern is compiled once and matches case-insensitively. It screens only the
             // typed names and the optional evidence ID; the URLs and digests are not screened.
             static const brannoway::text::SearchPattern credentials(
                 R"((?i)(password|passwd|api[_-]?key|secret\s*[:=]|bearer\s+|passport|email|phone|account|private[_-]?key))");
             const std::string joined = state.text("reference") + " " + state.text("title") + " " +
                                        state.text("sourceID") + " " + state.text("sourceVersion") + " " +
                                        state.text("evidenceID");
             return !credentials.isFoundIn(joined);
         },
         std::string(kF16CredentialMessage)},
    };
}

std::variant<brannoway::EnterpriseLocalCounselEngagementCreate, std::string>
f16EngagementBody(const F16EngagementDraft &draft,
                  const std::vector<brannoway::EnterpriseLocalCounselServiceOffering> &offerings)
{
    // The same checks the sheet runs are re-run here, so a body is only built from a draft that
    // passes all of them; otherwise the first failing message is returned.
    if (std::optional<std::string> refusal =
            firstFailure(f16EngagementChecks(offerings), draft, RegisterEditorMode::Create))
        return *refusal;
    std::array<std::string, 6> digests;
    // The digests are read through the shared key table, so their order matches the check above.
    for (std::size_t index = 0; index < digests.size(); ++index)
        digests.at(index) = draft.lowerTrimmed(kF16RequestDigests.at(index));

    brannoway::EnterpriseLocalCounselEngagementCreate body;
    // The reference is sent trimmed and upper-cased, so " ab-1 " becomes "AB-1"; the title is only
    // trimmed.
    body.engagementReference = draft.upperTrimmed("reference");
    body.title = draft.trimmed("title");
    // Sent untrimmed so it is exactly the id the offering check matched.
    body.offeringID = draft.text("offeringID");
    body.ndaSnapshotSHA256 = digests[0];
    body.inputSnapshotSHA256 = digests[1];
    body.questionListSnapshotSHA256 = digests[2];
    body.legalSourceSnapshotSHA256 = digests[3];
    body.evidenceBundleSnapshotSHA256 = digests[4];
    brannoway::EnterpriseLocalCounselSourceReference source;
    source.sourceID = draft.trimmed("sourceID");
    source.ruleVersion = draft.trimmed("sourceVersion");
    source.sourceURL = draft.trimmed("sourceURL");
    body.sourceReferences = {source};
    brannoway::EnterpriseLocalCounselEvidenceReference evidence;
    evidence.sha256 = digests[5];
    // The evidence ID is the one optional field and goes through `nilIfEmpty` rather than being
    // trimmed.
    evidence.evidenceID = draft.nilIfEmpty("evidenceID");
    evidence.sourceURL = draft.trimmed("evidenceURL");
    body.evidenceReferences = {evidence};
    body.budgetBand = draft.text("budgetBand");
    // A parsable moment is sent floored to whole seconds; otherwise the text is sent as typed.
    body.validUntil = f16SentMoment(draft.text("validUntil")).value_or(draft.text("validUntil"));
    return body;
}

// The service order's forms.

std::string f16OrderKey()
{
    // Each call draws a new random UUID, so two calls never return the same key.
    return "company-order-" + brannoway::randomUUID();
}

std::string f16ReviewKey()
{
    return "company-review-" + brannoway::randomUUID();
}

const RegisterForm &f16OrderForm()
{
    static const RegisterForm form = [] {
        RegisterForm made;
        // Setting the default value makes `defaults()` start the currency at "CNY".
        RegisterField currency = fields::line("currencyCode", "币种代码");
        currency.defaultValue = "CNY";
        made.sections.push_back(
            {"订单",
             {fields::line("orderReference", "订单编号"), currency,
              fields::line("totalAmountMinor", "总额（minor 整数）"),
              fields::line("budgetCapMinor", "预算上限（minor 整数）"),
              f16Digest("contractSHA256", "合同快照 SHA-256"), f16MomentField("validUntil", "有效期")}});
        made.sections.push_back(
            {"里程碑 1",
             {fields::line("milestoneTitle", "标题"),
              fields::line("milestoneAmountMinor", "金额（minor 整数）"),
              f16Digest("requirementsSHA256", "交付要求 SHA-256"),
              f16Digest("acceptanceSHA256", "验收标准 SHA-256"), f16MomentField("dueAt", "截止时间")}});
        return made;
    }();
    return form;
}

F16OrderDraft f16OrderDraft(std::chrono::system_clock::time_point now)
{
    F16OrderDraft draft = f16OrderForm().defaults();
    // 2592000 seconds is 30 days of validity; 1209600 seconds is a due date 14 days ahead.
    draft.set("validUntil", f16Moment(now + std::chrono::seconds(2592000)));
    draft.set("dueAt", f16Moment(now + std::chrono::seconds(1209600)));
    return draft;
}

bool f16IsOrderDigest(std::string_view text)
{
    return brannoway::EnterpriseLocalCounselOrderContract::isSHA256(text);
}

std::optional<brannoway::EnterpriseLocalCounselServiceOrderCreate> f16OrderPayload(const F16OrderDraft &draft,
                                                                                   const std::string &key)
{
    // Amounts must parse strictly as 64-bit integers. Example: total 500, cap 800 and milestone
    // 500 pass; a milestone of 400, a cap of 400 or a total of −1 return nothing.
    const std::optional<std::int64_t> total = brannoway::parseStrictInt64(draft.text("totalAmountMinor"));
    const std::optional<std::int64_t> cap = brannoway::parseStrictInt64(draft.text("budgetCapMinor"));
    const std::optional<std::int64_t> milestone =
        brannoway::parseStrictInt64(draft.text("milestoneAmountMinor"));
    if (!total || !cap || !milestone || *total < 0 || *cap < *total || *milestone != *total)
        return std::nullopt;
    // Digests are accepted in either case here and lowered when the body is built.
    for (const char *digest : {"contractSHA256", "requirementsSHA256", "acceptanceSHA256"}) {
        if (!f16IsOrderDigest(draft.text(digest)))
            return std::nullopt;
    }
    // The reference and title are tested as typed, not trimmed.
    if (draft.text("orderReference").empty() || draft.text("milestoneTitle").empty())
        return std::nullopt;
    const std::optional<std::string> validUntil = f16SentMoment(draft.text("validUntil"));
    const std::optional<std::string> dueAt = f16SentMoment(draft.text("dueAt"));
    // Both moments must parse; unlike the engagement body, no raw-text fallback is sent.
    if (!validUntil || !dueAt)
        return std::nullopt;

    // The single milestone always has sequence 1 and carries the whole total, which the amount
    // rule above has already made equal to the milestone's own amount.
    brannoway::EnterpriseLocalCounselMilestoneCreate only;
    only.sequence = 1;
    only.title = draft.text("milestoneTitle");
    only.amountMinor = *total;
    only.deliverableRequirementsSHA256 = brannoway::text::asciiLowercased(draft.text("requirementsSHA256"));
    only.acceptanceCriteriaSHA256 = brannoway::text::asciiLowercased(draft.text("acceptanceSHA256"));
    only.dueAt = *dueAt;
    brannoway::EnterpriseLocalCounselServiceOrderCreate body;
    body.idempotencyKey = key;
    body.orderReference = draft.text("orderReference");
    // The currency is upper-cased, so "cny" is sent as "CNY".
    body.currencyCode = brannoway::text::uppercased(draft.text("currencyCode"));
    body.totalAmountMinor = *total;
    body.budgetCapMinor = *cap;
    body.contractSnapshotSHA256 = brannoway::text::asciiLowercased(draft.text("contractSHA256"));
    body.validUntil = *validUntil;
    body.milestones = {only};
    return body;
}

brannoway::EnterpriseLocalCounselMilestoneReview
f16ReviewBody(const brannoway::EnterpriseLocalCounselServiceOrder &order,
              const brannoway::EnterpriseLocalCounselServiceMilestone &milestone,
              brannoway::EnterpriseLocalCounselReviewDecision decision, const std::string &key,
              std::string_view digest)
{
    // Aggregate order: order version, milestone version, key, decision, then the lowered digest;
    // both versions come from the records as last read.
    return {order.version, milestone.version, key, decision, brannoway::text::asciiLowercased(digest)};
}

// The order panel.

bool f16OffersReview(const brannoway::EnterpriseLocalCounselServiceMilestone &milestone)
{
    // The test looks only at the milestone's status; every other status offers no review.
    return milestone.status == brannoway::EnterpriseLocalCounselMilestoneStatus::Submitted ||
           milestone.status == brannoway::EnterpriseLocalCounselMilestoneStatus::Returned;
}

std::string f16OrderHeadline(const brannoway::EnterpriseLocalCounselServiceOrder &order)
{
    // Example: reference "PO-1", version 3 gives "PO-1 · <raw status> · v3".
    return order.orderReference + " · " + f16Raw(order.status) + " · v" + std::to_string(order.version);
}

std::string f16OrderAmounts(const brannoway::EnterpriseLocalCounselServiceOrder &order)
{
    return order.currencyCode + " " + std::to_string(order.totalAmountMinor) + " minor · 预算 " +
           std::to_string(order.budgetCapMinor) + " minor";
}

std::array<std::string, 2>
f16MilestoneLines(const brannoway::EnterpriseLocalCounselServiceMilestone &milestone)
{
    // Example: sequence 1, title "Draft", version 2, amount 500 give "#1 Draft · <raw status> ·
    // v2" and "500 minor · 截止 <due>".
    return {"#" + std::to_string(milestone.sequence) + " " + milestone.title + " · " +
                f16Raw(milestone.status) + " · v" + std::to_string(milestone.version),
            std::to_string(milestone.amountMinor) + " minor · 截止 " + milestone.dueAt};
}

std::string f16OrderEventLine(const brannoway::EnterpriseLocalCounselOrderEvent &event)
{
    return f16Raw(event.eventType) + " · order v" + std::to_string(event.orderVersion) + " · " +
           event.createdAt;
}

std::string f16RecoveryError(std::string_view description)
{
    // The fixed prefix comes first, followed by the failure's description unchanged.
    return std::string(kF16RecoveryPrefix) + std::string(description);
}

} // namespace calderwick
