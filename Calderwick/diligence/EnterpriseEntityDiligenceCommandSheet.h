#pragma once

#include "Calderwick/diligence/EnterpriseEntityDiligenceSheet.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceSubmission.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QCheckBox;
class QFormLayout;
class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseEntityDiligenceStore;
class EnterpriseValuePicker;

/// The modal form of every diligence write: the rows of one command over a plain form state,
/// a confirmation worded for the command, and "提交", which is offered only while the toggle is
/// on and the store runs no write. "取消" closes at once and writes nothing. When first shown
/// the form takes the store's first currently valid authorization and first snapshot into its
/// two record pickers; the pickers follow the store's lists from then on, the choice does not.
/// "提交" builds the body (a refusal shows its text and sends nothing) and hands it to the
/// store; the form closes once that write and its reload have succeeded, and keeps every field
/// and the toggle, showing the error, after a failure. A write the store turns away (another
/// one runs) leaves the form as it is.
class EnterpriseEntityDiligenceCommandSheet final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseEntityDiligenceCommandSheet(EnterpriseEntityDiligenceSheet sheet,
                                          EnterpriseEntityDiligenceStore *store, QWidget *parent = nullptr,
                                          EnterpriseDiligenceClock clock = systemDiligenceClock);

    [[nodiscard]] const EnterpriseEntityDiligenceSheet &sheet() const { return m_sheet; }
    [[nodiscard]] QString title() const { return m_sheet.title(); }
    [[nodiscard]] const EnterpriseEntityDiligenceForm &form() const { return m_form; }

    /// Builds the body and starts the store's write; what "提交" does.
    void submit();

    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QCheckBox *confirmToggle() const { return m_confirm; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    /// The input or read-only value of the row titled `title`, or null.
    [[nodiscard]] QWidget *row(const QString &title) const;
    /// The titles of the rows, top to bottom.
    [[nodiscard]] QStringList rowTitles() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    using Option = EnterpriseDiligenceOption;
    using TextField = std::string EnterpriseEntityDiligenceForm::*;

    QWidget *buildHeader();
    QWidget *buildFooter();
    void buildRows();
    void buildSubjectRows();
    void buildAuthorizationRows();
    void buildSnapshotRows();
    void buildRelationshipRows();
    void buildCorrectionRows();
    void addText(const QString &title, TextField field, bool monospaced = false);
    EnterpriseValuePicker *addPicker(const QString &title, TextField field,
                                     const std::vector<Option> &options);
    void addReadOnly(const QString &title, const QString &value);
    void addRecordPickers(bool authorization, bool snapshot);
    void refreshRecordOptions();
    void updateSubmit();
    void showError(const QString &message);
    bool startWrite(const EnterpriseEntityDiligenceCommand &command);

    EnterpriseEntityDiligenceSheet m_sheet;
    QPointer<EnterpriseEntityDiligenceStore> m_store;
    EnterpriseDiligenceClock m_clock;
    EnterpriseEntityDiligenceForm m_form;
    bool m_prefilled = false;

    QFormLayout *m_rows = nullptr;
    EnterpriseValuePicker *m_authorizationPicker = nullptr;
    EnterpriseValuePicker *m_snapshotPicker = nullptr;
    QCheckBox *m_confirm = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace calderwick
