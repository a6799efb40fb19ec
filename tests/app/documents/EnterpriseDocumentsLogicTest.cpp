/*
 * Unit-tests the pure helpers behind the documents screen: reading amounts, joining finding types,
 * checking reason length for DLP exceptions and decisions, choosing review buttons, building row
 * texts, applying a case choice to form state and enabling result buttons. Most tests run a table
 * of inputs through a single helper and print the row's text or name when a check fails.
 */
#include "Calderwick/documents/EnterpriseDocumentsLogic.h"

#include "Brannoway/errors/EnterpriseAPIError.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace calderwick {
namespace {

using brannoway::EnterpriseDLPException;
using brannoway::EnterpriseDLPExit;

// documentAmount must read the whole text as one plain number in C-locale form, or return nullopt.
TEST(EnterpriseDocumentsLogic, AmountReadsOneWholeNumberWhateverTheLocale)
{
    // A locale whose decimal separator is a comma must not change what is read.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
            break;
    struct Row
    {
        const char *text;
        std::optional<double> expected;
    };
    // Exponents and a leading plus sign are accepted. Padding, group commas, comma decimals,
    // currency marks, an unfinished exponent, a doubled sign and full-width digits are all
    // refused.
    const Row rows[] = {
        {"12.5", 12.5},
        {"-3", -3.0},
        {"1e3", 1000.0},
        {"+4", 4.0},
        {"0.5", 0.5},
        {"", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"1,000", std::nullopt},
        {"12,5", std::nullopt},
        {"12元", std::nullopt},
        {"¥12", std::nullopt},
        {"1e", std::nullopt},
        {"--1", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(documentAmount(row.text), row.expected) << '"' << row.text << '"';
    // The locale is restored before the non-finite cases, which do not depend on it.
    std::setlocale(LC_NUMERIC, numeric.c_str());

    // What reads as a number but is not finite is passed on, for the body's rule to refuse.
    EXPECT_TRUE(std::isnan(documentAmount("nan").value_or(0)));
    EXPECT_TRUE(std::isinf(documentAmount("1e999").value_or(0)));
    // A string of length 3 with an embedded NUL is refused, so the helper reads the full
    // std::string and not just its C-string prefix.
    EXPECT_EQ(documentAmount(std::string("1\0"
                                         "2",
                                         3)),
              std::nullopt);
}

TEST(EnterpriseDocumentsLogic, FindingSummaryJoinsTheTypesOrNamesNone)
{
    // An empty list gives a fixed fallback label; otherwise the types are joined in their given
    // order with the Chinese enumeration comma.
    EXPECT_EQ(documentFindingSummary({}), "未分类直接标识");
    EXPECT_EQ(documentFindingSummary({"A"}), "A");
    EXPECT_EQ(documentFindingSummary({"A", "B"}), "A、B");
    EXPECT_EQ(documentFindingSummary({"身份证号", "手机号", "A"}), "身份证号、手机号、A");
}

TEST(EnterpriseDocumentsLogic, SheetSubmitsEightToFiveHundredCharactersAfterTrimming)
{
    struct Row
    {
        std::string reason;
        bool isWorking;
        bool enabled;
    };
    // The reason is trimmed before counting: 7 characters is refused, 8 through 500 is allowed,
    // 501 is refused, and any row marked as working is refused.
    const Row rows[] = {
        {"1234567", false, false},
        {"12345678", false, true},
        {" \n1234567 \t", false, false},
        {"  12345678\n", false, true},
        {std::string(500, 'x'), false, true},
        {std::string(501, 'x'), false, false},
        // Characters, not bytes or scalars: eight Chinese characters, eight accented letters.
        {"需要提交法院证据", false, true},
        {"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", false, false},
        {"12345678", true, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(documentExceptionCanSubmit(row.reason, row.isWorking), row.enabled)
            << '"' << row.reason << '"';
    // documentExceptionReason returns the trimmed text that passes the same length rule.
    EXPECT_EQ(documentExceptionReason("  需要提交法院证据 \n"),
              std::optional<std::string>("需要提交法院证据"));
}

TEST(EnterpriseDocumentsLogic, DecisionReasonIsTrimmedAndBounded)
{
    EXPECT_EQ(checkedDLPDecisionReason("\n 拒绝：缺少业务必要性 "), "拒绝：缺少业务必要性");
    EXPECT_EQ(checkedDLPDecisionReason(std::string(500, 'x')), std::string(500, 'x'));
    // Each of these reasons falls outside 8 to 500 characters after trimming, so the call must
    // throw. ADD_FAILURE catches a call that returns instead.
    for (const std::string &typed :
         {std::string("1234567"), std::string("  1234567 "), std::string(501, 'x')}) {
        try {
            (void)checkedDLPDecisionReason(typed);
            ADD_FAILURE() << typed;
        } catch (const brannoway::EnterpriseAPIError &error) {
            EXPECT_EQ(error.description(), "决定理由至少 8 个字且不超过 500 个字");
        }
    }
}

TEST(EnterpriseDocumentsLogic, RowButtonsFollowTheRequester)
{
    EnterpriseDLPException request;
    brannoway::EnterpriseProfile me;
    me.id = "user_1";
    brannoway::EnterpriseProfile other;
    other.id = "user_2";
    brannoway::EnterpriseProfile composed;
    composed.id = "cafe\u0301";
    struct Row
    {
        const char *name;
        std::string requester;
        std::optional<brannoway::EnterpriseProfile> profile;
        DLPReviewButtons expected;
    };
    // The buttons depend on whether the requester matches the profile id. Composed and decomposed
    // forms of the same text count as a match, a difference in case does not, and with no profile
    // the approve and reject buttons are shown.
    const Row rows[] = {
        {"own request", "user_1", me, DLPReviewButtons::RevokeOnly},
        {"someone else's", "user_1", other, DLPReviewButtons::ApproveAndReject},
        {"no profile yet", "user_1", std::nullopt, DLPReviewButtons::ApproveAndReject},
        {"same text, other form", "caf\u00e9", composed, DLPReviewButtons::RevokeOnly},
        {"case differs", "USER_1", me, DLPReviewButtons::ApproveAndReject},
    };
    for (const Row &row : rows) {
        request.requestedByActorID = row.requester;
        EXPECT_EQ(dlpReviewButtons(request, row.profile), row.expected) << row.name;
    }
}

TEST(EnterpriseDocumentsLogic, RowTextsNameTheExitRequesterAndExpiry)
{
    const std::pair<EnterpriseDLPExit, const char *> exits[] = {
        {EnterpriseDLPExit::OfficeDelivery, "办公外发"},
        {EnterpriseDLPExit::DocumentDownload, "文书下载"},
        {EnterpriseDLPExit::EvidenceTextAccess, "证据读取/下载"},
        {EnterpriseDLPExit::CaseFileDownload, "案件文件下载"},
    };
    for (const auto &[exit, label] : exits)
        EXPECT_EQ(dlpExitLabel(exit), QString::fromUtf8(label));

    // The requester id is put into the line unchanged, markup characters included.
    EnterpriseDLPException request;
    request.requestedByActorID = "<b>alice</b>";
    request.revision = 12;
    request.expiresAt = "2026-03-02T08:00:00.000+08:00";
    EXPECT_EQ(dlpRequesterLine(request), QStringLiteral("申请人：<b>alice</b> · revision 12"));
    EXPECT_EQ(dlpExpiryLine(request), QStringLiteral("到期：2026-03-02T08:00:00.000+08:00"));
}

TEST(EnterpriseDocumentsLogic, ChoosingACaseFillsTheTextsAndResetsTheChoice)
{
    brannoway::EnterpriseCase filled;
    filled.id = "c1";
    filled.description = "事实";
    filled.lawsuitRequest = "请求";
    brannoway::EnterpriseCase bare;
    bare.id = "c2";
    const std::vector<brannoway::EnterpriseCase> cases{filled, bare};

    EnterpriseDocumentsState state;
    state.options = brannoway::DocumentOptions{};
    state.stage = "filing";
    state.documentType = "complaint";
    state.lawsuitRequest = "typed";
    state.amount = "12";
    state.notes = "note";
    state.document = brannoway::GeneratedDocument{};
    // Choosing a case copies its request and facts into the form, clears stage, document type and
    // generated document, and keeps amount, notes and the earlier options.
    EXPECT_TRUE(chooseDocumentCase(state, cases, "c1"));
    EXPECT_EQ(state.lawsuitRequest, "请求");
    EXPECT_EQ(state.factsReasons, "事实");
    EXPECT_TRUE(state.stage.empty() && state.documentType.empty() && !state.document);
    EXPECT_EQ(state.amount, "12");
    EXPECT_EQ(state.notes, "note");
    EXPECT_TRUE(state.options.has_value()) << "the earlier options stay until the answer";

    // A case with no texts blanks both fields instead of keeping the old ones.
    EXPECT_TRUE(chooseDocumentCase(state, cases, "c2"));
    EXPECT_TRUE(state.lawsuitRequest.empty() && state.factsReasons.empty());

    state.stage = "filing";
    // An empty id returns false, drops the options and leaves the stage alone.
    EXPECT_FALSE(chooseDocumentCase(state, cases, ""));
    EXPECT_FALSE(state.options.has_value());
    EXPECT_EQ(state.stage, "filing");
    // An empty id gives a dash, and a case with no role set gives the unset label.
    EXPECT_EQ(documentEnterpriseRole(cases, ""), QStringLiteral("-"));
    EXPECT_EQ(documentEnterpriseRole(cases, "c2"), QStringLiteral("未设置"));
}

} // namespace
} // namespace calderwick

namespace calderwick {
namespace {

TEST(EnterpriseDocumentsLogic, ResultButtonsNeedAResolvedIdentifierAndNoWork)
{
    brannoway::GeneratedDocument generated;
    generated.id = " d1 ";
    brannoway::GeneratedDocument byDocumentID;
    byDocumentID.id = " ";
    byDocumentID.documentID = "d2";
    brannoway::GeneratedDocument unresolved;
    unresolved.id = " ";
    unresolved.documentID = "\n";
    brannoway::GeneratedDocument read = generated;
    read.content = "正文";
    brannoway::GeneratedDocument emptyText = generated;
    emptyText.content = "";
    struct Row
    {
        const char *name;
        brannoway::GeneratedDocument document;
        bool isWorking;
        DocumentResultButtons expected;
    };
    // The identifier is trimmed and falls back to documentID when id is blank, or nullopt when
    // both are blank. The first flag needs content that is not empty, the second turns off while
    // working, and the third also needs a resolved identifier.
    const Row rows[] = {
        {"generated", generated, false, {false, true, true, "d1"}},
        {"identified by document_id", byDocumentID, false, {false, true, true, "d2"}},
        {"no resolved identifier", unresolved, false, {false, true, false, std::nullopt}},
        {"while working", generated, true, {false, false, false, "d1"}},
        {"text read", read, false, {true, true, true, "d1"}},
        {"empty text", emptyText, false, {false, true, true, "d1"}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(documentResultButtons(row.document, row.isWorking), row.expected) << row.name;
}

} // namespace
} // namespace calderwick
