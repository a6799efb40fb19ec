/*
 * Widget-free helpers behind the documents screen turn cases, options, preflights and typed text
 * into the choices, labels, enabled states and state resets that the view applies. One reason rule
 * serves both exception sheets and the DLP decision prompt: the text is trimmed first, then its
 * characters are counted. The state helpers reset related fields together, so the view keeps the
 * pending read, the pending download and the case choice consistent by calling them. Amounts are
 * parsed in a fixed C locale, independent of the user's number format.
 */
#include "EnterpriseDocumentsLogic.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/Text.h"

#include <cctype>
#include <clocale>
#include <cstdlib>

#include <locale.h>

namespace calderwick {

namespace {

// The limits apply to the trimmed reason as counted by characterCount, and both ends are
// inclusive: 8 and 500 pass, 7 and 501 do not.
constexpr std::size_t kDocumentReasonMinimumLength = 8;
constexpr std::size_t kDocumentReasonMaximumLength = 500;
// Used only as the status of the error that checkedDLPDecisionReason raises.
constexpr std::int64_t kDocumentPromptRuleStatus = 422;

/// The C locale, made once: the amount never follows the user's number format.
locale_t documentsLocale()
{
    // Created on the first call and kept for the rest of the process; C++ runs this static
    // initialisation once, even if first calls race.
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

std::optional<std::string> reasonWithinBounds(std::string_view typed)
{
    // Trimming comes first, so blanks around a reason neither count toward the minimum nor reach
    // the service. For example, "  short  " becomes "short", which has 5 characters and is
    // refused.
    std::string reason = brannoway::text::trimmed(typed);
    const std::size_t length = brannoway::text::characterCount(reason);
    if (length < kDocumentReasonMinimumLength || length > kDocumentReasonMaximumLength)
        return std::nullopt;
    return reason;
}

} // namespace

const brannoway::EnterpriseCase *documentCase(const std::vector<brannoway::EnterpriseCase> &cases,
                                              std::string_view caseID)
{
    // Identifiers are matched with canonicallyEqual, not byte equality. The scan is linear and
    // returns the first match, as a pointer into `cases` that is valid only while that vector is
    // unchanged.
    for (const brannoway::EnterpriseCase &item : cases)
        if (brannoway::text::canonicallyEqual(item.id, caseID))
            return &item;
    return nullptr;
}

QString documentEnterpriseRole(const std::vector<brannoway::EnterpriseCase> &cases, std::string_view caseID)
{
    const brannoway::EnterpriseCase *chosen = documentCase(cases, caseID);
    return chosen ? QString::fromStdString(chosen->enterpriseRole()) : QStringLiteral("-");
}

bool chooseDocumentCase(EnterpriseDocumentsState &state, const std::vector<brannoway::EnterpriseCase> &cases,
                        std::string caseID)
{
    // The new identifier is stored before the empty check, so an empty choice clears the case
    // while stage, type, texts and document stay as they were.
    state.caseID = std::move(caseID);
    if (state.caseID.empty()) {
        state.options.reset();
        return false;
    }
    // Options are not reset on this path: the old options stay until the reload the true return
    // asks for replaces them.
    state.stage.clear();
    state.documentType.clear();
    state.document.reset();
    const brannoway::EnterpriseCase *chosen = documentCase(cases, state.caseID);
    // The case's description and lawsuit request overwrite whatever was typed, and a case missing
    // from `cases` empties both.
    state.factsReasons = chosen ? chosen->description.value_or(std::string()) : std::string();
    state.lawsuitRequest = chosen ? chosen->lawsuitRequest.value_or(std::string()) : std::string();
    return true;
}

QString documentTypeLabel(const brannoway::DocumentType &type)
{
    QString label = QString::fromStdString(type.label);
    // Comparing with true lets only an explicit true add the suffix.
    if (type.officialTemplate == true)
        label += QStringLiteral("（官方）");
    return label;
}

std::vector<brannoway::DocumentType> documentTypesForStage(const EnterpriseDocumentsState &state)
{
    if (!state.options)
        return {};
    // The lookup uses the exact stage string, with no canonical comparison.
    const auto found = state.options->documentsByStage.find(state.stage);
    return found == state.options->documentsByStage.end() ? std::vector<brannoway::DocumentType>{}
                                                          : found->second;
}

std::optional<double> documentAmount(const std::string &text)
{
    // strtod skips leading blanks and stops at a NUL: both would let more than one number through.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0 ||
        text.find('\0') != std::string::npos)
        return std::nullopt;
    char *end = nullptr;
    // With the C locale, "1234.5" reads the same on every system, while "1,234.5" stops at the
    // comma, leaving `end` short of the text's end.
    const double value = ::strtod_l(text.c_str(), &end, documentsLocale());
    // The whole text must be consumed: "12abc" stops after 12 and is refused, while "1e3" reads
    // 1000 and "inf" reads infinity.
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

bool documentCanGenerate(const EnterpriseDocumentsState &state)
{
    return !state.isWorking && !state.caseID.empty() && !state.stage.empty() && !state.documentType.empty();
}

DocumentResultButtons documentResultButtons(const brannoway::GeneratedDocument &document, bool isWorking)
{
    DocumentResultButtons buttons;
    const std::optional<std::string> id = document.resolvedID();
    // Empty content counts as unread, so an empty string shows "读取正文" rather than "复制".
    buttons.showCopy = document.content && !document.content->empty();
    // A press without an identifier would change nothing, so "读取正文" only waits for the work.
    buttons.readEnabled = !isWorking;
    // Download and the legal IDE entity both come from the same resolvedID, so a document without
    // an identifier gets neither.
    buttons.downloadEnabled = id.has_value() && !isWorking;
    buttons.legalIDEEntity = id;
    return buttons;
}

std::string documentFindingSummary(const std::vector<std::string> &findingTypes)
{
    // The fallback applies only to an empty list. Empty strings inside a list are still joined, so
    // {"a","","b"} gives "a、、b".
    if (findingTypes.empty())
        return "未分类直接标识";
    std::string summary;
    for (const std::string &type : findingTypes) {
        if (!summary.empty())
            summary += "、";
        summary += type;
    }
    return summary;
}

bool documentExceptionCanSubmit(std::string_view reason, bool isWorking)
{
    return !isWorking && reasonWithinBounds(reason).has_value();
}

std::optional<std::string> documentExceptionReason(std::string_view reason)
{
    return reasonWithinBounds(reason);
}

void clearPendingContent(EnterpriseDocumentsState &state)
{
    state.showContentException = false;
    state.contentExceptionReason.clear();
    state.pendingContentPreflight.reset();
    state.pendingContentFindingSummary.clear();
}

void clearPendingDownload(EnterpriseDocumentsState &state)
{
    state.showDownloadException = false;
    state.downloadExceptionReason.clear();
    state.pendingDownloadID.clear();
    state.pendingDownloadName.clear();
    state.pendingDownloadClearanceID.clear();
    state.pendingDownloadFindingSummary.clear();
    state.pendingDownloadPreflight.reset();
}

DocumentReadStep documentReadStep(const brannoway::DocumentRepresentationPreflight &preflight)
{
    // A blocked preflight that already carries an exception status is not asked about again;
    // isReadAuthorized then decides between Read and Invalid.
    if (preflight.status == "blocked" && !preflight.exceptionStatus)
        return DocumentReadStep::AskException;
    return preflight.isReadAuthorized() ? DocumentReadStep::Read : DocumentReadStep::Invalid;
}

std::string documentReadNotice(const brannoway::DocumentRepresentationPreflight &preflight)
{
    // Only an exception status of exactly "approved" picks the first notice; any other status, or
    // none, picks the single-use redaction notice.
    return preflight.exceptionStatus == "approved"
               ? "本次异人批准许可已由原申请人使用；再次读取必须重新预检。"
               : "正文已通过本次单次脱敏许可读取。";
}

void blockDocumentDownload(EnterpriseDocumentsState &state, const std::string &id, const std::string &name,
                           const brannoway::DocumentDownloadPreflight &preflight)
{
    state.pendingDownloadID = id;
    state.pendingDownloadName = name;
    // The clearance is stored apart from the preflight so that it survives when a successful
    // exception request resets the preflight, and the view can still download with it.
    state.pendingDownloadClearanceID = preflight.clearanceID;
    state.pendingDownloadFindingSummary = documentFindingSummary(preflight.findingTypes);
    state.pendingDownloadPreflight = preflight;
    // A reason typed for an earlier blocked download is dropped, so the sheet opens empty with
    // submit disabled.
    state.downloadExceptionReason.clear();
    state.showDownloadException = true;
}

QString dlpExitLabel(brannoway::EnterpriseDLPExit exit)
{
    switch (exit) {
    case brannoway::EnterpriseDLPExit::OfficeDelivery:
        return QStringLiteral("办公外发");
    case brannoway::EnterpriseDLPExit::DocumentDownload:
        return QStringLiteral("文书下载");
    case brannoway::EnterpriseDLPExit::EvidenceTextAccess:
        return QStringLiteral("证据读取/下载");
    case brannoway::EnterpriseDLPExit::CaseFileDownload:
        return QStringLiteral("案件文件下载");
    }
    // Reached only for a value outside the four enumerators, such as a cast integer; the row then
    // shows an empty label.
    return {};
}

QString dlpRequesterLine(const brannoway::EnterpriseDLPException &exception)
{
    return QStringLiteral("申请人：") + QString::fromStdString(exception.requestedByActorID) +
           QStringLiteral(" · revision ") + QString::number(exception.revision);
}

QString dlpExpiryLine(const brannoway::EnterpriseDLPException &exception)
{
    return QStringLiteral("到期：") + QString::fromStdString(exception.expiresAt);
}

DLPReviewButtons dlpReviewButtons(const brannoway::EnterpriseDLPException &exception,
                                  const std::optional<brannoway::EnterpriseProfile> &profile)
{
    // Without a profile there is no match, so the row offers approve and reject; requesters are
    // matched with canonicallyEqual, as cases are.
    const bool ownRequest =
        profile && brannoway::text::canonicallyEqual(profile->id, exception.requestedByActorID);
    return ownRequest ? DLPReviewButtons::RevokeOnly : DLPReviewButtons::ApproveAndReject;
}

std::string checkedDLPDecisionReason(std::string_view typed)
{
    std::optional<std::string> reason = reasonWithinBounds(typed);
    if (!reason)
        throw brannoway::EnterpriseAPIError::server(kDocumentPromptRuleStatus,
                                                    "决定理由至少 8 个字且不超过 500 个字");
    return std::move(*reason);
}

} // namespace calderwick
