/*
 * Unit tests, on GoogleTest without a running store, for the diligence submission helpers. They
 * check what each case of EnterpriseEntityDiligenceSheet shows, how authorization and snapshot
 * pickers are filled and prefilled, the text helpers split and nilIfEmpty, and the conversion of
 * an ownership percent to basis points, also under a decimal-comma locale. makeDiligenceCommand is
 * driven with a sheet case, a form and a fixed instant; tests read the typed body out of the
 * returned variant, or get the refusal text through refusal.
 */
#include "Calderwick/diligence/EnterpriseEntityDiligenceSubmission.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace calderwick {
namespace {

using brannoway::EnterpriseDate;
using SubmissionSheet = EnterpriseEntityDiligenceSheet;
using Form = EnterpriseEntityDiligenceForm;
using Strings = std::vector<std::string>;

// Sixty-four identical hex characters, the length of a hex SHA-256 digest; every digest field
// below uses it, and the bodies built from it are accepted.
const std::string kSubmissionDigest(64, 'a');

/// 2025-01-01T00:00:00Z.
EnterpriseDate newYear()
{
    using namespace std::chrono;
    return sys_days{year{2025} / January / 1};
}

// The purpose text is the prefix followed by the id, which is exactly the option label the picker
// test expects; valid decides whether the picker offers the record.
brannoway::EnterpriseEntityDiligenceAuthorization submissionAuthorization(std::string id, bool valid,
                                                                          std::int64_t version = 1)
{
    brannoway::EnterpriseEntityDiligenceAuthorization record;
    record.id = std::move(id);
    record.purposeDescription = "用途 " + record.id;
    record.isCurrentlyValid = valid;
    record.version = version;
    return record;
}

brannoway::EnterpriseEntityDiligenceSnapshot snapshot(std::string id, std::string publisher,
                                                      std::string category)
{
    brannoway::EnterpriseEntityDiligenceSnapshot record;
    record.id = std::move(id);
    record.sourcePublisher = std::move(publisher);
    record.category = std::move(category);
    return record;
}

/// The error text a body refused with, or none when it was made.
std::optional<std::string> refusal(const SubmissionSheet &sheet, const Form &form)
{
    // Only the contract error is caught; any other exception propagates and fails the test.
    try {
        (void)makeDiligenceCommand(sheet, form, newYear());
    } catch (const brannoway::EnterpriseEntityDiligenceContractError &error) {
        return error.description();
    }
    return std::nullopt;
}

// Every relationship field the test needs is filled and confirmed, so a refusal can come only from
// the percent.
Form relationshipForm(std::string percent)
{
    Form form;
    form.authorizationID = "authorization-1";
    form.snapshotID = "snapshot-1";
    form.relatedName = "关联方";
    form.relatedSubjectID = "subject-2";
    form.ownershipPercent = std::move(percent);
    form.confirm = true;
    return form;
}

TEST(EnterpriseEntityDiligenceSheet, SevenCasesNameTitleAndConfirmEachPresentation)
{
    brannoway::EnterpriseEntityDiligenceCorrection correction;
    correction.id = "correction-1";
    struct Row
    {
        SubmissionSheet sheet;
        std::string id;
        const char *title;
        const char *confirmation;
    };
    // ids join the case name with the record's id, and for a resolution also the decision, as in
    // resolve-accept-correction-1.
    const std::vector<Row> rows{
        {{SubmissionSheet::CreateSubject{}}, "subject", "创建主体", "确认仅创建人工记录，不触发外部查询"},
        {{SubmissionSheet::CreateAuthorization{}},
         "authorization",
         "登记查询授权",
         "确认授权范围与数据最小化"},
        {{SubmissionSheet::RevokeAuthorization{submissionAuthorization("authorization-7", true)}},
         "revoke-authorization-7",
         "撤销查询授权",
         "确认撤销不产生外部供应商副作用"},
        {{SubmissionSheet::CreateSnapshot{}}, "snapshot", "录入来源快照", "确认仅导入已取得的受控文档"},
        {{SubmissionSheet::CreateRelationship{}}, "relationship", "记录主体关系", "确认该关系不是系统推断"},
        {{SubmissionSheet::CreateCorrection{}}, "correction", "提交更正申请", "确认保留原快照，不静默覆盖"},
        {{SubmissionSheet::ResolveCorrection{correction, "accept"}},
         "resolve-accept-correction-1",
         "接受更正",
         "确认历史快照继续保留"},
        {{SubmissionSheet::ResolveCorrection{correction, "reject"}},
         "resolve-reject-correction-1",
         "驳回更正",
         "确认历史快照继续保留"},
        // Anything but "accept" reads as a rejection, and is passed on as given.
        {{SubmissionSheet::ResolveCorrection{correction, "Accept"}},
         "resolve-Accept-correction-1",
         "驳回更正",
         "确认历史快照继续保留"},
    };
    // SCOPED_TRACE tags each failure with the row's id.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.sheet.id(), row.id);
        EXPECT_EQ(row.sheet.title(), QString::fromUtf8(row.title));
        EXPECT_EQ(row.sheet.confirmationText(), QString::fromUtf8(row.confirmation));
    }
}

TEST(EnterpriseEntityDiligenceSubmission, PickersOfferValidAuthorizationsAndEverySnapshotAndPrefillTheFirst)
{
    const std::vector authorizations{submissionAuthorization("a-0", false),
                                     submissionAuthorization("a-1", true),
                                     submissionAuthorization("a-2", true)};
    const std::vector snapshots{snapshot("s-1", "市场监管部门", "registration"),
                                snapshot("s-2", "法院", "litigation_publication")};
    // a-0 is not currently valid and is left out; each option is label then value, the label being
    // the purpose text.
    EXPECT_EQ(diligenceAuthorizationOptions(authorizations),
              (std::vector<EnterpriseDiligenceOption>{{QStringLiteral("用途 a-1"), QStringLiteral("a-1")},
                                                      {QStringLiteral("用途 a-2"), QStringLiteral("a-2")}}));
    // Every snapshot is offered, labelled with publisher, a middle dot, then category.
    EXPECT_EQ(diligenceSnapshotOptions(snapshots),
              (std::vector<EnterpriseDiligenceOption>{
                  {QStringLiteral("市场监管部门 · registration"), QStringLiteral("s-1")},
                  {QStringLiteral("法院 · litigation_publication"), QStringLiteral("s-2")}}));

    Form form;
    // Prefill picks the first valid authorization, a-1, skipping the invalid a-0, and the first
    // snapshot.
    prefillDiligenceForm(form, authorizations, snapshots);
    EXPECT_EQ(form.authorizationID, "a-1");
    EXPECT_EQ(form.snapshotID, "s-1");
    // With no valid authorization and no snapshot both ids are emptied, overwriting a-1 and s-1
    // from the first prefill.
    prefillDiligenceForm(form, {submissionAuthorization("a-0", false)}, {});
    EXPECT_EQ(form.authorizationID, "");
    EXPECT_EQ(form.snapshotID, "");
}

TEST(EnterpriseEntityDiligenceSubmission, SplitAndNilIfEmpty)
{
    // Splitting is on ASCII commas only: each piece is trimmed, including a newline and the
    // ideographic space, empty pieces are dropped, duplicates are kept, and a fullwidth comma
    // stays inside its piece.
    const struct
    {
        std::string text;
        Strings pieces;
    } splits[] = {
        {"registration, ownership ,,control", {"registration", "ownership", "control"}},
        {", ,", {}},
        {"  ", {}},
        {"", {}},
        {"甲公司，乙公司", {"甲公司，乙公司"}},
        {"甲公司,乙公司", {"甲公司", "乙公司"}},
        {"a,\u3000a\n,a", {"a", "a", "a"}},
    };
    for (const auto &row : splits)
        EXPECT_EQ(split(row.text), row.pieces) << row.text;

    // nilIfEmpty trims surrounding whitespace, gives nullopt when nothing is left and keeps inner
    // spaces, as in "a b".
    const struct
    {
        std::string text;
        std::optional<std::string> value;
    } optionals[] = {
        {"", std::nullopt}, {"  ", std::nullopt}, {"\n\t", std::nullopt}, {" id ", "id"}, {"a b", "a b"}};
    for (const auto &row : optionals)
        EXPECT_EQ(nilIfEmpty(row.text), row.value) << row.text;
}

/// Conversions that must not depend on the desktop's locale.
void expectBasisPoints()
{
    // The percent is multiplied by 100 with halves rounded away from zero: 0.125 gives 12.5 and so
    // 13, -0.125 gives -13, 33.333 gives 3333. A sign or exponent is read, 150 gives 15000 with no
    // upper bound here, and the whole text must be the number, so a percent sign, surrounding
    // spaces, a decimal comma or an embedded NUL give nullopt.
    const struct
    {
        std::string text;
        std::optional<std::int64_t> basisPoints;
    } rows[] = {
        {"50", 5000},
        {"12.5", 1250},
        {"33.333", 3333},
        {"0.125", 13},
        {"-0.125", -13},
        {"100", 10000},
        {"+5", 500},
        {"1e2", 10000},
        {"150", 15000},
        {"50%", std::nullopt},
        {" 50", std::nullopt},
        {"50 ", std::nullopt},
        {"12,5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {std::string("5\0"
                     "0",
                     3),
         std::nullopt},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ownershipBasisPoints(row.text), row.basisPoints) << row.text;

    // makeDiligenceCommand refuses these with kOwnershipNotConvertibleMessage: NaN, infinities,
    // 1e30, and 92233720368547758.08, which times 100 is 9223372036854775808, one past the largest
    // int64.
    for (const std::string text : {"nan", "inf", "-inf", "1e30", "92233720368547758.08"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(refusal({SubmissionSheet::CreateRelationship{}}, relationshipForm(text)),
                  kOwnershipNotConvertibleMessage.toStdString());
    }
}

TEST(EnterpriseEntityDiligenceSubmission, OwnershipPercentInBasisPoints)
{
    expectBasisPoints();
}

TEST(EnterpriseEntityDiligenceSubmission, OwnershipPercentIgnoresADecimalCommaLocale)
{
    // The machine may have no decimal-comma locale installed: build one for this test.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("diligence-locale-" + std::to_string(getpid()));
    // The locale is built into a temporary directory named with the pid, so parallel runs do not
    // share it.
    std::filesystem::create_directories(root);
    const std::string build =
        "localedef -i de_DE -f UTF-8 " + (root / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    // The test is skipped only when localedef fails and no locale from an earlier build exists
    // there.
    if (std::system(build.c_str()) != 0 && !std::filesystem::exists(root / "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale can be built here";
    // Keeps the caller's LOCPATH, or its absence, so it can be restored at the end.
    const char *oldPath = std::getenv("LOCPATH");
    const std::optional<std::string> kept = oldPath ? std::optional<std::string>(oldPath) : std::nullopt;
    // glibc looks up locales under LOCPATH, so the setlocale call below finds the one just built.
    setenv("LOCPATH", root.c_str(), 1);
    // The string setlocale returns may be overwritten by the next call, so it is copied before
    // switching.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // Proves the C locale now uses a comma as decimal point, so the table really runs under it.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    // Qt's default locale is switched too, so conversions that go through QLocale are covered.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    expectBasisPoints();

    // Restores Qt's locale, the C locale and LOCPATH, then deletes the built locale.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
    if (kept)
        setenv("LOCPATH", kept->c_str(), 1);
    else
        unsetenv("LOCPATH");
    std::filesystem::remove_all(root);
}

TEST(EnterpriseEntityDiligenceSubmission, StampsComeFromOneInstantInWholeSeconds)
{
    Form form;
    form.purposeDescription = "签约前核验交易对手";
    form.evidenceSHA = kSubmissionDigest;
    form.confirm = true;
    // The extra 999 ms are dropped: every stamp is in whole seconds and all derive from this one
    // instant.
    const auto made = makeDiligenceCommand({SubmissionSheet::CreateAuthorization{}}, form,
                                           newYear() + std::chrono::milliseconds(999));
    const auto &authorizationBody = std::get<brannoway::EnterpriseEntityAuthorizationCreate>(made);
    EXPECT_EQ(authorizationBody.validFrom(), "2025-01-01T00:00:00Z");
    // Expiry falls 30 days after the instant and retention one year after it, both at the
    // instant's midnight.
    EXPECT_EQ(authorizationBody.expiresAt(), "2025-01-31T00:00:00Z");
    EXPECT_EQ(authorizationBody.retentionUntil(), "2026-01-01T00:00:00Z");
    // The default categories, split, kept unique and sorted by the body.
    EXPECT_EQ(authorizationBody.allowedCategories(), (Strings{"control", "ownership", "registration"}));
    // Values the form did not set: the purpose code and the notice state.
    EXPECT_EQ(authorizationBody.lawfulPurpose(), "counterparty_due_diligence");
    EXPECT_EQ(authorizationBody.dataSubjectNoticeState(), "not_applicable");

    form.authorizationID = "authorization-1";
    form.sourcePublisher = "市场监管部门";
    // The chained assignment gives all three digests the same value.
    form.referenceSHA = form.receiptSHA = form.payloadSHA = kSubmissionDigest;
    form.provenanceNote = "从官方登记系统下载的 PDF";
    const auto snapshotBody = std::get<brannoway::EnterpriseEntitySnapshotCreate>(
        makeDiligenceCommand({SubmissionSheet::CreateSnapshot{}}, form, newYear()));
    EXPECT_EQ(snapshotBody.capturedAt(), "2025-01-01T00:00:00Z");
    // No effective time is sent; expiry falls 90 days after the capture instant.
    EXPECT_EQ(snapshotBody.effectiveAt(), std::nullopt);
    EXPECT_EQ(snapshotBody.expiresAt(), "2025-04-01T00:00:00Z");
}

TEST(EnterpriseEntityDiligenceSubmission, BodiesTakeTheFormAndTheRecordOfTheCase)
{
    Form form = relationshipForm("");
    // Padding around the related subject id is trimmed, and the blank reference digest becomes
    // nullopt.
    form.relatedSubjectID = " subject-2 ";
    form.relatedReferenceSHA = "  ";
    auto relationship = std::get<brannoway::EnterpriseEntityRelationshipCreate>(
        makeDiligenceCommand({SubmissionSheet::CreateRelationship{}}, form, newYear()));
    EXPECT_EQ(relationship.relatedSubjectID(), std::optional<std::string>("subject-2"));
    EXPECT_EQ(relationship.relatedPartyReferenceSHA256(), std::nullopt);
    // The empty percent gives no basis points rather than a refusal.
    EXPECT_EQ(relationship.ownershipBasisPoints(), std::nullopt);
    EXPECT_EQ(relationship.relationshipType(), "affiliate");
    EXPECT_EQ(relationship.validFrom(), std::nullopt);
    EXPECT_EQ(relationship.validUntil(), std::nullopt);

    form.statement = "项目终止";
    form.evidenceSHA = kSubmissionDigest;
    // The revoke body takes its expected version, 3, from the record in the case and its reason
    // from the form's statement.
    const auto revoke = std::get<brannoway::EnterpriseEntityAuthorizationRevoke>(makeDiligenceCommand(
        {SubmissionSheet::RevokeAuthorization{submissionAuthorization("authorization-1", true, 3)}}, form,
        newYear()));
    EXPECT_EQ(revoke.expectedVersion(), 3);
    EXPECT_EQ(revoke.revocationReason(), "项目终止");

    brannoway::EnterpriseEntityDiligenceCorrection correction;
    correction.id = "correction-1";
    correction.version = 4;
    form.resolutionNote = "已核实";
    form.replacementSnapshotID = " ";
    // Decision and version 4 come from the case and its correction; the blank replacement snapshot
    // id is sent as none.
    const auto resolve = std::get<brannoway::EnterpriseEntityCorrectionResolve>(
        makeDiligenceCommand({SubmissionSheet::ResolveCorrection{correction, "reject"}}, form, newYear()));
    EXPECT_EQ(resolve.expectedVersion(), 4);
    EXPECT_EQ(resolve.decision(), "reject");
    EXPECT_EQ(resolve.replacementSnapshotID(), std::nullopt);

    // The subject form's presets, with the confirmation off: the initialiser's own text.
    Form subject;
    subject.legalName = "上海示例供应链有限公司";
    subject.identifierSHA = kSubmissionDigest;
    subject.identifierMasked = "9131****";
    subject.aliases = "示例供应链，示例";
    // Without confirmation the subject body is refused; only a non-empty text is checked, since it
    // is the initialiser's own.
    const std::optional<std::string> refused = refusal({SubmissionSheet::CreateSubject{}}, subject);
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->empty());
    subject.confirm = true;
    const auto created = std::get<brannoway::EnterpriseEntitySubjectCreate>(
        makeDiligenceCommand({SubmissionSheet::CreateSubject{}}, subject, newYear()));
    // Entity type and jurisdiction come from the form's presets, since the test never set them.
    EXPECT_EQ(created.entityType(), "company");
    EXPECT_EQ(created.jurisdictionCode(), "CN");
    // The aliases contain only a fullwidth comma, which split does not break on, so they arrive as
    // one alias.
    EXPECT_EQ(created.aliases(), Strings{"示例供应链，示例"});
}

} // namespace
} // namespace calderwick
