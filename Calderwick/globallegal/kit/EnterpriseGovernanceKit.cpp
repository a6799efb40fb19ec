/*
 * Holds the governance kit that the global legal registers share: three status tables with their
 * label lookups, digest, link and blank-text value rules passed on to the shared support library,
 * two list splitters, and builders for forms, kinds, descriptions, guarded fields and checks. Each
 * table and splitter is a function-local static, built on first use and then handed out by
 * reference. The builders nest. governanceKind wraps a kind's own field section in the frame from
 * governanceRegisterForm, and governanceDescription gathers such kinds with lookups and a status
 * table into one shared description. governanceChecks sets the order of an editor's checks before
 * the busy flag, and governanceGuardedFields sets the fields its guard searches.
 */
#include "EnterpriseGovernanceKit.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"
#include "Brannoway/support/WebLink.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <algorithm>
#include <iterator>

namespace calderwick {

const LabelTable &governanceStatusLabels()
{
    // The tables share codes but not labels: "review_required" reads 待专业复核 here and 待人工复核 in the
    // manual and review tables, and "inventory_only" reads 仅类别台账 here and 仅台账 in the manual table.
    static const LabelTable table{{{"information_insufficient", "信息不足"},
                                   {"review_required", "待专业复核"},
                                   {"inventory_only", "仅类别台账"},
                                   {"unassessed", "待评估"},
                                   {"public", "公开"},
                                   {"internal", "内部"},
                                   {"confidential", "机密"},
                                   {"personal", "个人信息"},
                                   {"sensitive_personal", "敏感个人信息"},
                                   {"important", "重要数据"},
                                   {"core", "核心数据"}}};
    return table;
}

const LabelTable &manualReviewStatusLabels()
{
    static const LabelTable table{{{"inventory_only", "仅台账"},
                                   {"information_insufficient", "信息不足"},
                                   {"review_required", "待人工复核"}}};
    return table;
}

const LabelTable &reviewStatusLabels()
{
    static const LabelTable table{
        {{"review_required", "待人工复核"}, {"information_insufficient", "信息不足"}}};
    return table;
}

// Looks the code up in the two-entry review table, so "review_required" becomes 待人工复核 and a code
// such as "public" comes back as it was typed.
std::string reviewStatusLabel(const std::string &code)
{
    return reviewStatusLabels().labelOf(code);
}

std::string governanceStatusLabel(const std::string &code)
{
    return governanceStatusLabels().labelOf(code);
}

std::string manualReviewStatusLabel(const std::string &code)
{
    return manualReviewStatusLabels().labelOf(code);
}

// Normalises before testing, so a digest typed in upper case or with blanks around it passes, once
// the lower-hex test accepts its trimmed and lower-cased form.
bool isGovernanceSHA256(std::string_view text)
{
    // Either case of the ASCII hexadecimal digits: nothing of another script passes as one.
    return brannoway::isLowerHexSHA256(governanceDigest(text));
}

// Trims, then lower-cases the ASCII letters only. This one form is what the SHA test checks, what
// the editor sends, and what keepEvidenceIdentity compares against the record's digest.
std::string governanceDigest(std::string_view text)
{
    return brannoway::text::asciiLowercased(brannoway::text::trimmed(text));
}

std::string sentDigest(const RegisterFormState &state, const std::string &key)
{
    return governanceDigest(state.text(key));
}

// A field of nothing but blanks gives no digest at all rather than an empty one. Otherwise the
// value is the trimmed, lower-cased text, and the editor's checks judge whether it is valid.
std::optional<std::string> sentOptionalDigest(const RegisterFormState &state, const std::string &key)
{
    if (!trimmedOrNil(state.text(key)))
        return std::nullopt;
    return sentDigest(state, key);
}

bool validOptionalGovernanceHTTPS(std::string_view text)
{
    return brannoway::isEmptyOrHTTPSWithoutUserInfo(text);
}

std::optional<std::string> trimmedOrNil(std::string_view text)
{
    return brannoway::nonBlank(text);
}

const RegisterSplitter &governanceSplitter()
{
    // The separators are UTF-32 code points, so the full-width comma and semicolon each count as
    // one separator, just as the ASCII ones and the line feed do.
    static const RegisterSplitter splitter{.separators = U"\n,，;；"};
    return splitter;
}

std::vector<std::string> splitGovernanceValues(std::string_view text)
{
    return governanceSplitter().split(text);
}

const RegisterSplitter &governanceCodeSplitter()
{
    // Cuts at the same separators as governanceSplitter and only adds upper-casing, so codes typed
    // in either case fold to one entry.
    static const RegisterSplitter splitter{.separators = U"\n,，;；", .upperCased = true};
    return splitter;
}

std::vector<std::string> splitGovernanceCodes(std::string_view text)
{
    return governanceCodeSplitter().split(text);
}

// Sets only the confirm labels and the minimum size. The save order keeps the default of
// RegisterEditorOptions.
RegisterEditorOptions governanceForm()
{
    RegisterEditorOptions options;
    options.createConfirm = "保存";
    options.reassessConfirm = "保存";
    options.minimumWidth = 720;
    options.minimumHeight = 760;
    return options;
}

std::vector<RegisterField> governanceRuleEvidenceFields(std::string jurisdictionLabel)
{
    namespace keys = fields::reference;
    return {fields::line(kGovernanceJurisdiction, std::move(jurisdictionLabel)),
            fields::line(keys::kPackID, "已发布专题辖区包 ID"),
            fields::line(keys::kRuleVersion, "规则版本"),
            fields::line(keys::kSourceID, "规则来源编号"),
            fields::line(keys::kSourceURL, "规则来源 HTTPS 地址"),
            fields::line(keys::kEvidenceSHA, "评估材料 SHA-256"),
            fields::line(keys::kEvidenceURL, "评估材料 HTTPS 地址")};
}

std::vector<RegisterField> jurisdictionAndReferenceFields(std::string jurisdictionLabel)
{
    // The jurisdiction leads, under the state key kGovernanceJurisdiction, and each field of
    // fields::references() is moved in after it.
    std::vector<RegisterField> block{fields::line(kGovernanceJurisdiction, std::move(jurisdictionLabel))};
    for (RegisterField &field : fields::references())
        block.push_back(std::move(field));
    return block;
}

RegisterForm governanceRegisterForm(const GovernanceFormFrame &frame, std::string referenceLabel,
                                    RegisterFormSection kindSection)
{
    RegisterForm result;
    // Four sections in order: the untitled notice, the untitled identity block built from the
    // reference label, the title label, the reason label 复评原因 and the frame's line limit, then the
    // kind's own section, then the rule and evidence block under 规则与证据.
    result.sections = {
        {"", {fields::notice(frame.notice)}},
        {"",
         fields::identity(std::move(referenceLabel), frame.titleLabel, "复评原因", frame.reasonMaximumLines)},
        std::move(kindSection),
        {"规则与证据", jurisdictionAndReferenceFields(frame.jurisdictionLabel)},
    };
    return result;
}

RegisterKind governanceKind(const GovernanceKindTexts &texts, const GovernanceFormFrame &frame,
                            std::vector<RegisterField> fields, std::vector<RegisterCheck> checksBeforeBusy,
                            std::vector<RegisterCheck> checksAfterBusy)
{
    // An empty sectionTitle falls back to createTitle. The same choice titles both the kind and
    // its form section, so the two always match.
    const std::string &sectionTitle = texts.sectionTitle.empty() ? texts.createTitle : texts.sectionTitle;
    // An empty targetPrefix falls back to the key plus a hyphen: the key "asset" with no prefix
    // gives targets that start with "asset-".
    return {.key = texts.key,
            .targetPrefix = texts.targetPrefix.empty() ? texts.key + "-" : texts.targetPrefix,
            .createTitle = texts.createTitle,
            .sectionTitle = sectionTitle,
            .referenceLabel = texts.referenceLabel,
            .historySuffix = texts.historySuffix,
            .form = governanceRegisterForm(frame, texts.referenceLabel, {sectionTitle, std::move(fields)}),
            .checksBeforeBusy = std::move(checksBeforeBusy),
            .checksAfterBusy = std::move(checksAfterBusy)};
}

std::shared_ptr<RegisterDescription> governanceDescription(GovernanceRegisterTexts texts, LabelTable statuses,
                                                           std::vector<RegisterKind> kinds,
                                                           std::vector<RegisterLookup> lookups)
{
    // Fills a new description field by field from moved arguments. Anything not set here, such as
    // the editor options, keeps its default, and the overload that takes GovernanceReloadingEditor
    // then overrides those options.
    auto description = std::make_shared<RegisterDescription>();
    description->featureNumber = std::move(texts.featureNumber);
    description->notice = std::move(texts.notice);
    description->noReadDescription = std::move(texts.noReadDescription);
    description->emptySymbol = std::move(texts.emptySymbol);
    description->alarmText = std::move(texts.alarmText);
    description->statuses = std::move(statuses);
    description->kinds = std::move(kinds);
    description->lookups = std::move(lookups);
    description->history.notice = std::move(texts.historyNotice);
    return description;
}

std::vector<RegisterGuardedField> governanceGuardedFields(std::vector<RegisterGuardedField> own)
{
    namespace keys = fields::reference;
    // The reference and title are guarded only in create mode and the reason only in reassess
    // mode, the modes in which the frame takes them. The entries that name no mode follow.
    std::vector<RegisterGuardedField> guarded = {{fields::kReference, RegisterModes::CreateOnly},
                                                 {fields::kTitle, RegisterModes::CreateOnly},
                                                 {fields::kReason, RegisterModes::ReassessOnly},
                                                 {kGovernanceJurisdiction},
                                                 {keys::kPackID},
                                                 {keys::kRuleVersion}};
    // own is taken by value, so its entries are moved, not copied, in between the fixed head and
    // the fixed tail.
    std::move(own.begin(), own.end(), std::back_inserter(guarded));
    guarded.insert(guarded.end(),
                   {{keys::kSourceID}, {keys::kSourceRuleVersion}, {keys::kEvidenceID}, {keys::kReviewerID}});
    return guarded;
}

std::shared_ptr<RegisterDescription> governanceDescription(GovernanceRegisterTexts texts, LabelTable statuses,
                                                           std::vector<RegisterKind> kinds,
                                                           std::vector<RegisterLookup> lookups,
                                                           GovernanceReloadingEditor editor)
{
    auto description =
        governanceDescription(std::move(texts), std::move(statuses), std::move(kinds), std::move(lookups));
    // Builds the plain description first, then replaces its save order so the sheet reloads the
    // register before it dismisses. The size comes from the argument, not from governanceForm.
    description->editor.saveOrder = RegisterSaveOrder::ReloadThenDismiss;
    description->editor.minimumWidth = editor.minimumWidth;
    description->editor.minimumHeight = editor.minimumHeight;
    return description;
}

std::vector<RegisterCheck> governanceChecks(GovernanceChecks parts)
{
    using checks::onlyIn;
    std::vector<RegisterCheck> result;
    // The guard is always the first check and carries the family's guardMessage.
    result.push_back({checks::guard(std::move(parts.guarded), std::move(parts.patterns), parts.guardForm),
                      std::move(parts.guardMessage)});
    std::move(parts.basis.begin(), parts.basis.end(), std::back_inserter(result));
    result.push_back(
        {checks::requiredWith(fields::reference::kSourceID, fields::reference::kSourceRuleVersion),
         std::move(parts.sourceVersionMessage)});
    std::move(parts.subject.begin(), parts.subject.end(), std::back_inserter(result));
    std::vector<RegisterPredicate> digests;
    // Each digest key gets its own blank-or-SHA-256 predicate. A single key is used directly, and
    // several are joined with allOf under one digestMessage, so a bad digest in any key shows that
    // same message.
    for (const std::string &key : parts.digestKeys)
        digests.push_back(checks::sha256OrEmpty(key));
    result.push_back({digests.size() == 1 ? std::move(digests.front()) : checks::allOf(std::move(digests)),
                      std::move(parts.digestMessage)});
    // Runs only in reassess mode and asks for at least three characters of reason.
    result.push_back({onlyIn(RegisterModes::ReassessOnly, checks::atLeastCharacters(fields::kReason, 3)),
                      std::move(parts.reasonMessage)});
    // Runs only in create mode and asks for a reference and a title that are not blank. Both are
    // checked together under one identityMessage.
    result.push_back(
        {onlyIn(RegisterModes::CreateOnly, checks::nonBlank({fields::kReference, fields::kTitle})),
         std::move(parts.identityMessage)});
    // The family's after checks come last, behind every common check.
    std::move(parts.after.begin(), parts.after.end(), std::back_inserter(result));
    return result;
}

RegisterLookup entitiesLookup(GlobalList<brannoway::EnterpriseGlobalEntity> list)
{
    // Registers the link source under the fixed key "entities". Each entity shows as its reference
    // and name joined by joinedFacts, so the reference R1 with the name N shows as "R1 · N".
    return registerLookup<brannoway::EnterpriseGlobalEntity>(
        "entities", std::move(list), [](const brannoway::EnterpriseGlobalEntity &entity) {
            return joinedFacts({entity.entityReference, entity.entityName});
        });
}

} // namespace calderwick
