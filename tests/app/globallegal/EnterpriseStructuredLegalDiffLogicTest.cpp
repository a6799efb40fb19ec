/*
 * Tests the structured-diff state logic and the custody panel state without any widgets. Covered
 * are the latest artifact per reference, form validation, when save, diff and review are allowed,
 * the request bodies built and which server answers are refused. version() decodes a test artifact
 * JSON into a typed record. validForm() returns a state whose artifact and review forms both pass,
 * and each test then changes one field at a time. The last test covers
 * EnterprisePrivilegeCustodyPanelState, whose rules the custody view test observes through its
 * widgets.
 */
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffLogic.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyPanel.h"
#include "tests/app/globallegal/StructuredDiffTestRecords.h"
#include "tests/core/globallegal/PrivilegeCustodyFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace calderwick::f07difftest {

using namespace structureddifftest;
using brannoway::EnterpriseStructuredArtifactRecord;
using brannoway::EnterpriseStructuredDiffRecord;
namespace keys = structureddiff;

// previous names the prior version's id and stays null for a first version. changes passes extra
// fields, which tests use to set flags such as artifact_published or a different artifact_kind.
EnterpriseStructuredArtifactRecord version(const std::string &id, const std::string &reference,
                                           std::int64_t number, const json &previous = nullptr,
                                           const json &changes = json::object())
{
    return decodedAs<EnterpriseStructuredArtifactRecord>(artifact(id, reference, number, previous, changes));
}

/// A state whose artifact form passes, for a new artifact.
EnterpriseStructuredDiffState validForm()
{
    // Fills both the artifact and review fields with passing values. No kSelectedBaseID is set, so
    // the artifact form is judged as a new artifact, and that judgement relies on
    // kArtifactReference.
    EnterpriseStructuredDiffState state;
    for (const auto &[key, value] :
         std::vector<std::pair<std::string, std::string>>{{keys::kArtifactReference, "REF"},
                                                          {keys::kVersionLabel, "2024"},
                                                          {keys::kSourceReference, "SRC-1"},
                                                          {keys::kSourceVersion, "s1"},
                                                          {keys::kSourceSnapshotSHA256, kDigestA},
                                                          {keys::kNormalizationProfileSHA256, kDigestB},
                                                          {keys::kNodeKey, "sec-1"},
                                                          {keys::kHeading, "1 Scope"},
                                                          {keys::kSourceTextSHA256, kDigestA},
                                                          {keys::kNormalizedTextSHA256, kDigestB},
                                                          {keys::kEvidenceSHA256, kDigestC},
                                                          {keys::kReviewReference, "RV"},
                                                          {keys::kQualificationSHA256, kDigestA},
                                                          {keys::kRationaleSHA256, kDigestB},
                                                          {keys::kReviewEvidenceSHA256, kDigestC}})
        state.form.set(key, value);
    return state;
}

// Seven records: REF has versions 1 to 3 listed out of order, ALPHA has two version-1 records, and
// ÉTUDE and Zeta have one each.
TEST(StructuredDiffLogicTest, theLatestVersionOfEachReferenceFeedsTheBasePicker)
{
    EnterpriseStructuredDiffState state;
    state.artifacts = {version("a1", "REF", 1),        version("a3", "REF", 3, "a2"),
                       version("a2", "REF", 2, "a1"),  version("b1", "ALPHA", 1),
                       version("b1-twin", "ALPHA", 1), version("z1", "\u00c9TUDE", 1),
                       version("c1", "Zeta", 5)};
    std::vector<std::string> ids;
    std::vector<std::string> options;
    for (const auto &record : state.latestArtifacts()) {
        ids.push_back(record.id);
        options.push_back(structuredBaseOption(record));
    }
    // Order follows the reference by byte value, so the UTF-8 É sorts after the ASCII Zeta. Of the
    // two ALPHA v1 records, the first listed (b1) is kept. Each option offers the next version,
    // for example REF 3 becomes v4 and Zeta 5 becomes v6.
    EXPECT_EQ(ids, (std::vector<std::string>{"b1", "a3", "c1", "z1"}));
    EXPECT_EQ(options, (std::vector<std::string>{"追加 ALPHA v2", "追加 REF v4", "追加 Zeta v6",
                                                 "追加 \u00c9TUDE v2"}));

    // The largest version's successor is written without overflowing.
    EXPECT_EQ(structuredBaseOption(version("m", "MAX", std::numeric_limits<std::int64_t>::max())),
              "追加 MAX v9223372036854775808");

    // selectedBase() looks up kSelectedBaseID in state.artifacts. It is null when unset, returns
    // a2 even though a2 is not the latest, and is null again for an id that is not listed.
    EXPECT_EQ(state.selectedBase(), nullptr);
    state.form.set(keys::kSelectedBaseID, "a2");
    ASSERT_NE(state.selectedBase(), nullptr);
    EXPECT_EQ(state.selectedBase()->version, 2);
    state.form.set(keys::kSelectedBaseID, "gone");
    EXPECT_EQ(state.selectedBase(), nullptr);
}

TEST(StructuredDiffLogicTest, theFormsAreValidOnlyAsTyped)
{
    struct Case
    {
        std::string name;
        std::string key;
        std::string value;
        bool artifactValid;
        bool reviewValid;
    };
    // Each case changes one field of validForm(). References need at least two characters, counted
    // as characters, so two CJK characters pass. Required text fields fail when empty, and digests
    // must be exactly 64 characters in lower case with no padding. Artifact fields never affect
    // the review form, and review fields never affect the artifact form.
    const std::vector<Case> cases = {
        {"valid", keys::kVersionLabel, "2024", true, true},
        {"one-character reference", keys::kArtifactReference, "R", false, true},
        {"two characters", keys::kArtifactReference, "\u4e2d\u6587", true, true},
        {"one-character source", keys::kSourceReference, "S", false, true},
        {"empty label", keys::kVersionLabel, "", false, true},
        {"empty heading", keys::kHeading, "", false, true},
        {"empty profile", keys::kNormalizationProfile, "", false, true},
        {"63 characters", keys::kEvidenceSHA256, std::string(63, 'a'), false, true},
        {"65 characters", keys::kSourceTextSHA256, std::string(65, 'a'), false, true},
        {"upper case", keys::kSourceSnapshotSHA256, std::string(63, 'a') + "A", false, true},
        {"padded", keys::kNormalizedTextSHA256, " " + std::string(63, 'a'), false, true},
        {"one-character review", keys::kReviewReference, "R", true, false},
        {"upper-case rationale", keys::kRationaleSHA256, std::string(64, 'A'), true, false},
        {"short qualification", keys::kQualificationSHA256, std::string(63, 'a'), true, false},
    };
    // Each case starts again from a fresh validForm(), so only the one changed field differs.
    for (const Case &test : cases) {
        EnterpriseStructuredDiffState state = validForm();
        state.form.set(test.key, test.value);
        EXPECT_EQ(state.artifactInputValid(), test.artifactValid) << test.name;
        EXPECT_EQ(state.reviewInputValid(), test.reviewValid) << test.name;
    }
    // With a base, its reference counts and the field's is ignored.
    EnterpriseStructuredDiffState based = validForm();
    // a1 is listed under REF, and the field reference is only one character. Choosing a1 makes the
    // form pass, because the base's reference is validated in place of the field's. Once a1's own
    // reference is R, the form fails again.
    based.artifacts = {version("a1", "REF", 1)};
    based.form.set(keys::kArtifactReference, "R");
    EXPECT_FALSE(based.artifactInputValid());
    based.form.set(keys::kSelectedBaseID, "a1");
    EXPECT_TRUE(based.artifactInputValid());
    based.artifacts = {version("a1", "R", 1)};
    EXPECT_FALSE(based.artifactInputValid());
    // A chosen base that is not listed is sent neither as a base nor as a new artifact.
    based.form.set(keys::kArtifactReference, "REF");
    // a2 is not in artifacts, so selectedBase() is null and the form is refused, even though the
    // field reference REF would pass for a new artifact.
    based.form.set(keys::kSelectedBaseID, "a2");
    EXPECT_FALSE(based.artifactInputValid());
}

TEST(StructuredDiffLogicTest, controlsFollowPermissionValidityAndWhatIsInFlight)
{
    EnterpriseStructuredDiffState state = validForm();
    // first has no previous version and so has nothing to diff from; second points back to a1.
    const EnterpriseStructuredArtifactRecord first = version("a1", "REF", 1);
    const EnterpriseStructuredArtifactRecord second = version("a2", "REF", 2, "a1");
    const auto fourItems = decodedAs<EnterpriseStructuredDiffRecord>(diff("d1", 4));
    const auto noItems = decodedAs<EnterpriseStructuredDiffRecord>(diff("d0", 0));
    // The bool argument is the write permission; with false, save, diff and review are all off.
    EXPECT_TRUE(state.canSave(true));
    EXPECT_FALSE(state.canSave(false));
    // canDiff needs a previous version on the record, which first lacks.
    EXPECT_FALSE(state.canDiff(true, first));
    EXPECT_TRUE(state.canDiff(true, second));
    EXPECT_FALSE(state.canDiff(false, second));
    EXPECT_TRUE(state.canReview(true, fourItems));
    // A diff with no items cannot be reviewed.
    EXPECT_FALSE(state.canReview(true, noItems));
    EXPECT_FALSE(state.canReview(false, fourItems));
    // loading counts calls in flight. Any non-zero value turns off every write.
    state.loading = 2;
    EXPECT_FALSE(state.canSave(true));
    EXPECT_FALSE(state.canDiff(true, second));
    EXPECT_FALSE(state.canReview(true, fourItems));
    // "尚无结构化版本" only once a load has ended, and not while one runs.
    EXPECT_FALSE(state.showsNoArtifacts());
    state.loaded = true;
    EXPECT_FALSE(state.showsNoArtifacts());
    // Only with loaded set, loading back at 0 and no artifacts does the empty line show.
    state.loading = 0;
    EXPECT_TRUE(state.showsNoArtifacts());
    // The title counts diffs, not artifacts, so two diffs give "· 2".
    state.diffs = {fourItems, noItems};
    EXPECT_EQ(state.title(), "结构化政策 / 手册 / 合同差异 · 2");
}

TEST(StructuredDiffLogicTest, theBodiesCarryTheFormAndTheBase)
{
    EnterpriseStructuredDiffState state = validForm();
    // The page number typed as text becomes the locator's integer page_number.
    state.form.set(keys::kArtifactKind, "contract");
    state.form.set(keys::kPageNumber, "7");
    // Without a base, artifactSave() fills create and leaves next empty.
    const EnterpriseStructuredArtifactSave first = state.artifactSave();
    ASSERT_TRUE(first.create.has_value());
    EXPECT_FALSE(first.next.has_value());
    // The body has seven top-level keys and one node. The node has ordinal 1, a one-element
    // heading_path and semantic_role clause, plus a document_page locator carrying the source
    // reference, source version and page. kNormalizationProfile was never set, yet
    // legal-normalize-v1 is sent.
    EXPECT_EQ(first.create->encode(), json::parse(R"({
        "artifact_reference": "REF", "artifact_kind": "contract", "version_label": "2024",
        "source_snapshot_sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
        "normalization_profile": "legal-normalize-v1",
        "normalization_profile_sha256": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "nodes": [{"node_key": "sec-1", "ordinal": 1, "heading_path": ["1 Scope"], "semantic_role": "clause",
                   "source_text_sha256": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
                   "normalized_text_sha256": "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                   "evidence_sha256": "cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc",
                   "locator": {"kind": "document_page", "source_reference": "SRC-1", "source_version": "s1",
                               "page_number": 7}}]})"));

    // With base a3 chosen, the append takes its reference and kind from the base record (POL-7,
    // playbook), not from the form's REF and contract, and expected_version is the base's version
    // 3.
    state.artifacts = {version("a3", "POL-7", 3, "a2", {{"artifact_kind", "playbook"}})};
    state.form.set(keys::kSelectedBaseID, "a3");
    const EnterpriseStructuredArtifactSave next = state.artifactSave();
    ASSERT_TRUE(next.next.has_value());
    EXPECT_EQ(next.baseID, "a3");
    const json sent = next.next->encode();
    EXPECT_EQ(sent.at("expected_version"), 3);
    EXPECT_EQ(sent.at("artifact_reference"), "POL-7");
    EXPECT_EQ(sent.at("artifact_kind"), "playbook");

    // diffBody pairs a record with its previous version, here a2 to a3, under a fixed algorithm
    // name.
    EXPECT_EQ(EnterpriseStructuredDiffState::diffBody(state.artifacts.front()).encode(),
              json::parse(R"({"from_version_id": "a2", "to_version_id": "a3",
                              "algorithm_version": "legal-structured-diff-v1"})"));

    // A four-item diff yields four assessments in item order. Each carries the item's digest, the
    // form's rationale and evidence digests, and fixed medium/accept candidates.
    // expected_diff_sha256 ties the review to that exact diff.
    const auto reviewed = decodedAs<EnterpriseStructuredDiffRecord>(diff("d1", 4));
    const json review = state.reviewBody(reviewed).encode();
    EXPECT_EQ(review.at("review_reference"), "RV");
    EXPECT_EQ(review.at("review_scope"), "combined");
    EXPECT_EQ(review.at("expected_diff_sha256"), reviewed.diffSHA256);
    EXPECT_EQ(review.at("reviewer_qualification_evidence_sha256"), kDigestA);
    ASSERT_EQ(review.at("assessments").size(), 4u);
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(review.at("assessments")[index], json({{"item_sha256", reviewed.items[index].itemSHA256},
                                                         {"risk_candidate", "medium"},
                                                         {"disposition_candidate", "accept"},
                                                         {"rationale_sha256", kDigestB},
                                                         {"evidence_sha256", kDigestC}}));
    }
}

TEST(StructuredDiffLogicTest, answersPastTheBoundaryAreRefusedAndTheOthersSaySo)
{
    using Error = EnterpriseStructuredDiffUIError;
    // Each message function returns text for an ordinary record. It throws
    // EnterpriseStructuredDiffUIError when a flag claims publication, approval, automatic
    // application, remediation or confirmed legal effect, or when professional_review_required is
    // false.
    EXPECT_EQ(structuredSavedMessage(version("a1", "REF", 1)), "已登记 REF v1；仍待专业复核。");
    EXPECT_THROW(
        (void)structuredSavedMessage(version("a1", "REF", 1, nullptr, {{"artifact_published", true}})),
        Error);
    EXPECT_THROW((void)structuredSavedMessage(
                     version("a1", "REF", 1, nullptr, {{"professional_review_required", false}})),
                 Error);
    EXPECT_EQ(structuredDiffMessage(decodedAs<EnterpriseStructuredDiffRecord>(diff("d", 3))),
              "已生成 3 项确定性差异；未自动应用。");
    EXPECT_THROW((void)structuredDiffMessage(decodedAs<EnterpriseStructuredDiffRecord>(
                     diff("d", 3, {{"auto_apply_performed", true}}))),
                 Error);
    json review = brannoway::testing::privacydifffixtures::kReview;
    EXPECT_EQ(structuredReviewMessage(decodedAs<brannoway::EnterpriseStructuredReviewRecord>(review)),
              "候选复核已覆盖全部差异项；外部专业复核仍未完成。");
    review["remediation_completed"] = true;
    EXPECT_THROW(
        (void)structuredReviewMessage(decodedAs<brannoway::EnterpriseStructuredReviewRecord>(review)), Error);
    json receipt = brannoway::testing::privacydifffixtures::kDiffReceipt;
    // update() overwrites the three counts, which the message prints in the order versions, diffs,
    // review versions.
    receipt.update({{"artifact_version_count", 5}, {"diff_count", 2}, {"review_version_count", 1}});
    EXPECT_EQ(structuredReceiptMessage(decodedAs<brannoway::EnterpriseStructuredDiffExportReceipt>(receipt)),
              "已生成元数据回执：5 版本 / 2 差异 / 1 复核版本。");
    receipt["legal_effect_confirmed"] = true;
    EXPECT_THROW(
        (void)structuredReceiptMessage(decodedAs<brannoway::EnterpriseStructuredDiffExportReceipt>(receipt)),
        Error);
    // This description is the text the view test expects on its error line for every refused
    // answer.
    EXPECT_EQ(Error().description(), "服务端返回越过专业复核或法律效力边界，已拒绝展示为完成状态。");

    // refuseUnsafeLists checks both lists. It throws when any diff or any artifact carries such a
    // flag, even if the other list is empty.
    EXPECT_NO_THROW(refuseUnsafeLists({version("a1", "REF", 1)},
                                      {decodedAs<EnterpriseStructuredDiffRecord>(diff("d", 1))}));
    EXPECT_THROW(
        refuseUnsafeLists({version("a1", "REF", 1)}, {decodedAs<EnterpriseStructuredDiffRecord>(
                                                         diff("d", 1, {{"legal_effect_confirmed", true}}))}),
        Error);
    EXPECT_THROW(refuseUnsafeLists({version("a1", "REF", 1, nullptr, {{"artifact_approved", true}})}, {}),
                 Error);
}

TEST(StructuredDiffLogicTest, rowsShowTheirRecords)
{
    const EnterpriseStructuredArtifactRecord record = version("a2", "POL-7", 2, "a1");
    // The title joins reference, kind and version. The facts line shows the version label, the
    // node count and the first 12 characters of the manifest digest followed by an ellipsis.
    EXPECT_EQ(structuredArtifactTitle(record), "POL-7 · policy · v2");
    EXPECT_EQ(structuredArtifactFacts(record), "2024 revision · 1 节点 · manifest 777777777777…");
    const auto shown = decodedAs<EnterpriseStructuredDiffRecord>(diff("d", 2));
    // The diff title uses a 12-character digest prefix, while an item line shows the change kind,
    // the node key and a 10-character prefix.
    EXPECT_EQ(structuredDiffTitle(shown), "差异 eeeeeeeeeeee… · 2 项");
    EXPECT_EQ(structuredDiffItemLine(shown.items[1]), "modified · sec-2 · dddddddddd…");
}

TEST(PrivilegeCustodyPanelTest, theControlsTheMatterLineAndTheMessageColour)
{
    namespace fixtures = brannoway::testing::privilegecustody;
    EnterprisePrivilegeCustodyPanelState state;
    // A fresh state allows picking a case and nothing else, and it has no matter line.
    EXPECT_TRUE(state.canPickCase());
    EXPECT_FALSE(state.canCreateMatter());
    EXPECT_FALSE(state.canUseMatter());
    EXPECT_EQ(state.matterLine(), std::nullopt);
    state.selectedCaseID = "case-1";
    EXPECT_TRUE(state.canCreateMatter());
    // isWorking locks both creation and the case picker.
    state.isWorking = true;
    EXPECT_FALSE(state.canCreateMatter());
    EXPECT_FALSE(state.canPickCase());
    state.isWorking = false;
    // Once a matter is held, picking and creating stay off even when not working, and the matter
    // actions become available.
    state.matter = brannoway::EnterprisePrivilegeCustodyMatter::decode(fixtures::kMatter);
    EXPECT_FALSE(state.canPickCase());
    EXPECT_FALSE(state.canCreateMatter());
    EXPECT_TRUE(state.canUseMatter());
    const auto entry = brannoway::EnterprisePrivilegeCustodyEntry::decode(fixtures::kEntry);
    // matterLine counts every entry while listedEntries caps at 20: 35 gives 20 and 3 gives 3.
    state.entries.assign(35, entry);
    EXPECT_EQ(state.matterLine(), "事项状态：candidate_open · 候选条目 35 项");
    EXPECT_EQ(state.listedEntries(), 20u);
    state.entries.resize(3);
    EXPECT_EQ(state.listedEntries(), 3u);

    // No message and the matter-obtained line both count as non-errors.
    EXPECT_FALSE(state.messageIsError());
    state.message = kCustodyMatterObtained;
    EXPECT_FALSE(state.messageIsError());
    // custodyFailureLine turns the exception into a line with the error prefix, which the view
    // test also checks, and the state then reports it as an error.
    state.message =
        custodyFailureLine(std::make_exception_ptr(brannoway::EnterpriseAPIError::invalidResponse()));
    EXPECT_EQ(*state.message, "错误：服务端返回了无法识别的数据。");
    EXPECT_TRUE(state.messageIsError());
    EXPECT_EQ(custodyExportLine(brannoway::EnterprisePrivilegeCustodyExport::decode(fixtures::kExport)),
              "元数据导出回执已创建，共 1 项；不可变审计事件已追加。");
}

} // namespace calderwick::f07difftest
