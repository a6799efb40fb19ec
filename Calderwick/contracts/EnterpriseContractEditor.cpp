/*
 * Edits a contract draft held by reference, so every change lands in the caller's draft at once.
 * buildForm makes one field per draft member and wires each edit straight into that member. The
 * save button's enabled state comes from contractEditorCanSave and m_saving, and is recomputed at
 * construction, on title edits and whenever setSaving is called.
 */
#include "EnterpriseContractEditor.h"

#include "Calderwick/contracts/EnterpriseContractSheetsLogic.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr QSize kContractEditorSize{600, 620};
constexpr int kContractContentHeight = 180;

} // namespace

EnterpriseContractEditor::EnterpriseContractEditor(brannoway::EnterpriseContractDraft &draft,
                                                   const std::vector<std::string> &types,
                                                   std::function<void()> save, QWidget *parent)
    : QDialog(parent)
    , m_draft(draft)
    , m_saveAction(std::move(save))
{
    m_frame = makeEditorSheetFrame(this, kContractEditorSize, contractEditorTitle(m_draft));
    // The click re-checks the same condition as the enabled state before handing over to the save
    // action.
    connect(m_frame.save, &QPushButton::clicked, this, [this] {
        if (contractEditorCanSave(m_draft) && !m_saving)
            m_saveAction();
    });
    layOutEditorSheetFrame(this, m_frame, buildForm(types), kSpace20);
    updateSaveButton();
}

QWidget *EnterpriseContractEditor::buildForm(const std::vector<std::string> &types)
{
    auto *form = new QWidget(this);
    auto *fields = new QFormLayout(form);
    fields->setContentsMargins(kSpace20, 0, kSpace20, 0);

    m_name = textField(m_draft.title, form);
    // Only edits of the name refresh the save button.
    connect(m_name, &QLineEdit::textEdited, this, [this] { updateSaveButton(); });
    m_type = new EnterpriseValuePicker(form);
    m_type->setOptions(contractTypeOptions(types));
    m_type->setValue(QString::fromStdString(m_draft.contractType));
    connect(m_type, &EnterpriseValuePicker::valuePicked, this,
            [this](const QString &value) { m_draft.contractType = value.toStdString(); });
    m_partyA = textField(m_draft.partyA, form);
    m_partyB = textField(m_draft.partyB, form);
    // The amount is shown in the system locale. Each edit is parsed the same way, with the current
    // amount passed as the fallback for text that does not read as a number.
    m_amount = new QLineEdit(contractAmountFieldText(m_draft.amount, QLocale::system()), form);
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.amount = contractAmountFromField(text, QLocale::system(), m_draft.amount);
    });
    m_currency = textField(m_draft.currency, form);
    m_content = new QPlainTextEdit(form);
    // The text is filled before textChanged is connected, so the initial fill does not write back
    // into the draft.
    m_content->setPlainText(QString::fromStdString(m_draft.content));
    m_content->setFixedHeight(kContractContentHeight);
    m_content->setFrameShape(QFrame::StyledPanel);
    connect(m_content, &QPlainTextEdit::textChanged, this,
            [this] { m_draft.content = m_content->toPlainText().toStdString(); });

    fields->addRow(QStringLiteral("合同名称"), m_name);
    fields->addRow(QStringLiteral("合同类型"), m_type);
    fields->addRow(QStringLiteral("甲方"), m_partyA);
    fields->addRow(QStringLiteral("乙方"), m_partyB);
    fields->addRow(QStringLiteral("合同金额（可选）"), m_amount);
    fields->addRow(QStringLiteral("币种"), m_currency);
    auto *contentColumn = new QVBoxLayout;
    contentColumn->addWidget(plainLabel(QStringLiteral("合同正文"), font(), form));
    contentColumn->addWidget(m_content);
    fields->addRow(contentColumn);
    return form;
}

// The lambda keeps a reference to a member of the draft, which is valid only while the draft
// outlives the sheet. textEdited fires only on user edits, not when the text is set from code.
QLineEdit *EnterpriseContractEditor::textField(std::string &field, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::fromStdString(field), parent);
    connect(edit, &QLineEdit::textEdited, this,
            [&field](const QString &text) { field = text.toStdString(); });
    return edit;
}

// The caller sets this around a save it runs, which keeps the button off so a second save cannot
// start.
void EnterpriseContractEditor::setSaving(bool saving)
{
    m_saving = saving;
    updateSaveButton();
}

void EnterpriseContractEditor::updateSaveButton()
{
    m_frame.save->setEnabled(contractEditorCanSave(m_draft) && !m_saving);
}

} // namespace calderwick
