/*
 * Turns a failed HTTP answer into the text shown to the user. enterpriseFailedAnswerMessage
 * decodes the body into ServerErrorPayload and takes its message. That is the "message" string of
 * an object detail, a bounded pretty dump of an object or array, or a plain string. It then reads
 * "code" and "retryable" from an object detail. enterpriseOCRFailureMessage adds wording only when
 * the code, the HTTP status and the retryable flag all match one row of a fixed table.
 */
#include "EnterpriseServerError.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/Text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>

namespace brannoway {

std::optional<std::string> EnterpriseHTTPResponse::header(std::string_view name) const
{
    for (const auto &[field, value] : headers) {
        // Header names are compared case-insensitively in ASCII, and the first match wins, so
        // "Retry-After" is found by a lookup for "retry-after".
        if (text::asciiLowercased(field) == text::asciiLowercased(name))
            return value;
    }
    return std::nullopt;
}

const codec::RecordSchema<ServerErrorPayload> &ServerErrorPayload::schema()
{
    using namespace codec;
    using R = ServerErrorPayload;
    static const RecordSchema<R> kSchema{optional("detail", &R::detail)};
    return kSchema;
}

ServerErrorPayload ServerErrorPayload::decode(std::string_view body)
{
    return schema().decode(parseJson(body), CodingPath{});
}

namespace {

/// The pretty form indents every line by its depth, so it can outgrow the error body it came
/// from many times over. The message keeps at most as many bytes as an error body may hold,
/// cut between characters, and ends in "…" when it was cut.
constexpr std::size_t kMaximumDetailTextBytes = 16'384;
constexpr std::string_view kCutMark = "…";

std::string detailText(const JSONValue &detail)
{
    std::string text = enterprisePrettyJSON(detail.encode(), kMaximumDetailTextBytes);
    if (text.size() <= kMaximumDetailTextBytes)
        return text;
    // The prefix leaves room for the three-byte UTF-8 mark, so the result stays within 16,384
    // bytes, and characterPrefix cuts only between characters.
    return text::characterPrefix(text, std::string::npos, kMaximumDetailTextBytes - kCutMark.size()) +
           std::string(kCutMark);
}

} // namespace

std::string ServerErrorPayload::message() const
{
    // An answer without a detail gets a fixed generic message.
    if (!detail)
        return "服务请求失败";
    if (const auto *object = detail->asObject()) {
        const auto member = object->find("message");
        if (member != object->end()) {
            const std::optional<std::string> text = member->second.stringValue();
            // A blank or non-string "message" counts as absent, and the whole object is shown
            // instead.
            if (text && !text::isBlank(*text))
                return *text;
        }
        return detailText(*detail);
    }
    if (detail->asArray() != nullptr)
        return detailText(*detail);
    // For any other kind of detail the message is its string value, or empty when it has none.
    return detail->stringValue().value_or(std::string());
}

namespace {

struct OCRCode
{
    std::string_view code;
    long status;
    bool retryable;
};

// Each row pairs a code with the only HTTP status and retryable flag under which it gets the
// special wording.
constexpr std::array<OCRCode, 6> kOCRCodes{{
    {"ocr_capacity_exhausted", 503, true},
    {"ocr_document_timeout", 504, true},
    {"ocr_subprocess_timeout", 504, true},
    {"ocr_engine_unavailable", 503, true},
    {"pdf_rendering_unavailable", 503, true},
    {"ocr_capacity_configuration_invalid", 500, false},
}};

/// A whole decimal number with an optional sign, within the 64-bit range.
std::optional<long long> retryAfterSeconds(const std::optional<std::string> &header)
{
    if (!header || header->empty())
        return std::nullopt;
    std::string_view text = *header;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<unsigned long long>(c - '0');
        // The value may reach 2^63, one past the largest long long, so that the negative minimum
        // still parses: value ≤ (2^63 − digit) / 10 ensures value × 10 + digit ≤ 2^63.
        if (value > (static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1 - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // 2^63 fits only as a negative number, so an unsigned "9223372036854775808" is refused.
    if (!negative && value > limit)
        return std::nullopt;
    // Subtracting before negating avoids negating 2^63 as a long long; "-9223372036854775808"
    // becomes the minimum long long.
    return negative ? -static_cast<long long>(value - 1) - 1 : static_cast<long long>(value);
}

} // namespace

std::string enterpriseOCRFailureMessage(const std::optional<std::string> &code, std::optional<bool> retryable,
                                        const std::string &message, const EnterpriseHTTPResponse &response,
                                        const std::string &fallback)
{
    if (!code)
        return fallback;
    const OCRCode *entry = nullptr;
    for (const OCRCode &candidate : kOCRCodes) {
        if (candidate.code == *code)
            entry = &candidate;
    }
    // A known code that arrives with another status gets no special wording; ocr_document_timeout
    // with 503 instead of 504 is one example.
    if (entry == nullptr || entry->status != response.status)
        return fallback;
    // A missing retryable flag also falls back, as does one that disagrees with the table.
    if (!retryable || *retryable != entry->retryable)
        return fallback;
    if (!entry->retryable)
        return message + "，请联系管理员检查 OCR 服务配置";
    // Only capacity exhaustion reads Retry-After, and only a whole number of seconds from 1 to
    // 300. "30" puts a 30-second wait in the text, while "0", "600" or a date fall through to the
    // general retry wording.
    if (entry->code == "ocr_capacity_exhausted") {
        const std::optional<long long> seconds = retryAfterSeconds(response.header("Retry-After"));
        if (seconds && *seconds >= 1 && *seconds <= 300)
            return message + "，请在 " + std::to_string(*seconds) + " 秒后重试";
    }
    return message + "，请稍后重试";
}

std::string enterpriseFailedAnswerMessage(const EnterpriseHTTPResponse &response, std::string_view body)
{
    std::optional<ServerErrorPayload> payload;
    try {
        payload = ServerErrorPayload::decode(body);
    } catch (const DecodingError &) {
        // A body that is not a JSON object gives a generic message carrying only the status, for
        // example 502.
        return "服务请求失败（HTTP " + std::to_string(response.status) + "）";
    }
    const std::string message = payload->message();
    std::optional<std::string> code;
    std::optional<bool> retryable;
    if (payload->detail) {
        if (const auto *object = payload->detail->asObject()) {
            if (const auto found = object->find("code"); found != object->end())
                code = found->second.stringValue();
            if (const auto found = object->find("retryable"); found != object->end()) {
                if (const bool *flag = found->second.asBool())
                    retryable = *flag;
            }
        }
    }
    // The decoded message is both the base for the OCR wording and the fallback, so answers
    // outside the table show it unchanged.
    return enterpriseOCRFailureMessage(code, retryable, message, response, message);
}

} // namespace brannoway
