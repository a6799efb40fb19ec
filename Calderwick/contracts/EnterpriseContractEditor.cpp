#include "EnterpriseContractEditor.h"

#include "Calderwick/contracts/EnterpriseContractSheetsLogic.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QFormLayout>
#include <QHBoxLayout>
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
    setModal(true);
    setFixedSize(kContractEditorSize);
    const QString title = contractEditorTitle(m_draft);
    setWindowTitle(title);

    m_title = plainLabel(title, enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), this);
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(kSpace20, kSpace20, kSpace20, kSpace20);
    header->addWidget(m_title);
    header->addStretch(1);
    header->addWidget(m_close);

    m_save = new QPushButton(QStringLiteral("保存到线上"), this);
    m_save->setAutoDefault(false);
    applyProminentButtonStyle(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (contractEditorCanSave(m_draft) && !m_saving)
            m_saveAction();
    });
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(kSpace20, kSpace20, kSpace20, kSpace20);
    footer->addStretch(1);
    footer->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(buildForm(types));
    layout->addStretch(1);
    layout->addLayout(footer);
    updateSaveButton();
}

QWidget *EnterpriseContractEditor::buildForm(const std::vector<std::string> &types)
{
    auto *form = new QWidget(this);
    auto *fields = new QFormLayout(form);
    fields->setContentsMargins(kSpace20, 0, kSpace20, 0);

    m_name = textField(m_draft.title, form);
    connect(m_name, &QLineEdit::textEdited, this, [this] { updateSaveButton(); });
    m_type = new EnterpriseValuePicker(form);
    m_type->setOptions(contractTypeOptions(types));
    m_type->setValue(QString::fromStdString(m_draft.contractType));
    connect(m_type, &EnterpriseValuePicker::valuePicked, this,
            [this](const QString &value) { m_draft.contractType = value.toStdString(); });
    m_partyA = textField(m_draft.partyA, form);
    m_partyB = textField(m_draft.partyB, form);
    m_amount = new QLineEdit(contractAmountFieldText(m_draft.amount, QLocale::system()), form);
    connect(m_amount, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.amount = contractAmountFromField(text, QLocale::system(), m_draft.amount);
    });
    m_currency = textField(m_draft.currency, form);
    m_content = new QPlainTextEdit(form);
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

QLineEdit *EnterpriseContractEditor::textField(std::string &field, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::fromStdString(field), parent);
    connect(edit, &QLineEdit::textEdited, this,
            [&field](const QString &text) { field = text.toStdString(); });
    return edit;
}

void EnterpriseContractEditor::setSaving(bool saving)
{
    m_saving = saving;
    updateSaveButton();
}

void EnterpriseContractEditor::updateSaveButton()
{
    m_save->setEnabled(contractEditorCanSave(m_draft) && !m_saving);
}

} // namespace calderwick
