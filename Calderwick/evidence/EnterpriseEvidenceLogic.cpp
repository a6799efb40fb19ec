/*
 * Turns evidence records, typed answers and caught errors into the texts, checks and button states
 * of the evidence screen, without touching any widget. The row subtitle and upload rules serve the
 * list and the upload sheet. The two checked functions validate what the prompts return and throw
 * the same 422 server error. applyEvidenceAccessFailure updates an EvidenceAccessSide after a
 * failed fetch. The visual DLP functions then read that side's state, and `now` decides whether an
 * approved request can still be retried.
 */
#include "EnterpriseEvidenceLogic.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Text.h"
#include "Calderwick/kit/EnterpriseByteCount.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/Utf8Text.h"

#include <algorithm>

namespace calderwick {

namespace {

using brannoway::EnterpriseAPIError;
using brannoway::EnterpriseVisualDLPStatus;
using Permission = brannoway::EnterpriseVisualDLPPermission;

const QString kEvidenceSeparator = QStringLiteral(" · ");
// Both input checks throw EnterpriseAPIError::server with this status, so a bad answer takes the
// same error path as a reply from the service.
constexpr std::int64_t kEvidencePromptRuleStatus = 422;
constexpr std::size_t kCodeLength = 6;
// These bounds count characters as characterCount counts them, not bytes, and both ends are
// inclusive: 8 and 500 pass, while 7 and 501 fail.
constexpr std::size_t kEvidenceReasonMinimumLength = 8;
constexpr std::size_t kEvidenceReasonMaximumLength = 500;

// A request counts as usable only while it yields a retry clearance for this evidence, this
// permission and this moment. The status word and the retry button both rely on this test.
bool retryUsable(const brannoway::EnterpriseVisualDLPRequest &request, std::string_view evidenceID,
                 Permission permission, brannoway::EnterpriseDate now)
{
    return request.retryClearanceID(evidenceID, permission, now).has_value();
}

QString statusWord(const brannoway::EnterpriseVisualDLPRequest &request, std::string_view evidenceID,
                   brannoway::EnterpriseDate now)
{
    switch (request.status) {
    case EnterpriseVisualDLPStatus::Pending:
        return QStringLiteral("待两人复核");
    case EnterpriseVisualDLPStatus::Approved:
        // Approved is split by `now`. A request whose clearance can no longer be had for its own
        // permission reads "许可已过期", even though its status is still Approved.
        return retryUsable(request, evidenceID, request.permission, now) ? QStringLiteral("已批准")
                                                                         : QStringLiteral("许可已过期");
    case EnterpriseVisualDLPStatus::Rejected:
        return QStringLiteral("已拒绝");
    case EnterpriseVisualDLPStatus::Revoked:
        return QStringLiteral("已撤销");
    case EnterpriseVisualDLPStatus::Expired:
        return QStringLiteral("已过期");
    }
    // Reached only for a status value outside the five cases; the status line then begins with an
    // empty word.
    return {};
}

} // namespace

QString evidenceRowSubtitle(const brannoway::EnterpriseEvidence &item)
{
    QStringList parts;
    // The order is fixed as type, case, size. With only a size present the result is the
    // byte-count text alone, without any separator.
    if (item.evidenceType)
        parts << utf8Text(*item.evidenceType);
    if (item.caseName)
        parts << utf8Text(*item.caseName);
    if (item.fileSize)
        parts << enterpriseByteCountText(*item.fileSize);
    return parts.join(kEvidenceSeparator);
}

const QStringList &evidenceTypeOptions()
{
    // Built once on the first call and returned by reference, so every caller shares one list for
    // the rest of the program.
    static const QStringList options{QStringLiteral("合同"), QStringLiteral("付款凭证"),
                                     QStringLiteral("沟通记录"), QStringLiteral("图片"),
                                     QStringLiteral("其他")};
    return options;
}

QString defaultEvidenceType()
{
    return QStringLiteral("其他");
}

QString evidenceNameFromFile(const std::filesystem::path &file)
{
    // filename() drops the directories and stem() removes the last extension. Under
    // std::filesystem a name such as ".pdf" has no extension, so it keeps its whole name.
    return QString::fromStdString(file.filename().stem().string());
}

bool evidenceUploadCanSubmit(const QString &name, bool uploading)
{
    // While an upload runs, submitting is refused whatever the name is.
    return !uploading && !brannoway::text::isBlank(name.toStdString());
}

QString evidenceTOTPPromptText(const brannoway::EnterpriseEvidenceTextStepUpChallenge &challenge)
{
    return challenge.message.empty() ? QStringLiteral("请输入当前身份验证器中的 6 位动态验证码。")
                                     : utf8Text(challenge.message);
}

std::string checkedEvidenceTOTP(std::string_view typed)
{
    // Trimming comes first, so "  123456\n" passes and "123456" is what gets returned.
    std::string code = brannoway::text::trimmed(typed);
    const std::u32string scalars = brannoway::text::toScalars(code);
    // Six characters of one scalar each: a digit with a combining mark is not a digit.
    const bool valid = brannoway::text::characterCount(code) == kCodeLength &&
                       scalars.size() == kCodeLength &&
                       std::all_of(scalars.begin(), scalars.end(), brannoway::text::hasNumericType);
    if (!valid)
        throw EnterpriseAPIError::server(kEvidencePromptRuleStatus, "动态验证码必须为 6 位数字");
    return code;
}

QString evidenceExceptionReasonPromptText(const brannoway::EnterpriseEvidenceOriginalPreflight &preflight)
{
    QStringList types;
    // Types appear in the preflight's order, with any duplicates kept. findingCount is printed on
    // its own and is not compared with the number of names.
    for (const std::string &type : preflight.findingTypes)
        types << utf8Text(type);
    const QString found =
        types.isEmpty() ? QStringLiteral("未分类敏感标识") : types.join(QStringLiteral("、"));
    return QStringLiteral("固定策略发现 ") + QString::number(preflight.findingCount) +
           QStringLiteral(" 项（") + found +
           QStringLiteral("）。如确需访问，请提交申请供另一名有权人员复核；本次不会读取或下载。");
}

std::string checkedEvidenceExceptionReason(std::string_view typed)
{
    std::string reason = brannoway::text::trimmed(typed);
    // For example, 8 CJK characters pass even though they take 24 bytes of UTF-8.
    const std::size_t length = brannoway::text::characterCount(reason);
    if (length < kEvidenceReasonMinimumLength || length > kEvidenceReasonMaximumLength)
        throw EnterpriseAPIError::server(kEvidencePromptRuleStatus,
                                         "例外申请理由至少 8 个字且不超过 500 个字");
    return reason;
}

QString applyEvidenceAccessFailure(EvidenceAccessSide &side, const std::exception_ptr &error)
{
    try {
        // Rethrowing is how the stored exception's type is inspected. Every path shows the text
        // userMessage makes for the error, except a visual refusal, which shows the refusal's own
        // message.
        std::rethrow_exception(error);
    } catch (const EnterpriseAPIError &apiError) {
        // The payload alone is not enough: the error's kind must also be
        // EvidenceVisualAccessRequired before the side is changed.
        if (const auto *refusal = apiError.visualAccess();
            refusal && apiError.kind() == EnterpriseAPIError::Case::EvidenceVisualAccessRequired) {
            side.pendingClearanceID = refusal->textClearanceID;
            // This replaces any earlier panel state with the new demand and no request, so the
            // panel starts with only request and refresh offered.
            side.visualDLP = EvidenceVisualDLPState{*refusal, std::nullopt};
            return utf8Text(refusal->message);
        }
        // A pending exception only stores the preflight event as the clearance to retry with. The
        // visual panel stays as it was, and the generic message is shown.
        if (const auto *exception = apiError.dlpException();
            exception && apiError.kind() == EnterpriseAPIError::Case::DLPExceptionPending)
            side.pendingClearanceID = exception->preflightEventID;
    } catch (...) {
    }
    // Non-API errors, and API errors of any other kind, end here with the side left untouched.
    return userMessage(error);
}

QString visualDLPTitle(Permission permission)
{
    // Any permission other than Download is titled as a preview.
    return QStringLiteral("视觉 DLP · ") +
           (permission == Permission::Download ? QStringLiteral("下载") : QStringLiteral("预览"));
}

QString visualDLPStatusText(const EvidenceVisualDLPState &state, std::string_view evidenceID,
                            brannoway::EnterpriseDate now)
{
    if (!state.request)
        return QStringLiteral("服务端要求视觉许可；尚未申请或刷新状态");
    const brannoway::EnterpriseVisualDLPRequest &request = *state.request;
    // Example: an approved, still usable request with 1 of 2 reviews at revision 3 reads "已批准 · 复核
    // 1/2 · 版本 3".
    return statusWord(request, evidenceID, now) + QStringLiteral(" · 复核 ") +
           QString::number(request.approvedReviewCount) + QLatin1Char('/') +
           QString::number(request.requiredReviewCount) + QStringLiteral(" · 版本 ") +
           QString::number(request.revision);
}

VisualDLPButtons visualDLPButtons(const EvidenceVisualDLPState &state, std::string_view evidenceID,
                                  Permission permission, brannoway::EnterpriseDate now)
{
    VisualDLPButtons buttons;
    if (!state.request) {
        buttons.request = true;
        return buttons;
    }
    const EnterpriseVisualDLPStatus status = state.request->status;
    // A new request is offered only after a final outcome, and revoke only while the request is
    // pending or approved. Refresh keeps its default of true in every state.
    buttons.request = status == EnterpriseVisualDLPStatus::Rejected ||
                      status == EnterpriseVisualDLPStatus::Revoked ||
                      status == EnterpriseVisualDLPStatus::Expired;
    buttons.revoke =
        status == EnterpriseVisualDLPStatus::Pending || status == EnterpriseVisualDLPStatus::Approved;
    // Retry is tested for the permission passed in, while the status word uses the request's own
    // permission. An approved but lapsed request therefore offers revoke without retry.
    buttons.retry = retryUsable(*state.request, evidenceID, permission, now);
    return buttons;
}

bool evidencePreviewMayOpen(const std::filesystem::path &file)
{
    // Only the ending of the name is checked, ignoring case, so "A.PDF" opens; the file's contents
    // are never looked at.
    return QString::fromStdString(file.filename().string())
        .endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

} // namespace calderwick
