#pragma once

#include "Brannoway/cases/EnterpriseCaseAccess.h"
#include "Calderwick/cases/EnterpriseCasesActions.h"
#include "Calderwick/cases/EnterpriseCasesLogic.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>

#include <exception>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace calderwick {

class EnterpriseValuePicker;
class WorkspaceModel;

/// One grant of the list: member, attributes line and digest, and for an active grant the
/// buttons "更新" and "撤销", which only report to the sheet.
class EnterpriseCaseAccessAssignmentRow final : public QFrame
{
    Q_OBJECT

public:
    EnterpriseCaseAccessAssignmentRow(const brannoway::EnterpriseCaseAccessAssignment &assignment,
                                      QWidget *parent = nullptr);

    [[nodiscard]] QStringList texts() const;
    /// Null for a revoked grant.
    [[nodiscard]] QPushButton *updateButton() const { return m_update; }
    [[nodiscard]] QPushButton *revokeButton() const { return m_revoke; }

signals:
    void updateRequested();
    void revokeRequested();

private:
    std::vector<QLabel *> m_lines;
    QPushButton *m_update = nullptr;
    QPushButton *m_revoke = nullptr;
};

/// The sheet in which a grant is revoked with a reason.
class EnterpriseCaseAccessRevokeSheet final : public QDialog
{
    Q_OBJECT

public:
    explicit EnterpriseCaseAccessRevokeSheet(QWidget *parent = nullptr);

    [[nodiscard]] QPlainTextEdit *reasonEditor() const { return m_reason; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }

private:
    QPlainTextEdit *m_reason;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
};

/// The sheet on which the company owner administers who may work on one case: the grants of
/// the case with the case version, a new grant or a change of one, and revocation with a
/// reason. Everything shown comes from the administration the workspace publishes, and only
/// while it is this case's: another case's grants are never shown. Each write carries the
/// versions the user saw; a conflict reloads the grants before its alert, and the editor keeps
/// every input through any failure. The load of the sheet's appearance and every write run on
/// when the sheet goes. While any of them runs, the submit and confirm buttons stay disabled.
class EnterpriseCaseAccessAdministrationView final
    : public QDialog,
      private EnterpriseScreenWiring<EnterpriseCaseAccessActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the sheet.
    EnterpriseCaseAccessAdministrationView(std::string caseID, WorkspaceModel *model,
                                           EnterpriseCaseAccessActions actions, QWidget *parent = nullptr);

    [[nodiscard]] const std::string &caseID() const { return m_caseID; }
    [[nodiscard]] CaseAccessBody body() const { return m_shownBody; }
    [[nodiscard]] bool isWorking() const { return m_running > 0; }

    [[nodiscard]] QGroupBox *editorBox() const { return m_editorBox; }
    [[nodiscard]] QGroupBox *listBox() const { return m_listBox; }
    [[nodiscard]] EnterpriseValuePicker *principalPicker() const { return m_principal; }
    [[nodiscard]] QLabel *memberLabel() const { return m_member; }
    [[nodiscard]] EnterpriseValuePicker *permissionPicker() const { return m_permission; }
    [[nodiscard]] QLineEdit *digestField() const { return m_digest; }
    [[nodiscard]] QCheckBox *expirySwitch() const { return m_hasExpiry; }
    [[nodiscard]] QDateTimeEdit *expiryPicker() const { return m_expiresAt; }
    [[nodiscard]] QPushButton *cancelUpdateButton() const { return m_cancelUpdate; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QLabel *emptyListLabel() const { return m_emptyList; }
    [[nodiscard]] const std::vector<EnterpriseCaseAccessAssignmentRow *> &rows() const { return m_rows; }
    [[nodiscard]] QPushButton *reloadButton() const { return m_reload; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] EnterpriseCaseAccessRevokeSheet *revokeSheet() const { return m_revokeSheet; }
    [[nodiscard]] QMessageBox *alert() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildReady();
    QWidget *buildEditor(QWidget *parent);
    QWidget *buildLoading();
    QWidget *buildUnavailable();
    void apply();
    void applyAdministration(const brannoway::EnterpriseCaseAccessAdministration &administration);
    void updateEditor();
    void updateButtons();

    void load();
    void resetEditor();
    void beginUpdate(const brannoway::EnterpriseCaseAccessAssignment &assignment);
    void submit();
    void openRevokeSheet(const brannoway::EnterpriseCaseAccessAssignment &assignment);
    void revoke();
    /// Runs one store call of the sheet, counted as running until its outcome is in.
    void run(std::function<void(std::stop_token)> work, std::function<void()> succeeded);
    void showFailure(const std::exception_ptr &error);
    [[nodiscard]] const brannoway::EnterpriseCaseAccessAdministration *shownAdministration() const;

    std::string m_caseID;
    std::optional<brannoway::EnterpriseCaseAccessAssignment> m_editingAssignment;
    std::optional<brannoway::EnterpriseCaseAccessAssignment> m_revokingAssignment;
    int m_running = 0;
    CaseAccessBody m_shownBody = CaseAccessBody::Unavailable;
    std::vector<brannoway::EnterpriseCaseAccessPrincipal> m_shownPrincipals;
    std::optional<std::vector<brannoway::EnterpriseCaseAccessAssignment>> m_shownAssignments;

    QPushButton *m_close = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_ready = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_unavailable = nullptr;
    QGroupBox *m_editorBox = nullptr;
    EnterpriseValuePicker *m_principal = nullptr;
    QWidget *m_principalRow = nullptr;
    QLabel *m_member = nullptr;
    EnterpriseValuePicker *m_permission = nullptr;
    QLineEdit *m_digest = nullptr;
    QCheckBox *m_hasExpiry = nullptr;
    QWidget *m_expiryRow = nullptr;
    QDateTimeEdit *m_expiresAt = nullptr;
    QPushButton *m_cancelUpdate = nullptr;
    QPushButton *m_submit = nullptr;
    QGroupBox *m_listBox = nullptr;
    QLabel *m_emptyList = nullptr;
    QWidget *m_listArea = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    std::vector<EnterpriseCaseAccessAssignmentRow *> m_rows;
    QPushButton *m_reload = nullptr;
    QPointer<EnterpriseCaseAccessRevokeSheet> m_revokeSheet;
    QPointer<QMessageBox> m_alert;
};

} // namespace calderwick
