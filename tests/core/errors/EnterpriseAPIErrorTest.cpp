/*
 * Checks the user-facing texts of EnterpriseAPIError and the message that
 * enterpriseFailedAnswerMessage builds from a failed HTTP answer. A table pairs each error factory
 * with its exact description, which what() must match. Equality tests show that both the case and
 * its payload are compared. answer() builds responses with an optional retry-after header, and two
 * tables trace how the body's detail field, the OCR error codes, the status and the header shape
 * the final message.
 */
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseServerError.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace brannoway {
namespace {

TEST(EnterpriseAPIError, TheTwelveTexts)
{
    EnterpriseDLPException exception;
    exception.id = "dlpx-42";
    // Byte limits are shown in binary units: 4'194'304 = 4×1024×1024 reads as 4 MiB, 52'428'800 as
    // 50 MiB and 16'384 as 16 KiB. Cases that carry a server payload show its message unchanged,
    // and server(500, "") shows an empty text.
    const std::pair<EnterpriseAPIError, std::string> cases[] = {
        {EnterpriseAPIError::listLimitExceeded(200),
         "服务端列表超过客户端安全上限（200 条），请缩小范围或使用分页。"},
        {EnterpriseAPIError::responseTooLarge(4'194'304), "服务端响应超过客户端安全上限（4 MiB）。"},
        {EnterpriseAPIError::responseTooLarge(52'428'800), "服务端响应超过客户端安全上限（50 MiB）。"},
        {EnterpriseAPIError::responseTooLarge(16'384), "服务端响应超过客户端安全上限（16 KiB）。"},
        {EnterpriseAPIError::requestQueueLimitExceeded(32),
         "请求队列超过客户端安全上限（32 个），请等待当前操作完成。"},
        {EnterpriseAPIError::evidenceTextStepUpRequired({.message = "需要二次验证"}), "需要二次验证"},
        {EnterpriseAPIError::visualDLPClearanceRequired({"visual_dlp_clearance_required", "需要视觉许可"}),
         "需要视觉许可"},
        {EnterpriseAPIError::evidenceVisualAccessRequired({.message = "需要预览许可"}), "需要预览许可"},
        {EnterpriseAPIError::dlpExceptionPending(exception),
         "脱敏例外申请 dlpx-42 已提交，等待另一名有权人员复核；批准后请由原申请人重试。"},
        {EnterpriseAPIError::server(500, ""), ""},
        {EnterpriseAPIError::insecureTransport(), "线上企业服务必须使用 HTTPS。"},
        {EnterpriseAPIError::unauthenticated(), "登录状态已失效，请重新登录。"},
        {EnterpriseAPIError::revocationOutcomeUnknown(),
         "网络结果未知，无法确认服务端会话是否已撤销；本机仍保持当前会话并停止后续退出动作。"},
        {EnterpriseAPIError::invalidResponse(), "服务端返回了无法识别的数据。"},
    };
    // The kind name labels each row, so a failing row can be identified in the output.
    for (const auto &[error, text] : cases) {
        SCOPED_TRACE(toString(error.kind()));
        EXPECT_EQ(error.description(), text);
        EXPECT_STREQ(error.what(), text.c_str());
    }
}

TEST(EnterpriseAPIError, EqualityComparesCaseAndPayload)
{
    EXPECT_EQ(EnterpriseAPIError::server(502, "x"), EnterpriseAPIError::server(502, "x"));
    EXPECT_NE(EnterpriseAPIError::server(502, "x"), EnterpriseAPIError::server(503, "x"));
    EXPECT_NE(EnterpriseAPIError::listLimitExceeded(200), EnterpriseAPIError::requestQueueLimitExceeded(200));
    // Two challenges that differ only in expiresIn make the errors unequal, so equality reaches
    // into nested payload fields.
    EnterpriseEvidenceTextStepUpChallenge a{.expiresIn = 60};
    EnterpriseEvidenceTextStepUpChallenge b{.expiresIn = 61};
    EXPECT_NE(EnterpriseAPIError::evidenceTextStepUpRequired(a),
              EnterpriseAPIError::evidenceTextStepUpRequired(b));
}

// Builds a response with the given status, no other headers, and a lowercase retry-after header
// only when a value is supplied.
EnterpriseHTTPResponse answer(long status, std::optional<std::string> retryAfter = std::nullopt)
{
    EnterpriseHTTPResponse response{status, {}};
    if (retryAfter)
        response.headers.emplace_back("retry-after", *retryAfter);
    return response;
}

TEST(EnterpriseServerError, MessageOfAFailedAnswer)
{
    struct Case
    {
        const char *body;
        std::string expected;
    };
    // Without a usable detail the text is generic, and it names the HTTP status when the body is
    // empty, not an object, or not JSON. A string detail is returned verbatim, even if it is only
    // whitespace, and numbers print as doubles (3 becomes "3.0"). A nested message is used as is.
    // A blank message with other keys, an object without a message, or an array is pretty-printed,
    // with "/" escaped.
    const Case cases[] = {
        {"{}", "服务请求失败"},
        {R"({"detail":null})", "服务请求失败"},
        {"", "服务请求失败（HTTP 502）"},
        {"[1,2]", "服务请求失败（HTTP 502）"},
        {"Bad Gateway", "服务请求失败（HTTP 502）"},
        {R"({"detail":"案件不存在"})", "案件不存在"},
        {R"({"detail":"  "})", "  "},
        {R"({"detail":3})", "3.0"},
        {R"({"detail":false})", "false"},
        {R"({"detail":{"message":"  保留原样 "}})", "  保留原样 "},
        {R"({"detail":{"message":7}})", "7.0"},
        {R"({"detail":{"message":" ","code":"x/y"}})",
         "{\n  \"code\" : \"x\\/y\",\n  \"message\" : \" \"\n}"},
        {R"({"detail":{"code":"e"}})", "{\n  \"code\" : \"e\"\n}"},
        {R"({"detail":[{"loc":"a"}]})", "[\n  {\n    \"loc\" : \"a\"\n  }\n]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(enterpriseFailedAnswerMessage(answer(502), c.body), c.expected);
    }
}

TEST(EnterpriseServerError, TextRecognitionFailureWording)
{
    const std::string exhausted =
        R"({"detail":{"code":"ocr_capacity_exhausted","retryable":true,"message":"识别繁忙"}})";
    struct Case
    {
        std::string body;
        long status;
        std::optional<std::string> retryAfter;
        std::string expected;
    };
    // A wait hint is added only for ocr_capacity_exhausted with retryable true, status 503 and a
    // whole-seconds retry-after from 1 to 300 ("+030" reads as 30). A value of 0, 301, a negative
    // number, an HTTP date, an overflowing number or a missing header gives the generic retry
    // suffix instead. Status 500, or a retryable flag that is false or absent, leaves the bare
    // message. A retryable timeout gets the generic suffix, and a non-retryable configuration
    // error gets an administrator hint.
    const Case cases[] = {
        {exhausted, 503, "30", "识别繁忙，请在 30 秒后重试"},
        {exhausted, 503, "+030", "识别繁忙，请在 30 秒后重试"},
        {exhausted, 503, "300", "识别繁忙，请在 300 秒后重试"},
        {exhausted, 503, "0", "识别繁忙，请稍后重试"},
        {exhausted, 503, "301", "识别繁忙，请稍后重试"},
        {exhausted, 503, "-5", "识别繁忙，请稍后重试"},
        {exhausted, 503, "Wed, 21 Oct 2026 07:28:00 GMT", "识别繁忙，请稍后重试"},
        {exhausted, 503, "99999999999999999999", "识别繁忙，请稍后重试"},
        {exhausted, 503, std::nullopt, "识别繁忙，请稍后重试"},
        {exhausted, 500, "30", "识别繁忙"},
        {R"({"detail":{"code":"ocr_capacity_exhausted","retryable":false,"message":"识别繁忙"}})", 503, "30",
         "识别繁忙"},
        {R"({"detail":{"code":"ocr_capacity_exhausted","message":"识别繁忙"}})", 503, "30", "识别繁忙"},
        {R"({"detail":{"code":"ocr_document_timeout","retryable":true,"message":"超时"}})", 504, "30",
         "超时，请稍后重试"},
        {R"({"detail":{"code":"ocr_capacity_configuration_invalid","retryable":false,"message":"配置错误"}})",
         500, std::nullopt, "配置错误，请联系管理员检查 OCR 服务配置"},
        {R"({"detail":{"code":"ocr_capacity_configuration_invalid","retryable":true,"message":"配置错误"}})",
         500, std::nullopt, "配置错误"},
    };
    for (const Case &c : cases) {
        // The trace joins body, status and header value, or "none", so each row can be identified.
        SCOPED_TRACE(c.body + " / " + std::to_string(c.status) + " / " + c.retryAfter.value_or("none"));
        EXPECT_EQ(enterpriseFailedAnswerMessage(answer(c.status, c.retryAfter), c.body), c.expected);
    }
}

} // namespace
} // namespace brannoway
