#pragma once

#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/documents/EnterpriseDocument.h"
#include "Brannoway/errors/EnterpriseErrorPayloads.h"
#include "Brannoway/session/EnterpriseProfile.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

// What the documents screen, its exception sheets and the DLP exception review panel show and
// allow, derived from records and screen state without widgets.

/// Everything the documents screen remembers; it lives as long as the screen. Empty texts mean
/// "none chosen" for the case, stage and type, and "nothing pending" for the pending fields.
struct EnterpriseDocumentsState
{
    std::string caseID;
    std::optional<brannoway::DocumentOptions> options;
    std::string stage;
    std::string documentType;
    std::string lawsuitRequest;
    std::string factsReasons;
    std::string amount;
    std::string notes;
    /// The last generated or read document.
    std::optional<brannoway::GeneratedDocument> document;
    /// A generation, read, download or exception request runs.
    bool isWorking = false;
    bool showDownloadException = false;
    std::string downloadExceptionReason;
    std::string pendingDownloadID;
    std::string pendingDownloadName;
    /// The blocked download preflight's clearance: once its exception is filed, the next
    /// "下载" of the same document fetches with it instead of asking for a new preflight.
    std::string pendingDownloadClearanceID;
    std::string pendingDownloadFindingSummary;
    std::optional<brannoway::DocumentDownloadPreflight> pendingDownloadPreflight;
    bool showContentException = false;
    std::string contentExceptionReason;
    std::optional<brannoway::DocumentRepresentationPreflight> pendingContentPreflight;
    std::string pendingContentFindingSummary;
    /// The last DLP notice shown under the caption; empty shows none.
    std::string dlpNotice;

    bool operator==(const EnterpriseDocumentsState &) const = default;
};

/// The case of `cases` whose identifier is `caseID`, the first when several are.
[[nodiscard]] const brannoway::EnterpriseCase *
documentCase(const std::vector<brannoway::EnterpriseCase> &cases, std::string_view caseID);
/// "企业方身份": the chosen case's role, "-" when no listed case is chosen.
[[nodiscard]] QString documentEnterpriseRole(const std::vector<brannoway::EnterpriseCase> &cases,
                                             std::string_view caseID);

/// A new case was chosen: an empty choice only forgets the options; any other resets stage,
/// type and document and fills the two texts from the case (empty when it is not listed or
/// lacks them). Amount and notes stay. Tells whether the options must be loaded.
bool chooseDocumentCase(EnterpriseDocumentsState &state, const std::vector<brannoway::EnterpriseCase> &cases,
                        std::string caseID);

/// A type's entry in the picker: its label, with "（官方）" only when `officialTemplate` is true.
[[nodiscard]] QString documentTypeLabel(const brannoway::DocumentType &type);
/// The types offered for the chosen stage; none without options or for a stage without entry.
[[nodiscard]] std::vector<brannoway::DocumentType>
documentTypesForStage(const EnterpriseDocumentsState &state);

/// The amount field read as one number in the C locale, the whole text and nothing else (no
/// blank, separator or unit); none when it does not read. A NaN or infinite reading is kept:
/// the generation body refuses it before anything is sent.
[[nodiscard]] std::optional<double> documentAmount(const std::string &text);
/// "官方模板生成" needs a case, a stage and a type, and nothing of the screen running.
[[nodiscard]] bool documentCanGenerate(const EnterpriseDocumentsState &state);

/// What the result card offers for the shown document.
struct DocumentResultButtons
{
    /// "复制" once a text was read, else "读取正文".
    bool showCopy = false;
    bool readEnabled = false;
    bool downloadEnabled = false;
    /// The entity the legal IDE entry opens; none hides the entry.
    std::optional<std::string> legalIDEEntity;

    bool operator==(const DocumentResultButtons &) const = default;
};
/// A document without a resolved identifier can be neither read nor downloaded nor opened in
/// the legal IDE; nothing is pressed while the screen works.
[[nodiscard]] DocumentResultButtons documentResultButtons(const brannoway::GeneratedDocument &document,
                                                          bool isWorking);

/// The finding types in their order joined with "、"; "未分类直接标识" when none is named.
[[nodiscard]] std::string documentFindingSummary(const std::vector<std::string> &findingTypes);
/// An exception sheet submits a reason of 8 to 500 characters after trimming, while nothing
/// of the screen runs.
[[nodiscard]] bool documentExceptionCanSubmit(std::string_view reason, bool isWorking);
/// The trimmed reason when it has 8 to 500 characters.
[[nodiscard]] std::optional<std::string> documentExceptionReason(std::string_view reason);

/// Forget the blocked read and close its sheet.
void clearPendingContent(EnterpriseDocumentsState &state);
/// Forget the blocked or requested download, its kept clearance included, and close its sheet.
void clearPendingDownload(EnterpriseDocumentsState &state);

/// What a read preflight leads to.
enum class DocumentReadStep
{
    /// Blocked without an exception: the read exception sheet opens.
    AskException,
    /// Authorised: the text is read with its clearance.
    Read,
    /// Neither: the answer is not usable.
    Invalid,
};
[[nodiscard]] DocumentReadStep documentReadStep(const brannoway::DocumentRepresentationPreflight &preflight);
/// The notice after a read with `preflight`'s clearance.
[[nodiscard]] std::string documentReadNotice(const brannoway::DocumentRepresentationPreflight &preflight);

/// Records a blocked download preflight of the document `id` named `name` and opens the sheet.
void blockDocumentDownload(EnterpriseDocumentsState &state, const std::string &id, const std::string &name,
                           const brannoway::DocumentDownloadPreflight &preflight);

// The DLP exception review panel

/// The kind of exit an exception is for, as a row names it.
[[nodiscard]] QString dlpExitLabel(brannoway::EnterpriseDLPExit exit);
/// "申请人：<requester> · revision <n>".
[[nodiscard]] QString dlpRequesterLine(const brannoway::EnterpriseDLPException &exception);
/// "到期：" and the expiry exactly as received.
[[nodiscard]] QString dlpExpiryLine(const brannoway::EnterpriseDLPException &exception);

/// The buttons of a row: the signed-in requester may only withdraw; anyone else, and anyone
/// while no profile is loaded, may approve or reject (the service judges whether they may).
enum class DLPReviewButtons
{
    RevokeOnly,
    ApproveAndReject,
};
[[nodiscard]] DLPReviewButtons dlpReviewButtons(const brannoway::EnterpriseDLPException &exception,
                                                const std::optional<brannoway::EnterpriseProfile> &profile);

/// The reason typed into the decision prompt, trimmed: 8 to 500 characters; else the 422
/// "决定理由至少 8 个字且不超过 500 个字". Control characters pass here; the decision's own
/// reason rule refuses them.
[[nodiscard]] std::string checkedDLPDecisionReason(std::string_view typed);

} // namespace calderwick
