/*
 * Unit tests for the evidence helpers: the subtitle and size text, the upload name and type
 * defaults, the one-time-code and exception-reason checks, how an access failure updates a row's
 * side, the visual DLP panel's status line and buttons, the preview and save-name rules, and the
 * copy that puts a downloaded file in place. Most tests are tables of rows. Each row goes through
 * one helper and is compared with the expected text, and the row's name is streamed into any
 * failure message. Checks that throw run through outcomeOf, which turns a return value or a thrown
 * API error into one string that can be compared. The copy tests use a fixture that makes a fresh
 * temporary folder for each test.
 */
#include "Calderwick/evidence/EnterpriseEvidenceLogic.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseTransportError.h"
#include "Brannoway/support/Cancellation.h"
#include "Calderwick/evidence/EnterpriseDownloadSaving.h"
#include "Calderwick/kit/EnterpriseByteCount.h"
#include "tests/support/EvidenceAccessAnswers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace calderwick {
namespace {

using brannoway::EnterpriseAPIError;
using brannoway::EnterpriseEvidence;
using brannoway::EnterpriseVisualDLPRequest;
using EvidenceLogicPermission = brannoway::EnterpriseVisualDLPPermission;
using nlohmann::json;
namespace stand_in = brannoway::testing;

// A fixed clock handed to the visual DLP helpers, so the expiry checks don't depend on when the
// tests run; the expired-approval row's expiry lies just before it.
const brannoway::EnterpriseDate kNow = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1};

// Builds an item with id "e1" and only the three fields the subtitle reads. Passing std::nullopt
// leaves a field absent, which the subtitle treats differently from an empty string.
EnterpriseEvidence evidenceWith(std::optional<std::string> type, std::optional<std::string> caseName,
                                std::optional<std::int64_t> size)
{
    EnterpriseEvidence item;
    item.id = "e1";
    item.evidenceType = std::move(type);
    item.caseName = std::move(caseName);
    item.fileSize = size;
    return item;
}

/// The text the check fails with, or what it returned.
template <typename Check> std::string outcomeOf(Check &&check)
{
    // Only EnterpriseAPIError is caught, so any other exception escapes and fails the test. A
    // server failure becomes "status:message", for example "422:..." for a refused code. An API
    // error without a server failure gives its description.
    try {
        return "ok:" + check();
    } catch (const EnterpriseAPIError &error) {
        const EnterpriseAPIError::ServerFailure *failure = error.serverFailure();
        return failure ? std::to_string(failure->status) + ":" + failure->message : error.description();
    }
}

TEST(EnterpriseEvidenceLogic, RowSubtitleLeavesOutAbsentPartsAndKeepsEmptyOnes)
{
    struct Row
    {
        const char *name;
        EnterpriseEvidence item;
        const char *expected;
    };
    // Parts are joined with " · " in type, case, size order. A nullopt part is dropped along with
    // its separator, but an empty string still takes its slot, which is why the third row starts
    // with " · ".
    const std::vector<Row> rows{
        {"all three", evidenceWith("合同", "买卖合同纠纷", 1'234'567), "合同 · 买卖合同纠纷 · 1.2 MB"},
        {"absent case left out", evidenceWith("图片", std::nullopt, 532), "图片 · 532 字节"},
        {"empty type keeps its place", evidenceWith("", "租赁纠纷", std::nullopt), " · 租赁纠纷"},
        {"a size alone", evidenceWith(std::nullopt, std::nullopt, 12'000), "12 KB"},
        {"none", evidenceWith(std::nullopt, std::nullopt, std::nullopt), ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(evidenceRowSubtitle(row.item).toStdString(), row.expected) << row.name;
    // An item with only an id falls back to a fixed placeholder title.
    EXPECT_EQ(EnterpriseEvidence{"e9"}.title(), "未命名证据");
}

TEST(EnterpriseEvidenceLogic, SizesUseDecimalUnits)
{
    // Units are powers of 1,000, not 1,024, so 52,428,800 bytes shows as 52.4 MB rather than 50
    // MB. Below 1,000 the count is in bytes, except zero, which reads "0 KB". 1,499 rounds down to
    // "1 KB", 999,600 rounds past 999.6 KB into "1 MB" rather than "1000 KB", and negative sizes
    // keep their sign.
    const std::vector<std::pair<std::int64_t, const char *>> rows{
        {0, "0 KB"},         {999, "999 字节"},       {1'000, "1 KB"},
        {1'499, "1 KB"},     {999'600, "1 MB"},       {1'234'567, "1.2 MB"},
        {1'000'000, "1 MB"}, {52'428'800, "52.4 MB"}, {3'450'000'000, "3.45 GB"},
        {-2'000, "-2 KB"},
    };
    for (const auto &[bytes, expected] : rows)
        EXPECT_EQ(enterpriseByteCountText(bytes).toStdString(), expected) << bytes;
}

TEST(EnterpriseEvidenceLogic, UploadNameComesFromTheFileAndMustNotBeBlank)
{
    // Only the last extension is dropped, so a name with several dots keeps everything but its
    // final suffix, and a file with no extension keeps its whole name.
    EXPECT_EQ(evidenceNameFromFile("/tmp/scan.final.pdf").toStdString(), "scan.final");
    EXPECT_EQ(evidenceNameFromFile("/tmp/合同 扫描件.png").toStdString(), "合同 扫描件");
    EXPECT_EQ(evidenceNameFromFile("/tmp/README").toStdString(), "README");
    // The type picker offers exactly these five options in this order; the view test picks types
    // by index into this list.
    EXPECT_EQ(evidenceTypeOptions(),
              (QStringList{QStringLiteral("合同"), QStringLiteral("付款凭证"), QStringLiteral("沟通记录"),
                           QStringLiteral("图片"), QStringLiteral("其他")}));

    // A name is blank if it holds only whitespace, including the ideographic space U+3000. Spaces
    // around a real name don't block submission, but an upload that is still running does.
    EXPECT_FALSE(evidenceUploadCanSubmit(QString(), false));
    EXPECT_FALSE(evidenceUploadCanSubmit(QStringLiteral(" \n\u3000\t"), false));
    EXPECT_TRUE(evidenceUploadCanSubmit(QStringLiteral(" 发票 "), false));
    EXPECT_FALSE(evidenceUploadCanSubmit(QStringLiteral("发票"), true)) << "while its upload runs";
}

TEST(EnterpriseEvidenceLogic, OneTimeCodeIsSixNumericCharactersOnceTrimmed)
{
    // Every refusal is a server-style failure with status 422 and the same message, as outcomeOf
    // renders it.
    const std::string refused = "422:动态验证码必须为 6 位数字";
    // The code is trimmed before the check and returned trimmed. Full-width digits pass as six
    // numeric characters, while an inner space, a letter or a wrong length is refused.
    const std::vector<std::pair<std::string, std::string>> rows{
        {" 123456\n", "ok:123456"},
        {"１２３４５６", "ok:１２３４５６"},
        {"12345", refused},
        {"1234567", refused},
        {"12 345", refused},
        {"12345a", refused},
        {"", refused},
    };
    for (const auto &[typed, expected] : rows)
        EXPECT_EQ(outcomeOf([&code = typed] { return checkedEvidenceTOTP(code); }), expected) << typed;

    // A default challenge gets the generic prompt; a challenge that carries its own message shows
    // that message instead.
    brannoway::EnterpriseEvidenceTextStepUpChallenge challenge;
    EXPECT_EQ(evidenceTOTPPromptText(challenge).toStdString(), "请输入当前身份验证器中的 6 位动态验证码。");
    challenge.message = "请再次验证";
    EXPECT_EQ(evidenceTOTPPromptText(challenge).toStdString(), "请再次验证");
}

TEST(EnterpriseEvidenceLogic, ReasonPromptNamesTheFindingsAndTakesEightToFiveHundredCharacters)
{
    // The decoded preflight, with its sensitive-finding flag set, reports two finding types. The
    // prompt lists them joined by the ideographic comma and then adds a fixed tail.
    auto preflight = brannoway::EnterpriseEvidenceOriginalPreflight::decode(
        stand_in::evidencePreflightJSON("court_filing", true));
    const std::string tail = "）。如确需访问，请提交申请供另一名有权人员复核；本次不会读取或下载。";
    EXPECT_EQ(evidenceExceptionReasonPromptText(preflight).toStdString(),
              "固定策略发现 2 项（身份证号、手机号" + tail);
    // With a count but no types, the prompt keeps the count and puts a generic unclassified label
    // where the list would be.
    preflight.findingCount = 3;
    preflight.findingTypes.clear();
    EXPECT_EQ(evidenceExceptionReasonPromptText(preflight).toStdString(),
              "固定策略发现 3 项（未分类敏感标识" + tail);

    const std::string refused = "422:例外申请理由至少 8 个字且不超过 500 个字";
    // Builds text from count copies of one CJK character, three bytes each in UTF-8, which shows
    // the limits count characters: 500 of them, 1,500 bytes, are accepted.
    const auto characters = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "证";
        return text;
    };
    // Padding is trimmed before counting. Seven characters plus spaces are refused, while eight
    // with spaces pass and come back trimmed; 501 is one over the limit.
    const std::vector<std::pair<std::string, std::string>> rows{
        {" " + characters(7) + "\n", refused},
        {" " + characters(8) + " ", "ok:" + characters(8)},
        {characters(500), "ok:" + characters(500)},
        {characters(501), refused},
    };
    for (const auto &[typed, expected] : rows)
        EXPECT_EQ(outcomeOf([&reason = typed] { return checkedEvidenceExceptionReason(reason); }), expected)
            << typed.size();
}

TEST(EnterpriseEvidenceLogic, AFailedAccessKeepsWhatItsNextPressRetriesWith)
{
    // The new refusal carries text-clearance-0002, which differs from both the side's clr-before
    // and the old panel's text-clearance-0001, so each row's expected side shows which clearance
    // survived.
    const brannoway::EnterpriseEvidenceVisualAccessRequired refusal{
        "visual_dlp_clearance_required", "需要视觉复核许可", "e1", EvidenceLogicPermission::Download,
        "text-clearance-0002"};
    const EvidenceVisualDLPState oldPanel{
        {"visual_dlp_clearance_required", "旧", "e1", EvidenceLogicPermission::Download,
         "text-clearance-0001"},
        EnterpriseVisualDLPRequest::decode(stand_in::evidenceVisualRequestJSON("download"))};
    struct Row
    {
        const char *name;
        std::exception_ptr error;
        EvidenceAccessSide expected;
        std::string message;
    };
    // A visual refusal replaces both the pending clearance and the panel, whose request starts
    // empty. A pending exception keeps the old panel and sets the clearance to
    // text-clearance-0001. A cancellation and a plain server refusal leave the side untouched.
    const std::vector<Row> rows{
        {"a visual refusal opens a fresh panel",
         std::make_exception_ptr(EnterpriseAPIError::evidenceVisualAccessRequired(refusal)),
         {"text-clearance-0002", EvidenceVisualDLPState{refusal, std::nullopt}},
         "需要视觉复核许可"},
        {"a pending exception keeps the preflight's clearance",
         std::make_exception_ptr(EnterpriseAPIError::dlpExceptionPending(
             brannoway::EnterpriseDLPException::decode(stand_in::evidenceExceptionJSON()))),
         {"text-clearance-0001", oldPanel},
         "脱敏例外申请 exc-1 已提交，等待另一名有权人员复核；批准后请由原申请人重试。"},
        {"a cancelled prompt changes nothing",
         std::make_exception_ptr(brannoway::CancellationError()),
         {"clr-before", oldPanel},
         "操作已取消。"},
        {"a refused fetch changes nothing",
         std::make_exception_ptr(
             EnterpriseAPIError::server(429, "同时下载最多 4 个文件，请等待当前下载完成。")),
         {"clr-before", oldPanel},
         "同时下载最多 4 个文件，请等待当前下载完成。"},
    };
    // Every row starts from the same side so no row leaks state into the next; the returned text
    // is the message shown to the user.
    for (const Row &row : rows) {
        EvidenceAccessSide side{"clr-before", oldPanel};
        EXPECT_EQ(applyEvidenceAccessFailure(side, row.error).toStdString(), row.message) << row.name;
        EXPECT_TRUE(side == row.expected) << row.name;
    }
}

TEST(EnterpriseEvidenceLogic, VisualDLPPanelLineAndButtonsFollowTheRequest)
{
    struct Row
    {
        const char *name;
        std::optional<json> request;
        EvidenceLogicPermission panel;
        const char *line;
        // Four flags, in the order of the panel's request, refresh, revoke and retry buttons,
        // matching the visible-button lists the view test expects.
        VisualDLPButtons buttons;
    };
    const json approved = stand_in::approvedEvidenceVisualRequestJSON("download");
    // Retry is allowed only for an approved request that hasn't expired at kNow and whose
    // permission matches the panel's. A new request is offered when there is none or it was
    // rejected, revoked or expired. Revoke is offered whenever a request is pending or approved.
    const std::vector<Row> rows{
        {"no request yet",
         std::nullopt,
         EvidenceLogicPermission::Download,
         "服务端要求视觉许可；尚未申请或刷新状态",
         {true, true, false, false}},
        {"pending 1/2 at revision 3",
         stand_in::evidenceVisualRequestJSON("download", {{"approved_review_count", 1}, {"revision", 3}}),
         EvidenceLogicPermission::Download,
         "待两人复核 · 复核 1/2 · 版本 3",
         {false, true, true, false}},
        {"approved and usable",
         approved,
         EvidenceLogicPermission::Download,
         "已批准 · 复核 2/2 · 版本 3",
         {false, true, true, true}},
        {"approved but expired",
         stand_in::patched(approved, {{"clearance_expires_at", "2026-02-28T23:59:59Z"}}),
         EvidenceLogicPermission::Download,
         "许可已过期 · 复核 2/2 · 版本 3",
         {false, true, true, false}},
        {"approved for the other permission",
         approved,
         EvidenceLogicPermission::Preview,
         "已批准 · 复核 2/2 · 版本 3",
         {false, true, true, false}},
        {"rejected",
         stand_in::evidenceVisualRequestJSON("download", {{"status", "rejected"}}),
         EvidenceLogicPermission::Download,
         "已拒绝 · 复核 0/2 · 版本 1",
         {true, true, false, false}},
        {"revoked",
         stand_in::evidenceVisualRequestJSON("download", {{"status", "revoked"}}),
         EvidenceLogicPermission::Download,
         "已撤销 · 复核 0/2 · 版本 1",
         {true, true, false, false}},
        {"expired",
         stand_in::evidenceVisualRequestJSON("download", {{"status", "expired"}}),
         EvidenceLogicPermission::Download,
         "已过期 · 复核 0/2 · 版本 1",
         {true, true, false, false}},
    };
    for (const Row &row : rows) {
        EvidenceVisualDLPState state{
            {"visual_dlp_clearance_required", "需要视觉复核许可", "e1", row.panel, "clr"}, std::nullopt};
        if (row.request)
            state.request = EnterpriseVisualDLPRequest::decode(*row.request);
        // The status line reads the status, then approved over required reviews, then the
        // revision, joined by " · ".
        EXPECT_EQ(visualDLPStatusText(state, "e1", kNow).toStdString(), row.line) << row.name;
        EXPECT_TRUE(visualDLPButtons(state, "e1", row.panel, kNow) == row.buttons) << row.name;
    }
    EXPECT_EQ(visualDLPTitle(EvidenceLogicPermission::Download).toStdString(), "视觉 DLP · 下载");
    EXPECT_EQ(visualDLPTitle(EvidenceLogicPermission::Preview).toStdString(), "视觉 DLP · 预览");
}

TEST(EnterpriseEvidenceLogic, OnlyAPDFPreviewIsOpenedAndSaveNamesStayInTheirFolder)
{
    // Opening depends only on the final extension, matched without regard to case. A .pdf inside a
    // longer name is refused, and so is a file merely called pdf.
    EXPECT_TRUE(evidencePreviewMayOpen("/run/downloads/A/e1.pdf"));
    EXPECT_TRUE(evidencePreviewMayOpen("/run/downloads/A/扫描件.PDF"));
    for (const char *name : {"/run/d/e1.pdf.desktop", "/run/d/e1.sh", "/run/d/download", "/run/d/pdf"})
        EXPECT_FALSE(evidencePreviewMayOpen(name)) << name;

    // Path separators become underscores, so the suggestion can't point outside the save folder; a
    // bare ".." yields an empty suggestion.
    EXPECT_EQ(savedFileNameSuggestion("报告.pdf").toStdString(), "报告.pdf");
    EXPECT_EQ(savedFileNameSuggestion("../../etc/passwd").toStdString(), ".._.._etc_passwd");
    EXPECT_EQ(savedFileNameSuggestion("a/b").toStdString(), "a_b");
    EXPECT_EQ(savedFileNameSuggestion("..").toStdString(), "");
}

// Each test gets its own folder from mkdtemp, seeded with a short source.pdf, and the whole folder
// is removed afterwards.
class CopyDownloadedFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/evidence-save-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        source = folder / "source.pdf";
        write(source, "%PDF-1.7 新内容");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static void write(const std::filesystem::path &path, const std::string &content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string read(const std::filesystem::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Lists leftover files whose names start with the staging prefix; after any copy, whether it
    // succeeded or failed, there must be none.
    std::vector<std::string> stagingFiles() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().filename().string().starts_with(".enterprise-save-"))
                names.push_back(entry.path().string());
        return names;
    }

    std::filesystem::path folder;
    std::filesystem::path source;
};

TEST_F(CopyDownloadedFile, WritesANewFileOrReplacesAnExistingOneWhole)
{
    copyDownloadedFile(source, folder / "new.pdf");
    EXPECT_EQ(read(folder / "new.pdf"), "%PDF-1.7 新内容");

    // The existing file is longer than the source, so a copy that overwrote in place without
    // truncating would leave its tail behind.
    write(folder / "old.pdf", std::string(4096, 'x'));
    copyDownloadedFile(source, folder / "old.pdf");
    EXPECT_EQ(read(folder / "old.pdf"), "%PDF-1.7 新内容") << "no tail of the longer old file";
    EXPECT_EQ(read(source), "%PDF-1.7 新内容");
    EXPECT_TRUE(stagingFiles().empty());
}

TEST_F(CopyDownloadedFile, AFailedStepLeavesTheDestinationAsItWasAndNoStagingFile)
{
    // Renaming over a folder that holds something fails whoever runs the test (root included).
    const std::filesystem::path occupied = folder / "occupied";
    std::filesystem::create_directory(occupied);
    write(occupied / "kept.txt", "旧内容");
    // The destination is a folder that isn't empty, so the final rename fails. The folder and its
    // content must stay untouched, with no staging file left.
    EXPECT_THROW(copyDownloadedFile(source, occupied), brannoway::EnterpriseError);
    EXPECT_EQ(read(occupied / "kept.txt"), "旧内容");
    EXPECT_TRUE(stagingFiles().empty());

    write(folder / "old.pdf", "旧内容");
    try {
        // Copying a source that doesn't exist must fail before the destination is touched.
        copyDownloadedFile(folder / "missing.pdf", folder / "old.pdf");
        ADD_FAILURE() << "copied a missing file";
    } catch (const brannoway::EnterpriseError &error) {
        // The description equals that of a file-system transport error built with code 2 and empty
        // text, so the system's own message isn't what gets shown.
        EXPECT_EQ(error.description(), brannoway::EnterpriseTransportError(
                                           brannoway::EnterpriseTransportError::Kind::FileSystem, 2, "")
                                           .description())
            << "a fixed text, not the system's message";
    }
    EXPECT_EQ(read(folder / "old.pdf"), "旧内容");
    EXPECT_TRUE(stagingFiles().empty());
}

} // namespace
} // namespace calderwick
