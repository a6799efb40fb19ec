#pragma once

// The governance kit the register families of the global legal centre build their editors and
// rows from: the form frame, the rule and evidence block, the two status tables, and the value
// helpers that check and build what an editor sends. Widget-free and free of JSON.

#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"
#include "Calderwick/registers/RegisterKind.h"
#include "Calderwick/registers/RegisterKindBinding.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {
struct EnterpriseGlobalEntity;
}

namespace calderwick {

/// The data and AI statuses and sensitivity levels ("review_required" is "待专业复核").
[[nodiscard]] const LabelTable &governanceStatusLabels();
/// The statuses of a register whose review is a manual one, as the workforce register's are
/// ("review_required" is "待人工复核").
[[nodiscard]] const LabelTable &manualReviewStatusLabels();
/// The label of `code` in its table, or the code unchanged (exact, case-sensitive lookup).
[[nodiscard]] std::string governanceStatusLabel(const std::string &code);
[[nodiscard]] std::string manualReviewStatusLabel(const std::string &code);
/// The statuses of a register that marks a record for a manual review or short of information
/// and leaves every other code as it is ("review_required" is "待人工复核").
[[nodiscard]] const LabelTable &reviewStatusLabels();
[[nodiscard]] std::string reviewStatusLabel(const std::string &code);

/// Guard patterns several registers share: an e-mail address, and an 11-digit mainland mobile
/// number standing alone.
inline constexpr std::string_view kGuardEmailPattern = R"([A-Z0-9._%+-]+@[A-Z0-9.-]+\.[A-Z]{2,})";
inline constexpr std::string_view kGuardMobilePattern = R"((?<![0-9])1[3-9][0-9]{9}(?![0-9]))";

/// After trimming, exactly 64 hexadecimal digits in either case (ASCII digits only).
[[nodiscard]] bool isGovernanceSHA256(std::string_view text);
/// A digest as sent: trimmed and lower-cased.
[[nodiscard]] std::string governanceDigest(std::string_view text);
/// The digest typed into the field `key` as sent: trimmed and lower-cased.
[[nodiscard]] std::string sentDigest(const RegisterFormState &state, const std::string &key);
/// The same for an optional digest: absent while the field is blank.
[[nodiscard]] std::optional<std::string> sentOptionalDigest(const RegisterFormState &state,
                                                            const std::string &key);
/// Blank, or an HTTPS link (scheme in any case) with a host and no user name or password.
[[nodiscard]] bool validOptionalGovernanceHTTPS(std::string_view text);
/// The trimmed text, or nothing when nothing is left.
[[nodiscard]] std::optional<std::string> trimmedOrNil(std::string_view text);

/// A list typed into one field: cut at every line feed, ",", "，", ";" and "；" (not at "、",
/// blanks or a carriage return), each item trimmed, empty items and repeats dropped, the first
/// kept in its place.
[[nodiscard]] const RegisterSplitter &governanceSplitter();
[[nodiscard]] std::vector<std::string> splitGovernanceValues(std::string_view text);
/// The same for codes: each item upper-cased before repeats are dropped, so "cn, CN" is one "CN".
[[nodiscard]] const RegisterSplitter &governanceCodeSplitter();
[[nodiscard]] std::vector<std::string> splitGovernanceCodes(std::string_view text);

/// The form frame of a governance editor: "保存" confirms in both modes, the sheet is at least
/// 720 × 760. The order of closing and reloading stays the family's.
[[nodiscard]] RegisterEditorOptions governanceForm();

/// The state key of the assessing jurisdiction; the block's other keys are the kernel's
/// `fields::reference` keys (pack, rule version, source id and link, evidence digest and link).
inline constexpr const char *kGovernanceJurisdiction = "jurisdiction";

/// The rule and evidence block: seven one-line fields, the jurisdiction first. It checks and
/// reformats nothing.
[[nodiscard]] std::vector<RegisterField>
governanceRuleEvidenceFields(std::string jurisdictionLabel = "评估辖区");

/// The jurisdiction under `jurisdictionLabel`, then the nine rule and evidence fields of
/// `fields::references()` with their labels.
[[nodiscard]] std::vector<RegisterField> jurisdictionAndReferenceFields(std::string jurisdictionLabel);

/// The frame of a governance register's form around a kind's own section: the family's notice,
/// the reference and title typed when creating with the reason a reassessment gives, then under
/// "规则与证据" the jurisdiction and the rule and evidence fields.
struct GovernanceFormFrame
{
    std::string notice;
    std::string titleLabel = "标题（仅摘要）";
    std::string jurisdictionLabel = "辖区代码";
    /// The reason grows to this many lines (0: no upper bound).
    int reasonMaximumLines = 5;
};

[[nodiscard]] RegisterForm governanceRegisterForm(const GovernanceFormFrame &frame,
                                                  std::string referenceLabel,
                                                  RegisterFormSection kindSection);

/// The jurisdiction every body of a family sends beside its rule basis (trimmed, upper-cased),
/// shown from the record's `Boundary`.
template <typename Basis, typename Boundary> [[nodiscard]] auto governanceJurisdictionField()
{
    return sharedField(kGovernanceJurisdiction, &Basis::jurisdictionCode, &Boundary::jurisdictionCode,
                       &bound::upperTrimmed);
}

/// The texts of a kind of a governance register.
struct GovernanceKindTexts
{
    std::string key;
    /// The create button's title, and the kind section's unless `sectionTitle` is given.
    std::string createTitle;
    std::string sectionTitle;
    std::string referenceLabel;
    std::string historySuffix;
    /// The prefix of the kind's targets; none: the key and "-".
    std::string targetPrefix;
};

/// A kind whose form is `frame` around a section of `fields` under the section title.
[[nodiscard]] RegisterKind governanceKind(const GovernanceKindTexts &texts, const GovernanceFormFrame &frame,
                                          std::vector<RegisterField> fields,
                                          std::vector<RegisterCheck> checksBeforeBusy,
                                          std::vector<RegisterCheck> checksAfterBusy = {});

/// The kinds of a register whose forms share one frame and whose checks before the busy flag are
/// the family's common ones: a kind names its texts, its fields and the checks it runs after.
struct GovernanceKinds
{
    const GovernanceFormFrame *frame = nullptr;
    std::vector<RegisterCheck> (*commonChecks)() = nullptr;

    [[nodiscard]] RegisterKind operator()(std::string key, std::string createTitle,
                                          std::string referenceLabel, std::string historySuffix,
                                          std::vector<RegisterField> fields,
                                          std::vector<RegisterCheck> checksAfterBusy) const
    {
        return governanceKind({.key = std::move(key),
                               .createTitle = std::move(createTitle),
                               .referenceLabel = std::move(referenceLabel),
                               .historySuffix = std::move(historySuffix)},
                              *frame, std::move(fields), commonChecks(), std::move(checksAfterBusy));
    }
};

/// The texts of a governance register's description.
struct GovernanceRegisterTexts
{
    std::string featureNumber;
    std::string notice;
    std::string noReadDescription;
    std::string emptySymbol;
    std::string alarmText;
    std::string historyNotice;
};

/// A register of `kinds` with the link sources `lookups`, its statuses labelled by `statuses`.
[[nodiscard]] std::shared_ptr<RegisterDescription> governanceDescription(GovernanceRegisterTexts texts,
                                                                         LabelTable statuses,
                                                                         std::vector<RegisterKind> kinds,
                                                                         std::vector<RegisterLookup> lookups);

/// The checks a governance editor runs before the busy flag, in this order: the guard, the
/// family's checks of the jurisdiction and the links (`basis`), a rule source's version, the
/// kind's subject checks (`subject`), the digests of `digestKeys` (blank or SHA-256), a
/// reassessment's reason (three characters at least), a create's reference and title, then the
/// family's further checks (`after`). Each message is the family's own.
struct GovernanceChecks
{
    std::vector<RegisterGuardedField> guarded;
    RegisterPatterns patterns;
    RegisterTextForm guardForm = RegisterTextForm::AsTyped;
    std::string guardMessage;
    std::vector<RegisterCheck> basis;
    std::string sourceVersionMessage = "规则来源必须同时登记来源版本。";
    std::vector<RegisterCheck> subject;
    std::vector<std::string> digestKeys = {fields::reference::kEvidenceSHA};
    std::string digestMessage = "证据摘要必须为 64 位 SHA-256。";
    std::string reasonMessage = "复评原因至少 3 个字符。";
    std::string identityMessage = "请填写编号和标题。";
    std::vector<RegisterCheck> after;
};

[[nodiscard]] std::vector<RegisterCheck> governanceChecks(GovernanceChecks parts);

/// The project's entities as the link source "entities", each shown as its reference and name.
[[nodiscard]] RegisterLookup entitiesLookup(GlobalList<brannoway::EnterpriseGlobalEntity> list);

/// Entries a reassessment sends back unchanged: those of the record after the first, which the
/// form does not show, follow the form's own.
template <typename Entry> void keepFurtherEntries(std::vector<Entry> &sent, const std::vector<Entry> &kept)
{
    if (kept.size() > 1)
        sent.insert(sent.end(), kept.begin() + 1, kept.end());
}

/// The form shows an evidence item's digest and link only: while the digest sent first is the
/// record's first digest, that entry keeps the record's evidence and reviewer identifiers.
template <typename Evidence>
void keepEvidenceIdentity(std::vector<Evidence> &sent, const std::vector<Evidence> &kept)
{
    if (sent.empty() || kept.empty() || sent.front().sha256 != governanceDigest(kept.front().sha256))
        return;
    sent.front().evidenceID = kept.front().evidenceID;
    sent.front().reviewerID = kept.front().reviewerID;
}

/// One evidence item of the digest in `shaKey` (trimmed, lower-cased) and the link in `urlKey`
/// (absent when blank), without identifiers; none while the digest is blank.
template <typename Evidence>
std::vector<Evidence> governanceEvidence(const RegisterFormState &state, const std::string &shaKey,
                                         const std::string &urlKey)
{
    if (!trimmedOrNil(state.text(shaKey)))
        return {};
    Evidence evidence;
    evidence.sha256 = governanceDigest(state.text(shaKey));
    evidence.sourceURL = state.nilIfEmpty(urlKey);
    return {std::move(evidence)};
}

/// One rule source of the block's source id with the version in `versionKey` (both trimmed)
/// and the source link (absent when blank); none unless both the id and the version are given.
template <typename Source>
std::vector<Source> governanceRuleSources(const RegisterFormState &state, const std::string &versionKey)
{
    namespace keys = fields::reference;
    const std::optional<std::string> id = state.nilIfEmpty(keys::kSourceID);
    const std::optional<std::string> version = state.nilIfEmpty(versionKey);
    if (!id || !version)
        return {};
    Source source;
    source.sourceID = *id;
    source.ruleVersion = *version;
    source.sourceURL = state.nilIfEmpty(keys::kSourceURL);
    return {std::move(source)};
}

/// A row's facts that are texts of the record, `Members` in this order, joined by " · ":
/// `.facts = &joinedMembers<&Record::caseReference, &Record::caseStage>`.
template <auto... Members, typename Record> std::string joinedMembers(const Record &record)
{
    return joinedFacts({std::string_view(record.*Members)...});
}

/// The fields a governance register's guard searches, in order: the reference and the title of a
/// create, the reason of a reassessment, the jurisdiction, the pack and the rule version, the
/// family's `own` fields, then the rule source's id and version and the evidence's and the
/// reviewer's ids.
[[nodiscard]] std::vector<RegisterGuardedField>
governanceGuardedFields(std::vector<RegisterGuardedField> own);

/// The editor of a register whose sheet closes once the register has loaded again, so that its
/// lists are fresh when it goes, at least this large.
struct GovernanceReloadingEditor
{
    int minimumWidth = 0;
    int minimumHeight = 0;
};

/// The same register with that editor.
[[nodiscard]] std::shared_ptr<RegisterDescription>
governanceDescription(GovernanceRegisterTexts texts, LabelTable statuses, std::vector<RegisterKind> kinds,
                      std::vector<RegisterLookup> lookups, GovernanceReloadingEditor editor);

} // namespace calderwick
