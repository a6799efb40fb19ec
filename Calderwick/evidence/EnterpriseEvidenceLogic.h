#pragma once

#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/dlp/EnterpriseVisualDLP.h"
#include "Brannoway/errors/EnterpriseErrorPayloads.h"
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Brannoway/support/Timestamps.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace calderwick {

// What the evidence screen, its upload sheet, its rows and their prompts and visual DLP
// panels show and allow, derived from records and screen state without widgets.

// The list and the upload sheet

/// A row's second line: evidence type, case name and size, each left out when absent (a
/// present empty text keeps its place), joined with " · "; empty when all three are absent.
[[nodiscard]] QString evidenceRowSubtitle(const brannoway::EnterpriseEvidence &item);

/// The five evidence types in the order they are offered; each is sent as shown.
[[nodiscard]] const QStringList &evidenceTypeOptions();
/// The type a first upload starts with.
[[nodiscard]] QString defaultEvidenceType();

/// The name a chosen file proposes: its file name without the last extension
/// ("scan.final.pdf" gives "scan.final").
[[nodiscard]] QString evidenceNameFromFile(const std::filesystem::path &file);
/// "上传到线上" needs a name with more than white space and line breaks, and no upload of this
/// sheet still running.
[[nodiscard]] bool evidenceUploadCanSubmit(const QString &name, bool uploading);

// The prompts of a protected download or preview

/// The code prompt's hint: the challenge's message, or the fixed hint when it is empty.
[[nodiscard]] QString
evidenceTOTPPromptText(const brannoway::EnterpriseEvidenceTextStepUpChallenge &challenge);
/// The typed code with white space and line breaks trimmed: exactly six characters, each a
/// numeric one (digits of any width or script); else the 422 "动态验证码必须为 6 位数字".
[[nodiscard]] std::string checkedEvidenceTOTP(std::string_view typed);

/// The reason prompt's text: the finding count and the finding types joined with "、"
/// ("未分类敏感标识" when none are named).
[[nodiscard]] QString
evidenceExceptionReasonPromptText(const brannoway::EnterpriseEvidenceOriginalPreflight &preflight);
/// The typed reason, trimmed: 8 to 500 characters; else the 422 "例外申请理由至少 8 个字且不超过
/// 500 个字".
[[nodiscard]] std::string checkedEvidenceExceptionReason(std::string_view typed);

// The access state of a row and its visual DLP panels

/// The visual clearance state of one permission of a row: the service's demand that opened
/// it, and the latest request known for it.
struct EvidenceVisualDLPState
{
    brannoway::EnterpriseEvidenceVisualAccessRequired required;
    std::optional<brannoway::EnterpriseVisualDLPRequest> request;

    bool operator==(const EvidenceVisualDLPState &) const = default;
};

/// What one side (download or preview) of a row remembers between presses.
struct EvidenceAccessSide
{
    /// The clearance the next press retries with; empty means start afresh.
    std::string pendingClearanceID;
    /// While set, the side's visual DLP panel is shown.
    std::optional<EvidenceVisualDLPState> visualDLP;

    bool operator==(const EvidenceAccessSide &) const = default;
};

/// Records a failed download or preview on its side and returns the text to show: a visual
/// refusal keeps its text clearance and opens a fresh panel (its message is shown); a pending
/// exception keeps the blocked preflight's clearance; anything else leaves the side alone.
QString applyEvidenceAccessFailure(EvidenceAccessSide &side, const std::exception_ptr &error);

/// "视觉 DLP · 下载" or "视觉 DLP · 预览".
[[nodiscard]] QString visualDLPTitle(brannoway::EnterpriseVisualDLPPermission permission);
/// The panel's status line at `now`.
[[nodiscard]] QString visualDLPStatusText(const EvidenceVisualDLPState &state, std::string_view evidenceID,
                                          brannoway::EnterpriseDate now);

/// Which of the panel's buttons are offered.
struct VisualDLPButtons
{
    bool request = false;
    bool refresh = true;
    bool revoke = false;
    bool retry = false;

    bool operator==(const VisualDLPButtons &) const = default;
};
[[nodiscard]] VisualDLPButtons visualDLPButtons(const EvidenceVisualDLPState &state,
                                                std::string_view evidenceID,
                                                brannoway::EnterpriseVisualDLPPermission permission,
                                                brannoway::EnterpriseDate now);

/// A preview is opened only as a PDF: its kept file name must end in ".pdf".
[[nodiscard]] bool evidencePreviewMayOpen(const std::filesystem::path &file);

} // namespace calderwick
