/*
 * Builds the artifact and review forms of the structured diff register, checks what is typed into
 * them, turns the form state into the bodies the actions send, and writes the lines shown for
 * records. One `RegisterFormState` holds the fields of both forms under their own keys.
 * `selectedBase` ties the base picker to the loaded artifacts; `artifactInputValid` and
 * `artifactSave` both go through it, so a chosen base supplies the reference and kind. Each
 * message builder and `refuseUnsafeLists` throws `EnterpriseStructuredDiffUIError` when a record
 * reports `violatesDecisionBoundary`, so callers must be ready to catch it.
 */
#include "EnterpriseStructuredLegalDiffLogic.h"

#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Calderwick/registers/RegisterFields.h"

#include <algorithm>
#include <limits>

namespace calderwick {

namespace f07diff {

namespace keys = structureddiff;

// Option source of the base picker; it bears the name of the state's `latestArtifacts` list.
constexpr const char *kBaseSource = "latestArtifacts";

/// Typed as is: the count of characters, and the digest rule (no trimming).
bool atLeast(const RegisterFormState &form, const char *key, std::size_t count)
{
    // Counts characters, not bytes: a two-character Chinese reference passes a minimum of 2 even
    // though it is six UTF-8 bytes.
    return brannoway::text::characterCount(form.text(key)) >= count;
}

// Every listed key must hold a lowercase hex SHA-256 by `isLowerHexSHA256`, so an uppercase digest
// fails; an empty key list passes, since `all_of` of nothing is true.
bool digests(const RegisterFormState &form, std::initializer_list<const char *> keys)
{
    return std::all_of(keys.begin(), keys.end(),
                       [&](const char *key) { return brannoway::isLowerHexSHA256(form.text(key)); });
}

RegisterField withDefault(RegisterField field, std::string value)
{
    // The field is taken by value, so the builder's result is changed and handed back without
    // touching any shared field.
    field.defaultValue = std::move(value);
    return field;
}

/// Fixed by the base while one is selected.
RegisterField ownWhenNew(RegisterField field)
{
    // Enabled only while the base key holds the empty value, the same empty ID for which
    // `selectedBase` returns null.
    field.enabledWhen = {{keys::kSelectedBaseID, {""}}};
    return field;
}

RegisterField pageStepper()
{
    RegisterField field{
        .type = RegisterFieldType::Stepper, .key = keys::kPageNumber, .label = "页码", .defaultValue = "1"};
    // Limits the page to 1 through 1,000,000; the default is "1".
    field.minimum = 1;
    field.maximum = 1'000'000;
    return field;
}

std::string_view kindText(brannoway::EnterpriseStructuredArtifactKind kind)
{
    // Linear scan of the kind table; a kind missing from it yields an empty view, so the title
    // then shows an empty kind part.
    for (const auto &[value, raw] : brannoway::kEnterpriseStructuredArtifactKinds) {
        if (value == kind)
            return raw;
    }
    return {};
}

/// The kind of a picker's code (the picker offers only the three).
brannoway::EnterpriseStructuredArtifactKind kindOf(const std::string &raw)
{
    for (const auto &[value, text] : brannoway::kEnterpriseStructuredArtifactKinds) {
        if (text == raw)
            return value;
    }
    // Any code not in the table falls back to Policy rather than failing.
    return brannoway::EnterpriseStructuredArtifactKind::Policy;
}

std::string firstCharacters(const std::string &value, std::size_t count)
{
    // The ellipsis is always appended, even when the value is shorter than `count`; the prefix is
    // measured in characters.
    return brannoway::text::characterPrefix(value, count) + "…";
}

} // namespace f07diff

RegisterForm structuredArtifactForm()
{
    using namespace f07diff;
    using fields::line;
    // The base picker comes first; the reference and kind fields that follow can be edited only
    // while it holds no base.
    RegisterField base = fields::link(keys::kSelectedBaseID, "写入模式", kBaseSource, "登记新文档");
    RegisterForm form;
    // Two sections: the version and its source and normalization facts, then the one legal node
    // the version carries, with its role, digests and page.
    form.sections = {
        {"",
         {std::move(base), ownWhenNew(line(keys::kArtifactReference, "文档编号（如 POLICY-001）")),
          ownWhenNew(
              fields::codes(keys::kArtifactKind, "文档类型", "policy", {"policy", "playbook", "contract"})),
          line(keys::kVersionLabel, "版本标签"), line(keys::kSourceReference, "受控来源编号"),
          line(keys::kSourceVersion, "来源版本代码"), line(keys::kSourceSnapshotSHA256, "来源快照 SHA-256"),
          withDefault(line(keys::kNormalizationProfile, "归一化规则代码"), "legal-normalize-v1"),
          line(keys::kNormalizationProfileSHA256, "归一化规则 SHA-256")}},
        {"",
         {line(keys::kNodeKey, "节点稳定键"), line(keys::kHeading, "标题路径（单节点）"),
          fields::codes(keys::kSemanticRole, "语义角色", "clause",
                        {"clause", "definition", "obligation", "control", "procedure_step", "decision",
                         "exception", "annex", "metadata"}),
          line(keys::kSourceTextSHA256, "原始节点 SHA-256"),
          line(keys::kNormalizedTextSHA256, "归一化节点 SHA-256"),
          line(keys::kEvidenceSHA256, "证据 SHA-256"), pageStepper()}},
    };
    return form;
}

RegisterForm structuredReviewForm()
{
    using namespace f07diff;
    using fields::line;
    RegisterForm form;
    form.sections = {
        {"",
         {line(keys::kReviewReference, "复核编号"), line(keys::kQualificationSHA256, "复核资质证据 SHA-256"),
          line(keys::kRationaleSHA256, "理由 SHA-256"), line(keys::kReviewEvidenceSHA256, "支撑证据 SHA-256"),
          fields::caption(
              "提交时逐项覆盖当前差异，统一登记为 medium / accept 候选；这不代表专业复核已经完成。")}}};
    return form;
}

RegisterFormState EnterpriseStructuredDiffState::initialForm()
{
    // Starts from the artifact form's defaults and adds the review form's, so one state serves
    // both forms; fields with no key, such as the caption, are skipped, and a key present in both
    // forms would take the review default.
    RegisterFormState form = structuredArtifactForm().defaults();
    for (const RegisterFormSection &section : structuredReviewForm().sections) {
        for (const RegisterField &field : section.fields) {
            if (!field.key.empty())
                form.set(field.key, field.defaultValue);
        }
    }
    return form;
}

const brannoway::EnterpriseStructuredArtifactRecord *EnterpriseStructuredDiffState::selectedBase() const
{
    // An empty ID means a new document is being registered.
    const std::string &id = form.text(structureddiff::kSelectedBaseID);
    if (id.empty())
        return nullptr;
    // Searches every loaded version, not only the latest; the returned pointer points into
    // `artifacts` and goes stale once that list is replaced.
    const auto found =
        std::find_if(artifacts.begin(), artifacts.end(), [&](const auto &record) { return record.id == id; });
    return found == artifacts.end() ? nullptr : &*found;
}

std::vector<brannoway::EnterpriseStructuredArtifactRecord>
EnterpriseStructuredDiffState::latestArtifacts() const
{
    // Keeps, per artifact reference, the highest version; on equal versions the first one seen
    // stays. Example: A v1, B v2, A v3 gives [A v3, B v2] after the sort.
    std::vector<brannoway::EnterpriseStructuredArtifactRecord> latest;
    for (const auto &record : artifacts) {
        const auto kept = std::find_if(latest.begin(), latest.end(), [&](const auto &other) {
            return other.artifactReference == record.artifactReference;
        });
        if (kept == latest.end())
            latest.push_back(record);
        else if (record.version > kept->version)
            *kept = record;
    }
    // UTF-8 byte order is the order of the scalars.
    std::stable_sort(latest.begin(), latest.end(),
                     [](const auto &a, const auto &b) { return a.artifactReference < b.artifactReference; });
    return latest;
}

bool EnterpriseStructuredDiffState::artifactInputValid() const
{
    using namespace f07diff;
    const auto *base = selectedBase();
    // A chosen base that the lists do not hold (the version just appended, before the reload
    // lists it) is never saved as a new artifact.
    if (base == nullptr && !form.text(keys::kSelectedBaseID).empty())
        return false;
    // With a base, the typed reference is ignored and the base's reference is checked instead.
    const std::string &reference =
        base != nullptr ? base->artifactReference : form.text(keys::kArtifactReference);
    // Needs references of at least two characters, non-empty label, source version, profile, node
    // key and heading, and all five node and source digests well formed.
    return brannoway::text::characterCount(reference) >= 2 && !form.text(keys::kVersionLabel).empty() &&
           atLeast(form, keys::kSourceReference, 2) && !form.text(keys::kSourceVersion).empty() &&
           !form.text(keys::kNormalizationProfile).empty() && !form.text(keys::kNodeKey).empty() &&
           !form.text(keys::kHeading).empty() &&
           digests(form, {keys::kSourceSnapshotSHA256, keys::kNormalizationProfileSHA256,
                          keys::kSourceTextSHA256, keys::kNormalizedTextSHA256, keys::kEvidenceSHA256});
}

bool EnterpriseStructuredDiffState::reviewInputValid() const
{
    using namespace f07diff;
    // The review reference needs at least two characters and all three review digests must be well
    // formed.
    return atLeast(form, keys::kReviewReference, 2) &&
           digests(form, {keys::kQualificationSHA256, keys::kRationaleSHA256, keys::kReviewEvidenceSHA256});
}

EnterpriseStructuredArtifactSave EnterpriseStructuredDiffState::artifactSave() const
{
    using namespace f07diff;
    // Prefixing "0" makes an empty page read as 0 and "12" read as 12; text that is not digits or
    // is too large makes `stoll` throw.
    brannoway::EnterpriseStructuredSourceLocator locator{.kind = "document_page",
                                                         .sourceReference = form.text(keys::kSourceReference),
                                                         .sourceVersion = form.text(keys::kSourceVersion),
                                                         .pageNumber =
                                                             std::stoll("0" + form.text(keys::kPageNumber))};
    // The version is saved as a single node at ordinal 1 whose heading path has just the one typed
    // heading.
    brannoway::EnterpriseStructuredLegalNode node{.nodeKey = form.text(keys::kNodeKey),
                                                  .ordinal = 1,
                                                  .headingPath = {form.text(keys::kHeading)},
                                                  .semanticRole = form.text(keys::kSemanticRole),
                                                  .sourceTextSHA256 = form.text(keys::kSourceTextSHA256),
                                                  .normalizedTextSHA256 =
                                                      form.text(keys::kNormalizedTextSHA256),
                                                  .evidenceSHA256 = form.text(keys::kEvidenceSHA256),
                                                  .locator = std::move(locator)};
    // With a base, reference and kind come from it; otherwise the kind is mapped from the picker
    // code by `kindOf`.
    const auto *base = selectedBase();
    brannoway::EnterpriseStructuredArtifactCreate create{
        .artifactReference = base != nullptr ? base->artifactReference : form.text(keys::kArtifactReference),
        .artifactKind = base != nullptr ? base->artifactKind : kindOf(form.text(keys::kArtifactKind)),
        .versionLabel = form.text(keys::kVersionLabel),
        .sourceSnapshotSHA256 = form.text(keys::kSourceSnapshotSHA256),
        .normalizationProfile = form.text(keys::kNormalizationProfile),
        .normalizationProfileSHA256 = form.text(keys::kNormalizationProfileSHA256),
        .nodes = {std::move(node)}};
    // Without a base the save is a first version; with one it is a next version carrying the
    // base's ID and its current version as `expectedVersion`.
    if (base == nullptr)
        return {.create = std::move(create)};
    return {.baseID = base->id,
            .next = brannoway::EnterpriseStructuredArtifactNextVersion{.expectedVersion = base->version,
                                                                       .artifact = std::move(create)}};
}

brannoway::EnterpriseStructuredDiffCreate
EnterpriseStructuredDiffState::diffBody(const brannoway::EnterpriseStructuredArtifactRecord &version)
{
    // A version without a previous one gives an empty `fromVersionID`; `canDiff` keeps such
    // versions from being diffed.
    return {.fromVersionID = version.previousVersionID.value_or(""),
            .toVersionID = version.id,
            .algorithmVersion = "legal-structured-diff-v1"};
}

brannoway::EnterpriseStructuredReviewCreate
EnterpriseStructuredDiffState::reviewBody(const brannoway::EnterpriseStructuredDiffRecord &diff) const
{
    using namespace f07diff;
    // The review covers the whole diff, pinned to its `diffSHA256` and scoped as combined.
    brannoway::EnterpriseStructuredReviewCreate review{.reviewReference = form.text(keys::kReviewReference),
                                                       .reviewScope = "combined",
                                                       .expectedDiffSHA256 = diff.diffSHA256,
                                                       .reviewerQualificationEvidenceSHA256 =
                                                           form.text(keys::kQualificationSHA256)};
    // One assessment per diff item, each a medium / accept candidate sharing the same rationale
    // and evidence digests; an empty diff gives none, which `canReview` refuses.
    for (const brannoway::EnterpriseStructuredDiffItem &item : diff.items)
        review.assessments.push_back({.itemSHA256 = item.itemSHA256,
                                      .riskCandidate = "medium",
                                      .dispositionCandidate = "accept",
                                      .rationaleSHA256 = form.text(keys::kRationaleSHA256),
                                      .evidenceSHA256 = form.text(keys::kReviewEvidenceSHA256)});
    return review;
}

bool EnterpriseStructuredDiffState::canSave(bool canMutate) const
{
    // Every write gate also requires that no operation is in flight.
    return canMutate && artifactInputValid() && loading == 0;
}

bool EnterpriseStructuredDiffState::canDiff(
    bool canMutate, const brannoway::EnterpriseStructuredArtifactRecord &version) const
{
    // Only a version with a previous version can be diffed.
    return canMutate && version.previousVersionID.has_value() && loading == 0;
}

bool EnterpriseStructuredDiffState::canReview(bool canMutate,
                                              const brannoway::EnterpriseStructuredDiffRecord &diff) const
{
    return canMutate && !diff.items.empty() && reviewInputValid() && loading == 0;
}

bool EnterpriseStructuredDiffState::showsNoArtifacts() const
{
    // Shown only once a load has finished and no operation is still running, so an empty list
    // before the first load shows nothing.
    return artifacts.empty() && loaded && loading == 0;
}

std::string EnterpriseStructuredDiffState::title() const
{
    // The title counts diffs, not artifact versions.
    return "结构化政策 / 手册 / 合同差异 · " + std::to_string(diffs.size());
}

std::string structuredBaseOption(const brannoway::EnterpriseStructuredArtifactRecord &record)
{
    // The successor of the largest version is written in unsigned arithmetic, where it fits.
    const std::string next = record.version < std::numeric_limits<std::int64_t>::max()
                                 ? std::to_string(record.version + 1)
                                 : std::to_string(static_cast<std::uint64_t>(record.version) + 1);
    return "追加 " + record.artifactReference + " v" + next;
}

std::string structuredArtifactTitle(const brannoway::EnterpriseStructuredArtifactRecord &record)
{
    return record.artifactReference + " · " + std::string(f07diff::kindText(record.artifactKind)) + " · v" +
           std::to_string(record.version);
}

std::string structuredArtifactFacts(const brannoway::EnterpriseStructuredArtifactRecord &record)
{
    // The manifest digest is cut to its first 12 characters plus an ellipsis.
    return record.versionLabel + " · " + std::to_string(record.nodeCount) + " 节点 · manifest " +
           f07diff::firstCharacters(record.manifestSHA256, 12);
}

std::string structuredDiffTitle(const brannoway::EnterpriseStructuredDiffRecord &diff)
{
    // Diff digests show 12 characters, item digests 10.
    return "差异 " + f07diff::firstCharacters(diff.diffSHA256, 12) + " · " + std::to_string(diff.itemCount) +
           " 项";
}

std::string structuredDiffItemLine(const brannoway::EnterpriseStructuredDiffItem &item)
{
    return item.changeKind + " · " + item.nodeKey + " · " + f07diff::firstCharacters(item.itemSHA256, 10);
}

std::string structuredSavedMessage(const brannoway::EnterpriseStructuredArtifactRecord &saved)
{
    // A record that crosses the decision boundary throws before any line is built, so no success
    // line is shown for it.
    if (saved.violatesDecisionBoundary())
        throw EnterpriseStructuredDiffUIError();
    return "已登记 " + saved.artifactReference + " v" + std::to_string(saved.version) + "；仍待专业复核。";
}

std::string structuredDiffMessage(const brannoway::EnterpriseStructuredDiffRecord &diff)
{
    if (diff.violatesDecisionBoundary())
        throw EnterpriseStructuredDiffUIError();
    return "已生成 " + std::to_string(diff.itemCount) + " 项确定性差异；未自动应用。";
}

std::string structuredReviewMessage(const brannoway::EnterpriseStructuredReviewRecord &review)
{
    if (review.violatesDecisionBoundary())
        throw EnterpriseStructuredDiffUIError();
    return "候选复核已覆盖全部差异项；外部专业复核仍未完成。";
}

std::string structuredReceiptMessage(const brannoway::EnterpriseStructuredDiffExportReceipt &receipt)
{
    if (receipt.violatesDecisionBoundary())
        throw EnterpriseStructuredDiffUIError();
    return "已生成元数据回执：" + std::to_string(receipt.artifactVersionCount) + " 版本 / " +
           std::to_string(receipt.diffCount) + " 差异 / " + std::to_string(receipt.reviewVersionCount) +
           " 复核版本。";
}

void refuseUnsafeLists(const std::vector<brannoway::EnterpriseStructuredArtifactRecord> &artifacts,
                       const std::vector<brannoway::EnterpriseStructuredDiffRecord> &diffs)
{
    const auto unsafe = [](const auto &record) { return record.violatesDecisionBoundary(); };
    // One offending record in either list rejects both lists together.
    if (std::any_of(artifacts.begin(), artifacts.end(), unsafe) ||
        std::any_of(diffs.begin(), diffs.end(), unsafe))
        throw EnterpriseStructuredDiffUIError();
}

} // namespace calderwick
