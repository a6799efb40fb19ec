#pragma once

#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Calderwick/evidence/EnterpriseEvidencesActions.h"
#include "Calderwick/evidence/EvidenceRow.h"
#include "Calderwick/kit/EnterpriseStoreListScreen.h"

#include <QPointer>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QPushButton;

namespace calderwick {

class EnterpriseDesktopServices;
class EnterpriseEvidenceUploadSheet;
class WorkspaceModel;

/// The screen of the section "证据管理": the enterprise's evidence items as the workspace lists
/// them, with uploading a chosen file as a new item, downloading, previewing and deleting.
/// It loads no list of its own. A row lives as long as its item is listed, so what it
/// remembers (a clearance to retry with, a visual DLP panel, the open preview) survives the
/// list being redrawn. Uploads and deletes run on when the screen goes, and while one runs its
/// own button stays disabled. Every failure shows the alert "操作未完成" with the error's
/// text and leaves what was typed in place.
class EnterpriseEvidencesView final : public EnterpriseStoreListScreen
{
    Q_OBJECT

public:
    /// `model` must outlive the screen; `desktop` chooses files and opens previews.
    EnterpriseEvidencesView(WorkspaceModel *model, EnterpriseEvidencesActions actions,
                            std::shared_ptr<EnterpriseDesktopServices> desktop, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *uploadButton() const { return actionButton(); }
    /// The rows in the listed order.
    [[nodiscard]] const std::vector<EvidenceRow *> &rows() const { return m_rows; }
    [[nodiscard]] EnterpriseEvidenceUploadSheet *uploadSheet() const;

private:
    /// Brings the rows in line with the listed items when another list is published (or at once
    /// with `force`), keeping the row of every item still listed.
    void apply(bool force) override;
    void chooseFile();
    void openUploadSheet(const std::filesystem::path &file);
    void upload();

    std::shared_ptr<const EnterpriseEvidencesActions> m_actions;
    std::shared_ptr<EnterpriseDesktopServices> m_desktop;
    /// The type the next upload sheet starts with: the one the last sheet used.
    QString m_evidenceType;
    std::vector<EvidenceRow *> m_rows;
    /// The rows by item identifier; a repeated identifier gets a row of its own.
    std::map<std::pair<std::string, int>, EvidenceRow *> m_rowsByKey;
    QPointer<EnterpriseEvidenceUploadSheet> m_sheet;
};

} // namespace calderwick
