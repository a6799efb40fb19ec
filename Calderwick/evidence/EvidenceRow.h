#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Calderwick/evidence/EnterpriseEvidenceLogic.h"
#include "Calderwick/evidence/EnterpriseEvidencesActions.h"
#include "Calderwick/kit/EnterpriseRowWrites.h"

#include <QFrame>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseDesktopServices;
class EnterpriseLegalIDECapabilityEntry;

/// The strip under a row that shows where the visual clearance of one permission stands and
/// offers what can be done with it; it only reports presses to its row.
class EvidenceVisualDLPPanel final : public QFrame
{
    Q_OBJECT

public:
    EvidenceVisualDLPPanel(brannoway::EnterpriseVisualDLPPermission permission, QWidget *parent = nullptr);

    /// Redraws the panel for `state` at `now`; `requesting` and `revoking` disable "申请" and
    /// "撤销" while such a write of this panel runs.
    void setState(const EvidenceVisualDLPState &state, std::string_view evidenceID,
                  brannoway::EnterpriseDate now, bool requesting, bool revoking);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *statusLabel() const { return m_status; }
    [[nodiscard]] QPushButton *requestButton() const { return m_request; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *revokeButton() const { return m_revoke; }
    [[nodiscard]] QPushButton *retryButton() const { return m_retry; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    brannoway::EnterpriseVisualDLPPermission m_permission;
    QLabel *m_title;
    QLabel *m_status;
    QPushButton *m_request;
    QPushButton *m_refresh;
    QPushButton *m_revoke;
    QPushButton *m_retry;
};

/// One evidence item of the list: its title and attributes, the legal IDE entry and the
/// buttons "下载", "预览" and "删除", with a visual DLP panel per permission while the service
/// demands a visual clearance. The row remembers, per side, the clearance its next press
/// retries with; the screen keeps a row (and so that memory) for as long as its item is listed.
/// Downloads are offered in the save dialog and then released; the last preview stays open
/// until the next preview or until the row goes, which releases it.
class EvidenceRow final : public QFrame
{
    Q_OBJECT

public:
    /// What every row of a screen shares.
    struct Context
    {
        std::shared_ptr<const EnterpriseEvidencesActions> actions;
        std::shared_ptr<EnterpriseDesktopServices> desktop;
        /// Shows a failure in the screen's alert.
        std::function<void(const QString &)> showFailure;
    };
    using Permission = brannoway::EnterpriseVisualDLPPermission;

    EvidenceRow(brannoway::EnterpriseEvidence item, Context context, QWidget *parent = nullptr);
    ~EvidenceRow() override;

    /// The item as the store lists it now; what the row remembers stays.
    void setItem(brannoway::EnterpriseEvidence item);
    [[nodiscard]] const brannoway::EnterpriseEvidence &item() const { return m_item; }

    void download();
    void preview();

    [[nodiscard]] const EvidenceAccessSide &side(Permission permission) const;
    [[nodiscard]] const std::optional<EvidenceVisualDLPState> &visualDLPState(Permission permission) const
    {
        return side(permission).visualDLP;
    }
    [[nodiscard]] const std::optional<brannoway::EnterpriseDownloadedFile> &previewArtifact() const
    {
        return m_previewArtifact;
    }

    /// The panel's actions: each starts one store call and returns.
    void requestVisualDLP(Permission permission);
    void refreshVisualDLP(Permission permission);
    void revokeVisualDLP(Permission permission, const brannoway::EnterpriseVisualDLPRequest &request);
    void retryVisualDLP(Permission permission);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] EnterpriseLegalIDECapabilityEntry *legalIDEEntry() const { return m_legalIDE; }
    [[nodiscard]] QPushButton *downloadButton() const { return m_download; }
    [[nodiscard]] QPushButton *previewButton() const { return m_preview; }
    [[nodiscard]] QPushButton *deleteButton() const { return m_delete; }
    /// The panel of a permission; hidden while that side has no visual state.
    [[nodiscard]] EvidenceVisualDLPPanel *panel(Permission permission) const;

private:
    enum class PreviewSource
    {
        First,
        Retry,
        VisualRetry
    };

    EvidenceAccessSide &mutableSide(Permission permission);
    void remove();
    /// Puts a request answer into the state of a permission; an answer for a closed panel is dropped.
    void updateVisualDLP(Permission permission, brannoway::EnterpriseVisualDLPRequest request);
    /// Runs one visual clearance call; `running`, when given, counts it while it runs.
    void runVisualClearance(Permission permission, int *running,
                            std::function<brannoway::EnterpriseVisualDLPRequest(std::stop_token)> call);
    void retryVisualDownload(const EvidenceVisualDLPState &state);
    void retryVisualPreview(const EvidenceVisualDLPState &state);
    using OriginalFetch = std::function<brannoway::EnterpriseDownloadedFile(std::stop_token)>;
    /// The fetch of the item's original through `first`, or, when a clearance `pending` is kept,
    /// its retry through `retry`.
    [[nodiscard]] OriginalFetch
    originalFetch(const std::string &pending,
                  EnterpriseEvidencesActions::Fetch EnterpriseEvidencesActions::*first,
                  EnterpriseEvidencesActions::Retry EnterpriseEvidencesActions::*retry);
    /// Runs `fetch` and offers its file in the save dialog; `done` gets the fetch's failure,
    /// or the save's failure (null when saved or cancelled).
    void fetchAndSave(
        std::function<brannoway::EnterpriseDownloadedFile(std::stop_token)> fetch,
        std::function<void(const std::exception_ptr &fetchFailure, const std::exception_ptr &saveFailure)>
            done);
    /// Runs `fetch` and opens its file as the row's preview; `done` gets the failure, if any.
    void fetchAndOpen(std::function<brannoway::EnterpriseDownloadedFile(std::stop_token)> fetch,
                      PreviewSource source, std::function<void(const std::exception_ptr &failure)> done);
    /// How a fetched preview fared on the desktop.
    enum class PreviewOpening
    {
        Opened,
        /// Not a file the client hands to the desktop (only a PDF is).
        Refused,
        /// A PDF that no application of the desktop opened.
        NoApplication,
    };
    /// On the GUI thread, with a fetched preview: opens it and keeps it, or tells why it did not.
    PreviewOpening showPreview(const brannoway::EnterpriseDownloadedFile &file, PreviewSource source);
    void releaseInBackground(const brannoway::EnterpriseDownloadedFile &file) const;
    void releasePreviewArtifact();
    void failed(Permission permission, const std::exception_ptr &failure);
    void refreshPanels();
    [[nodiscard]] brannoway::evidence::RequestTOTP totpPrompt();
    [[nodiscard]] brannoway::evidence::RequestExceptionReason reasonPrompt();

    brannoway::EnterpriseEvidence m_item;
    Context m_context;
    EvidenceAccessSide m_downloadSide;
    EvidenceAccessSide m_previewSide;
    std::optional<brannoway::EnterpriseDownloadedFile> m_previewArtifact;
    /// The deletes of this item that run; its button stays off meanwhile.
    EnterpriseRowWrites m_deletes{[this] { m_delete->setEnabled(!m_deletes.isPending(m_item.id)); }};
    /// Requests and revocations running, per permission (download first).
    std::array<int, 2> m_requesting{};
    std::array<int, 2> m_revoking{};

    QLabel *m_title;
    QLabel *m_subtitle;
    EnterpriseLegalIDECapabilityEntry *m_legalIDE;
    QPushButton *m_download;
    QPushButton *m_preview;
    QPushButton *m_delete;
    EvidenceVisualDLPPanel *m_downloadPanel;
    EvidenceVisualDLPPanel *m_previewPanel;
};

} // namespace calderwick
