/*
 * Builds the service client's error values. Each named factory pairs a case with its payload, and
 * the private constructor computes the user-facing Chinese text once from that pair, so
 * `description()` and `what()` only hand back the stored string. Limit cases carry an integer and
 * server failures a status and message. The step-up, clearance, access and DLP-exception cases
 * carry the service's records, whose own message or identifier goes into the text. `toString` and
 * `operator<<` give a fixed case name for diagnostics.
 */
#include "EnterpriseAPIError.h"

#include <ostream>
#include <utility>

namespace brannoway {

namespace {

// 1024 * 1024 bytes; a limit at or above it is printed in whole MiB, rounded down.
constexpr std::int64_t kMebibyte = 1024 * 1024;

// Integer division truncates: 1,572,864 bytes reads "1 MiB" and 16,384 bytes reads "16 KiB".
std::string sizeLimitText(std::int64_t bytes)
{
    // Limits under one MiB (the 16 KiB error-body limit) would read "0 MiB"; name them in KiB.
    if (bytes < kMebibyte)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes / kMebibyte) + " MiB";
}

// Each payload accessor is dereferenced without a null check, relying on the factories pairing
// every case with its matching payload type. The constructor is private, so no other pairing can
// be built. `limit` is passed in so the three limit cases need not unwrap the variant.
std::string describe(EnterpriseAPIError::Case kind, std::int64_t limit, const EnterpriseAPIError &error)
{
    using Case = EnterpriseAPIError::Case;
    switch (kind) {
    case Case::ListLimitExceeded:
        return "服务端列表超过客户端安全上限（" + std::to_string(limit) + " 条），请缩小范围或使用分页。";
    case Case::ResponseTooLarge:
        return "服务端响应超过客户端安全上限（" + sizeLimitText(limit) + "）。";
    case Case::RequestQueueLimitExceeded:
        return "请求队列超过客户端安全上限（" + std::to_string(limit) + " 个），请等待当前操作完成。";
    case Case::EvidenceTextStepUpRequired:
        return error.stepUpChallenge()->message;
    case Case::VisualDLPClearanceRequired:
        return error.visualClearance()->message;
    case Case::EvidenceVisualAccessRequired:
        return error.visualAccess()->message;
    case Case::DLPExceptionPending:
        return "脱敏例外申请 " + error.dlpException()->id +
               " 已提交，等待另一名有权人员复核；批准后请由原申请人重试。";
    case Case::Server:
        return error.serverFailure()->message;
    case Case::InsecureTransport:
        return "线上企业服务必须使用 HTTPS。";
    case Case::Unauthenticated:
        return "登录状态已失效，请重新登录。";
    case Case::RevocationOutcomeUnknown:
        return "网络结果未知，无法确认服务端会话是否已撤销；本机仍保持当前会话并停止后续退出动作。";
    case Case::InvalidResponse:
        return std::string(kEnterpriseUnreadableAnswerText);
    }
    // Reached only for a `Case` value outside the enumerators, such as one cast from an integer;
    // the description is then empty.
    return {};
}

} // namespace

// The payload is already moved into `m_payload` when the body runs, so `describe` reads it through
// `*this` rather than through the moved-from parameter.
EnterpriseAPIError::EnterpriseAPIError(Case kind, Payload payload)
    : m_case(kind)
    , m_payload(std::move(payload))
{
    m_description = describe(m_case, limit(), *this);
}

std::int64_t EnterpriseAPIError::limit() const
{
    // Only the three limit cases store a bare int64; every other payload, including `Server`'s
    // status inside `ServerFailure`, gives 0.
    if (const auto *value = std::get_if<std::int64_t>(&m_payload))
        return *value;
    return 0;
}

std::string EnterpriseAPIError::description() const
{
    return m_description;
}

// The braced return calls the private constructor, and the int64 becomes the variant's int64
// alternative. For example, `listLimitExceeded(500)` prints "（500 条）" in its text.
EnterpriseAPIError EnterpriseAPIError::listLimitExceeded(std::int64_t maximumItems)
{
    return {Case::ListLimitExceeded, maximumItems};
}

EnterpriseAPIError EnterpriseAPIError::responseTooLarge(std::int64_t maximumBytes)
{
    return {Case::ResponseTooLarge, maximumBytes};
}

EnterpriseAPIError EnterpriseAPIError::requestQueueLimitExceeded(std::int64_t maximumQueued)
{
    return {Case::RequestQueueLimitExceeded, maximumQueued};
}

EnterpriseAPIError
EnterpriseAPIError::evidenceTextStepUpRequired(EnterpriseEvidenceTextStepUpChallenge challenge)
{
    return {Case::EvidenceTextStepUpRequired, std::move(challenge)};
}

EnterpriseAPIError
EnterpriseAPIError::visualDLPClearanceRequired(EnterpriseVisualDLPClearanceRequired payload)
{
    return {Case::VisualDLPClearanceRequired, std::move(payload)};
}

EnterpriseAPIError
EnterpriseAPIError::evidenceVisualAccessRequired(EnterpriseEvidenceVisualAccessRequired record)
{
    return {Case::EvidenceVisualAccessRequired, std::move(record)};
}

EnterpriseAPIError EnterpriseAPIError::dlpExceptionPending(EnterpriseDLPException exception)
{
    return {Case::DLPExceptionPending, std::move(exception)};
}

// An empty message gives an empty description, the only case where `description()` can be empty.
EnterpriseAPIError EnterpriseAPIError::server(std::int64_t status, std::string message)
{
    return {Case::Server, ServerFailure{status, std::move(message)}};
}

EnterpriseAPIError EnterpriseAPIError::insecureTransport()
{
    return {Case::InsecureTransport, std::monostate{}};
}

EnterpriseAPIError EnterpriseAPIError::unauthenticated()
{
    return {Case::Unauthenticated, std::monostate{}};
}

EnterpriseAPIError EnterpriseAPIError::revocationOutcomeUnknown()
{
    return {Case::RevocationOutcomeUnknown, std::monostate{}};
}

EnterpriseAPIError EnterpriseAPIError::invalidResponse()
{
    return {Case::InvalidResponse, std::monostate{}};
}

// Fixed names spelled like the factory functions; "unknown" covers values outside the enumeration.
std::string_view toString(EnterpriseAPIError::Case kind)
{
    using Case = EnterpriseAPIError::Case;
    switch (kind) {
    case Case::ListLimitExceeded:
        return "listLimitExceeded";
    case Case::ResponseTooLarge:
        return "responseTooLarge";
    case Case::RequestQueueLimitExceeded:
        return "requestQueueLimitExceeded";
    case Case::EvidenceTextStepUpRequired:
        return "evidenceTextStepUpRequired";
    case Case::VisualDLPClearanceRequired:
        return "visualDLPClearanceRequired";
    case Case::EvidenceVisualAccessRequired:
        return "evidenceVisualAccessRequired";
    case Case::DLPExceptionPending:
        return "dlpExceptionPending";
    case Case::Server:
        return "server";
    case Case::InsecureTransport:
        return "insecureTransport";
    case Case::Unauthenticated:
        return "unauthenticated";
    case Case::RevocationOutcomeUnknown:
        return "revocationOutcomeUnknown";
    case Case::InvalidResponse:
        return "invalidResponse";
    }
    return "unknown";
}

// Prints only the case name and the description; for a step-up error the description is the
// challenge's `message` field, so the `challenge` value itself never reaches the stream.
std::ostream &operator<<(std::ostream &out, const EnterpriseAPIError &error)
{
    return out << "EnterpriseAPIError{" << toString(error.kind()) << ": \"" << error.description() << "\"}";
}

} // namespace brannoway
