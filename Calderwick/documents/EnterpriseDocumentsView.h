#pragma once

#include "Brannoway/documents/EnterpriseDocument.h"
#include "Calderwick/documents/EnterpriseDocumentsActions.h"
#include "Calderwick/documents/EnterpriseDocumentsLogic.h"

#include <QPointer>
#include <QScrollArea>

#include <exception>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseDesktopServices;
class EnterpriseDLPExceptionReviewPanel;
class EnterpriseDocumentExceptionSheet;
class EnterpriseLegalIDECapabilityEntry;
class EnterpriseProgressIndicator;
class EnterpriseValuePicker;
class WorkspaceModel;

/// The screen of the section "文书生成": a case, a stage and a type the service offers for it,
/// a short drafting form, and a document generated from the official template. The last
/// document is shown with its text once read; reading and downloading each pass a DLP
/// preflight first, and a blocked one opens a sheet on which an exception is requested for a
/// second person's review. The review panel of pending exceptions closes the screen.
///
/// Every call runs to its end when the screen goes. One flag holds the screen while a
/// generation, a read, a download or an exception request runs; options load beside it.
/// Answers of options, generations and reads for a case no longer chosen are dropped. A
/// download's clearance kept after a filed exception is spent by the next "下载" of the same
/// document, without a new preflight, and stays until a save succeeds, another document's
/// download is blocked, or the screen goes. Every failure shows in the alert "操作未完成".
class EnterpriseDocumentsView final : public QScrollArea
{
    Q_OBJECT

public:
    /// `model` must outlive the screen; `desktop` asks where to save a download.
    EnterpriseDocumentsView(WorkspaceModel *model, EnterpriseDocumentsActions actions,
                            std::shared_ptr<EnterpriseDesktopServices> desktop, QWidget *parent = nullptr);

    [[nodiscard]] const EnterpriseDocumentsState &state() const { return m_state; }

    [[nodiscard]] QLabel *noticeLabel() const { return m_notice; }
    [[nodiscard]] bool showsNotice() const;
    [[nodiscard]] EnterpriseValuePicker *casePicker() const { return m_casePicker; }
    [[nodiscard]] EnterpriseValuePicker *stagePicker() const { return m_stagePicker; }
    [[nodiscard]] EnterpriseValuePicker *typePicker() const { return m_typePicker; }
    [[nodiscard]] QLabel *roleLabel() const { return m_role; }
    [[nodiscard]] QPlainTextEdit *lawsuitRequestEditor() const { return m_lawsuitRequest; }
    [[nodiscard]] QPlainTextEdit *factsReasonsEditor() const { return m_factsReasons; }
    [[nodiscard]] QLineEdit *amountField() const { return m_amount; }
    [[nodiscard]] QPlainTextEdit *notesEditor() const { return m_notes; }
    [[nodiscard]] QPushButton *generateButton() const { return m_generate; }
    [[nodiscard]] EnterpriseProgressIndicator *generateProgress() const { return m_generateProgress; }

    [[nodiscard]] EnterpriseContentUnavailableView *noDocumentView() const { return m_noDocument; }
    [[nodiscard]] bool showsDocument() const;
    [[nodiscard]] QLabel *documentNameLabel() const { return m_documentName; }
    /// Null while the document has no resolved identifier.
    [[nodiscard]] EnterpriseLegalIDECapabilityEntry *legalIDEEntry() const { return m_legalIDE; }
    [[nodiscard]] QPushButton *copyButton() const { return m_copy; }
    [[nodiscard]] QPushButton *readButton() const { return m_read; }
    [[nodiscard]] QPushButton *downloadButton() const { return m_download; }
    [[nodiscard]] QPlainTextEdit *contentView() const { return m_content; }
    [[nodiscard]] EnterpriseContentUnavailableView *unreadView() const { return m_unread; }
    [[nodiscard]] bool showsContent() const;

    [[nodiscard]] EnterpriseDocumentExceptionSheet *downloadSheet() const;
    [[nodiscard]] EnterpriseDocumentExceptionSheet *contentSheet() const;
    [[nodiscard]] EnterpriseDLPExceptionReviewPanel *reviewPanel() const { return m_reviewPanel; }
    [[nodiscard]] QMessageBox *alert() const;

private:
    QWidget *contextCard(QWidget *parent);
    QWidget *draftCard(QWidget *parent);
    QWidget *resultCard(QWidget *parent);
    QWidget *documentPage(QWidget *parent);

    void chooseCase(const QString &caseID);
    void loadOptions();
    void generate();
    void loadContent(const brannoway::GeneratedDocument &document);
    void download(const brannoway::GeneratedDocument &document);
    void downloadWithKeptClearance(const std::string &id);
    void submitPendingContentRequest();
    void submitPendingDownloadRequest();
    void copyContent();

    void apply();
    void applyPickers();
    void applyForm();
    void applyResult();
    void applySheets();
    void openSheet(QPointer<EnterpriseDocumentExceptionSheet> &sheet, bool download);
    void showFailure(const std::exception_ptr &error);

    WorkspaceModel *m_model;
    std::shared_ptr<const EnterpriseDocumentsActions> m_actions;
    std::shared_ptr<EnterpriseDesktopServices> m_desktop;
    EnterpriseDocumentsState m_state;

    QWidget *m_noticeRow = nullptr;
    QLabel *m_notice = nullptr;
    EnterpriseValuePicker *m_casePicker = nullptr;
    EnterpriseValuePicker *m_stagePicker = nullptr;
    EnterpriseValuePicker *m_typePicker = nullptr;
    QLabel *m_role = nullptr;
    QPlainTextEdit *m_lawsuitRequest = nullptr;
    QPlainTextEdit *m_factsReasons = nullptr;
    QLineEdit *m_amount = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QPushButton *m_generate = nullptr;
    EnterpriseProgressIndicator *m_generateProgress = nullptr;
    QStackedWidget *m_result = nullptr;
    EnterpriseContentUnavailableView *m_noDocument = nullptr;
    QWidget *m_document = nullptr;
    QLabel *m_documentName = nullptr;
    QWidget *m_legalIDESlot = nullptr;
    EnterpriseLegalIDECapabilityEntry *m_legalIDE = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_download = nullptr;
    QStackedWidget *m_body = nullptr;
    QPlainTextEdit *m_content = nullptr;
    EnterpriseContentUnavailableView *m_unread = nullptr;
    EnterpriseDLPExceptionReviewPanel *m_reviewPanel = nullptr;
    QPointer<EnterpriseDocumentExceptionSheet> m_downloadSheet;
    QPointer<EnterpriseDocumentExceptionSheet> m_contentSheet;
    QPointer<QMessageBox> m_alert;
};

} // namespace calderwick
