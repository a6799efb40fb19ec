/*
 * Lays out two group boxes of fields bound to optional members of the profile copy, a remark
 * editor in the second, and a footer with the save button and a hidden saved notice. Each user
 * edit writes its field's optional and hides the notice. save hands a copy of the profile to
 * m_saveAction on a task and disables the button until the outcome arrives, then shows either the
 * notice or a failure alert kept in m_alert. shareLabelColumn aligns label widths across the
 * section layouts collected in m_sections.
 */
#include "EnterpriseProfileEditor.h"

#include "Calderwick/account/EnterpriseAccountLogic.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLabelColumn.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kRemarkHeight = 100;

// A missing value shows as empty text. Editing a field to empty stores an empty string, so the
// field is then present rather than missing.
QString shown(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

EnterpriseProfileEditor::EnterpriseProfileEditor(brannoway::EnterpriseProfile profile, Save save,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_saveAction(std::move(save))
{
    m_save = prominentPushButton(QStringLiteral("保存企业设置"), this);
    // this->save is needed because the constructor parameter named save hides the member function.
    connect(m_save, &QPushButton::clicked, this, [this] { this->save(); });
    m_saved = plainLabel(QStringLiteral("已保存"), enterpriseFont(EnterpriseTextStyle::Callout), this);
    setTextColor(m_saved, enterpriseSecondaryText(palette()));
    // Stays hidden until a save succeeds.
    m_saved->hide();
    auto *footer = trailingRow({m_saved, m_save});

    auto *layout = flushColumn(this, kSpace14);
    layout->addWidget(buildSection(QStringLiteral("企业主体"), false));
    layout->addWidget(buildSection(QStringLiteral("账号与备注"), true));
    layout->addLayout(footer);
    // Runs after both sections have added their layouts to m_sections, so every label column is
    // included.
    shareLabelColumn(m_sections);
}

QWidget *EnterpriseProfileEditor::buildSection(const QString &title, bool withRemark)
{
    auto *section = new QGroupBox(title, this);
    auto *rows = new QFormLayout(section);
    m_sections.push_back(rows);
    // The remark section holds the account fields; the other section holds the entity fields.
    for (const ProfileTextField &entry : withRemark ? profileAccountFields() : profileEntityFields()) {
        // A reference into m_profile, held by the lambda below, so typing writes the profile
        // member directly.
        std::optional<std::string> &value = m_profile.*entry.field;
        auto *field = new QLineEdit(shown(value), section);
        // Only the user's typing makes a field present; filling the form does not.
        connect(field, &QLineEdit::textEdited, this, [this, &value](const QString &text) {
            value = text.toStdString();
            edited();
        });
        rows->addRow(entry.label, field);
        m_fields.push_back(field);
    }
    if (withRemark) {
        m_remark = new QPlainTextEdit(section);
        // The text is filled before textChanged is connected, so this initial fill is not taken as
        // an edit.
        m_remark->setPlainText(shown(m_profile.remark));
        m_remark->setFixedHeight(kRemarkHeight);
        // Connected after filling, so only later changes (the user's) make the remark present.
        connect(m_remark, &QPlainTextEdit::textChanged, this, [this] {
            m_profile.remark = m_remark->toPlainText().toStdString();
            edited();
        });
        auto *remarkColumn = new QVBoxLayout;
        // Matches the form's row spacing, so the label and editor sit like the other rows.
        remarkColumn->setSpacing(rows->verticalSpacing());
        remarkColumn->addWidget(plainLabel(QStringLiteral("企业备注"), font(), section));
        remarkColumn->addWidget(m_remark);
        // A row given a layout spans both form columns, which lets the remark take the full width
        // under its own label.
        rows->addRow(remarkColumn);
    }
    return section;
}

QMessageBox *EnterpriseProfileEditor::alert() const
{
    return m_alert;
}

void EnterpriseProfileEditor::save()
{
    // A focused button that is disabled hands the focus to the next field, which would select
    // its text; the form keeps the focus instead and gives it back when the save is over.
    const bool buttonHadFocus = m_save->hasFocus();
    if (buttonHadFocus)
        setFocus(Qt::OtherFocusReason);
    m_saved->hide();
    // Disabled until the outcome arrives, so a second click cannot start a parallel save.
    m_save->setEnabled(false);
    // The profile is copied at the click, so edits made while the save runs are kept locally but
    // not sent. The task runs with WhenOwnerGone::LetFinish.
    runTask(
        this, [save = m_saveAction, profile = m_profile](std::stop_token stop) { save(profile, stop); },
        [this, buttonHadFocus](TaskOutcome<void> outcome) {
            m_save->setEnabled(true);
            // The focus goes back to the button only if the form still holds it, so focus the user
            // moved elsewhere during the save stays there.
            if (buttonHadFocus && hasFocus())
                m_save->setFocus(Qt::OtherFocusReason);
            if (!outcome.succeeded())
                showFailureAlert(m_alert, this, userMessage(outcome.error), QStringLiteral("保存未完成"));
            else
                m_saved->show();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseProfileEditor::edited()
{
    // Any edit hides the notice, since the shown values no longer match what was saved.
    m_saved->hide();
}

} // namespace calderwick
