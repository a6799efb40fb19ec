/*
 * Builds a modal, fixed-size dialog whose inputs write straight into its own copy of the draft.
 * Each text field is bound to one draft member through a member pointer, the status picker writes
 * the status, and only a new account (no id) gets a password field, which writes
 * m_initialPassword. Every text edit rechecks employeeEditorCanSave and combines it with the
 * saving flag set by setSaving. The save button only calls the given action, and done empties the
 * password whenever the dialog closes.
 */
#include "EnterpriseEmployeeEditor.h"

#include "Calderwick/account/EnterpriseAccountLogic.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace calderwick {

namespace {

constexpr QSize kEmployeeEditorSize{540, 570};

// Pairs a row label with a pointer to a string member of the fields, so one loop in buildForm can
// create, fill and bind every text field.
struct TextField
{
    const char16_t *label;
    std::string brannoway::EnterpriseEmployeeFields::*field;
};

// This order is the form's row order and the order of fields().
constexpr std::array<TextField, 7> kTextFields{{
    {u"员工姓名", &brannoway::EnterpriseEmployeeFields::employeeName},
    {u"登录账号", &brannoway::EnterpriseEmployeeFields::username},
    {u"工号", &brannoway::EnterpriseEmployeeFields::employeeNumber},
    {u"部门", &brannoway::EnterpriseEmployeeFields::department},
    {u"职位", &brannoway::EnterpriseEmployeeFields::position},
    {u"手机", &brannoway::EnterpriseEmployeeFields::phone},
    {u"邮箱", &brannoway::EnterpriseEmployeeFields::email},
}};

} // namespace

EnterpriseEmployeeEditor::EnterpriseEmployeeEditor(brannoway::EnterpriseEmployeeDraft draft,
                                                   std::function<void()> save, QWidget *parent)
    : QDialog(parent)
    , m_draft(std::move(draft))
    , m_saveAction(std::move(save))
{
    setModal(true);
    setFixedSize(kEmployeeEditorSize);
    // A draft with an id changes an existing account; without one it creates an account. The same
    // test decides in buildForm whether the password row exists.
    const QString title = m_draft.id ? QStringLiteral("编辑企业子账号") : QStringLiteral("新增企业子账号");
    setWindowTitle(title);

    m_title = plainLabel(title, enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), this);
    m_save = new QPushButton(QStringLiteral("保存到线上"), this);
    // The click does not close the sheet; whoever owns the action decides that once its save is
    // over.
    connect(m_save, &QPushButton::clicked, this, [this] { m_saveAction(); });
    m_close = layOutEditorSheet(this, m_title, buildForm(), m_save);
    // Sets the button for the untouched form before any edit signal has fired.
    updateSaveButton();
}

QWidget *EnterpriseEmployeeEditor::buildForm()
{
    auto *form = new QWidget(this);
    auto *rows = new QFormLayout(form);
    rows->setContentsMargins(kSpace20, 0, kSpace20, 0);
    for (const TextField &entry : kTextFields) {
        // A reference into m_draft. The lambda below holds it by reference, so typing changes the
        // draft member directly, with no copy to sync back.
        std::string &value = m_draft.*entry.field;
        auto *field = new QLineEdit(QString::fromStdString(value), form);
        // textEdited fires only for user typing, not for the initial text set above, so building
        // the form never counts as an edit.
        connect(field, &QLineEdit::textEdited, this, [this, &value](const QString &text) {
            value = text.toStdString();
            updateSaveButton();
        });
        rows->addRow(QString::fromUtf16(entry.label), field);
        m_fields.push_back(field);
    }

    m_status = new EnterpriseValuePicker(form);
    m_status->setOptions(QStringList{QStringLiteral("在职"), QStringLiteral("离职")});
    m_status->setValue(QString::fromStdString(m_draft.status));
    connect(m_status, &EnterpriseValuePicker::valuePicked, this,
            [this](const QString &value) { m_draft.status = value.toStdString(); });
    rows->addRow(QStringLiteral("状态"), m_status);

    // Only a new account gets an initial password.
    if (!m_draft.id) {
        m_password = new QLineEdit(form);
        m_password->setEchoMode(QLineEdit::Password);
        connect(m_password, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_initialPassword = text.toStdString();
            updateSaveButton();
        });
        rows->addRow(QStringLiteral("初始密码"), m_password);
        QLabel *rule = plainLabel(QStringLiteral("密码至少 8 位，且必须包含大小写字母与数字。"),
                                  enterpriseFont(EnterpriseTextStyle::Caption), form);
        setTextColor(rule, enterpriseSecondaryText(palette()));
        rows->addRow(QString(), rule);
    }
    return form;
}

void EnterpriseEmployeeEditor::setSaving(bool saving)
{
    m_saving = saving;
    updateSaveButton();
}

void EnterpriseEmployeeEditor::done(int result)
{
    // Every close path (accept, reject, window close) ends here, so both the stored password and
    // the field text are cleared before the dialog goes.
    m_initialPassword.clear();
    if (m_password)
        m_password->clear();
    QDialog::done(result);
}

void EnterpriseEmployeeEditor::updateSaveButton()
{
    // Disabled while a save runs or while the draft and password fail the account rules. For
    // example, typing during a save still leaves the button off until setSaving(false).
    m_save->setEnabled(!m_saving && employeeEditorCanSave(m_draft, m_initialPassword));
}

} // namespace calderwick
