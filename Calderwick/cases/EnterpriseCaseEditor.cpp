/*
 * Builds the case editor sheet: a shared editor frame supplies the title, close and save buttons,
 * and buildForm adds fields for number, name, three pickers and the description. Each field writes
 * into m_draft as the user changes it, so draft() holds the inputs without a separate read step.
 * The save button's enabled state comes from caseEditorCanSave over the draft and the saving flag,
 * recomputed at construction, on name edits and in setSaving only. Saving itself is left to the
 * callback given at construction.
 */
#include "EnterpriseCaseEditor.h"

#include "Calderwick/cases/EnterpriseCasesLogic.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr QSize kCaseEditorSize{560, 530};
constexpr int kDescriptionHeight = 110;

std::string utf8(const QString &text)
{
    // toStdString yields UTF-8, which is what the draft's std::string fields receive.
    return text.toStdString();
}

} // namespace

EnterpriseCaseEditor::EnterpriseCaseEditor(brannoway::EnterpriseCaseDraft draft, std::function<void()> save,
                                           QWidget *parent)
    : QDialog(parent)
    , m_draft(std::move(draft))
    , m_saveAction(std::move(save))
{
    m_frame = makeEditorSheetFrame(this, kCaseEditorSize, caseEditorTitle(m_draft));
    // The button only calls the callback; the caller is expected to call setSaving around its
    // save, as nothing here disables the button or closes the sheet.
    connect(m_frame.save, &QPushButton::clicked, this, [this] { m_saveAction(); });
    layOutEditorSheetFrame(this, m_frame, buildForm(), kSpace18);
    // Gives the button its state for the incoming draft before any edit.
    updateSaveButton();
}

QWidget *EnterpriseCaseEditor::buildForm()
{
    auto *form = new QWidget(this);
    auto *fields = new QFormLayout(form);
    fields->setContentsMargins(kSpace20, 0, kSpace20, 0);

    m_caseNumber = new QLineEdit(QString::fromStdString(m_draft.caseNumber), form);
    m_caseName = new QLineEdit(QString::fromStdString(m_draft.caseName), form);
    // textEdited fires only on user edits, not for the initial text; unlike the name handler
    // below, this one does not recompute the save button.
    connect(m_caseNumber, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_draft.caseNumber = utf8(text); });
    connect(m_caseName, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.caseName = utf8(text);
        updateSaveButton();
    });

    // field is captured by reference to a member of m_draft, which lives as long as the editor and
    // its child pickers, so a picked value lands directly in the draft.
    const auto makePicker = [this, form](const QStringList &options, std::string &field) {
        auto *picker = new EnterpriseValuePicker(form);
        picker->setOptions(options);
        picker->setValue(QString::fromStdString(field));
        connect(picker, &EnterpriseValuePicker::valuePicked, this,
                [&field](const QString &value) { field = utf8(value); });
        return picker;
    };
    m_caseType = makePicker(caseTypeOptions(), m_draft.caseType);
    m_partyRole = makePicker(casePartyRoleOptions(), m_draft.partyRole);
    m_status = makePicker(caseStatusOptions(), m_draft.status);

    m_description = new QPlainTextEdit(form);
    m_description->setPlainText(QString::fromStdString(m_draft.description));
    m_description->setFixedHeight(kDescriptionHeight);
    // Connected after setPlainText, so filling the editor does not fire it; afterwards every
    // change rereads the whole text into the draft.
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_draft.description = utf8(m_description->toPlainText()); });

    fields->addRow(QStringLiteral("案件编号"), m_caseNumber);
    fields->addRow(QStringLiteral("案件名称"), m_caseName);
    fields->addRow(QStringLiteral("案件类型"), m_caseType);
    fields->addRow(QStringLiteral("企业方身份"), m_partyRole);
    fields->addRow(QStringLiteral("处理状态"), m_status);
    auto *descriptionColumn = new QVBoxLayout;
    // The label stands above its editor as far as one row stands from the next.
    descriptionColumn->setSpacing(fields->verticalSpacing());
    QLabel *descriptionLabel = plainLabel(QStringLiteral("案件描述"), font(), form);
    // The label keeps its own height, so it stands as far from the rows around it as they do.
    descriptionLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    descriptionColumn->addWidget(descriptionLabel);
    descriptionColumn->addWidget(m_description);
    // addRow with a layout alone spans both columns, so the description label sits above its
    // editor rather than to its left.
    fields->addRow(descriptionColumn);
    return form;
}

void EnterpriseCaseEditor::setSaving(bool saving)
{
    // Stores the flag first, since updateSaveButton reads it.
    m_saving = saving;
    updateSaveButton();
}

void EnterpriseCaseEditor::updateSaveButton()
{
    m_frame.save->setEnabled(caseEditorCanSave(m_draft, m_saving));
}

} // namespace calderwick
