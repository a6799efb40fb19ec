#pragma once

#include "Brannoway/cases/EnterpriseCase.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

class EnterpriseValuePicker;

/// The sheet in which a new case is filled in or an existing one changed. It edits its copy of
/// the draft it was opened with and sends nothing itself: "保存到线上" calls `save`, and the
/// cases screen saves `draft()` and closes the sheet only once the save succeeded, so a failed
/// save leaves every input where it was. Texts are kept exactly as typed (nothing trimmed); a
/// picker value that is none of its options stays until the user picks one.
class EnterpriseCaseEditor final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseCaseEditor(brannoway::EnterpriseCaseDraft draft, std::function<void()> save,
                         QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseCaseDraft &draft() const { return m_draft; }
    /// While this editor's save runs its save button stays disabled.
    void setSaving(bool saving);

    [[nodiscard]] QLabel *titleLabel() const { return m_frame.title; }
    [[nodiscard]] QLineEdit *caseNumberField() const { return m_caseNumber; }
    [[nodiscard]] QLineEdit *caseNameField() const { return m_caseName; }
    [[nodiscard]] EnterpriseValuePicker *caseTypePicker() const { return m_caseType; }
    [[nodiscard]] EnterpriseValuePicker *partyRolePicker() const { return m_partyRole; }
    [[nodiscard]] EnterpriseValuePicker *statusPicker() const { return m_status; }
    [[nodiscard]] QPlainTextEdit *descriptionEditor() const { return m_description; }
    [[nodiscard]] QPushButton *saveButton() const { return m_frame.save; }
    [[nodiscard]] QPushButton *closeButton() const { return m_frame.close; }

private:
    QWidget *buildForm();
    void updateSaveButton();

    brannoway::EnterpriseCaseDraft m_draft;
    std::function<void()> m_saveAction;
    bool m_saving = false;
    EnterpriseEditorSheetFrame m_frame;
    QLineEdit *m_caseNumber = nullptr;
    QLineEdit *m_caseName = nullptr;
    EnterpriseValuePicker *m_caseType = nullptr;
    EnterpriseValuePicker *m_partyRole = nullptr;
    EnterpriseValuePicker *m_status = nullptr;
    QPlainTextEdit *m_description = nullptr;
};

} // namespace calderwick
