#pragma once

#include "Brannoway/contracts/EnterpriseContract.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

class EnterpriseValuePicker;

/// The form over the ledger's contract draft: every edit is written straight into the draft,
/// which outlives the sheet, so closing reverts nothing. "保存到线上" hands over to `save` and
/// needs only a name of more than white space, and is off while a save of the sheet runs; the
/// ledger closes the sheet when the save succeeded. The amount reads and shows numbers in the user's locale:
/// an empty field is no amount, and text that does not read as a number leaves the amount as it was.
class EnterpriseContractEditor final : public QDialog
{
    Q_OBJECT

public:
    /// `draft` must outlive the sheet; `types` are the service's contract types.
    EnterpriseContractEditor(brannoway::EnterpriseContractDraft &draft, const std::vector<std::string> &types,
                             std::function<void()> save, QWidget *parent = nullptr);

    /// Whether a save started from the sheet runs.
    void setSaving(bool saving);

    [[nodiscard]] QLabel *titleLabel() const { return m_frame.title; }
    [[nodiscard]] QPushButton *closeButton() const { return m_frame.close; }
    [[nodiscard]] QLineEdit *titleField() const { return m_name; }
    [[nodiscard]] EnterpriseValuePicker *typePicker() const { return m_type; }
    [[nodiscard]] QLineEdit *partyAField() const { return m_partyA; }
    [[nodiscard]] QLineEdit *partyBField() const { return m_partyB; }
    [[nodiscard]] QLineEdit *amountField() const { return m_amount; }
    [[nodiscard]] QLineEdit *currencyField() const { return m_currency; }
    [[nodiscard]] QPlainTextEdit *contentEditor() const { return m_content; }
    [[nodiscard]] QPushButton *saveButton() const { return m_frame.save; }

private:
    QWidget *buildForm(const std::vector<std::string> &types);
    QLineEdit *textField(std::string &field, QWidget *parent);
    void updateSaveButton();

    brannoway::EnterpriseContractDraft &m_draft;
    std::function<void()> m_saveAction;
    bool m_saving = false;
    EnterpriseEditorSheetFrame m_frame;
    QLineEdit *m_name = nullptr;
    EnterpriseValuePicker *m_type = nullptr;
    QLineEdit *m_partyA = nullptr;
    QLineEdit *m_partyB = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_currency = nullptr;
    QPlainTextEdit *m_content = nullptr;
};

} // namespace calderwick
