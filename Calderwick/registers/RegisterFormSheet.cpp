/*
 * Shows one register form as a modal dialog: a headline, a RegisterFormView in Create mode bound
 * to the editor flow's state, a hidden red error line, and the cancel and submit buttons. Submit
 * asks the flow to save, and the flow reports back through three callbacks: changed redraws the
 * button and error line, dismiss accepts the dialog, and sent clears the description's listed
 * keys.
 */
#include "RegisterFormSheet.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

RegisterFormSheet::RegisterFormSheet(const RegisterSheetDescription &description, RegisterFormState state,
                                     RegisterSheetSave save, RegisterFormView::LinkSource links,
                                     QWidget *parent)
    : QDialog(parent)
    , m_description(description)
    , m_flow(
          std::move(state), std::move(save), this,
          {.changed = [this] { render(); }, .dismiss = [this] { accept(); }, .sent = [this] { clearSent(); }})
{
    setWindowTitle(QString::fromStdString(description.windowTitle.empty() ? description.title
                                                                          : description.windowTitle));
    setModal(true);
    setMinimumSize(description.minimumWidth, description.minimumHeight);
    m_form = new RegisterFormView(description.form, RegisterEditorMode::Create, std::string(), m_flow.state(),
                                  std::move(links), this);
    m_error = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), this);
    m_error->setWordWrap(true);
    setTextColor(m_error, enterpriseSystemRed());
    m_error->hide();
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    // Because no button is auto-default, pressing Enter inside a field presses neither button, so
    // a submission starts only from a click.
    m_cancel->setAutoDefault(false);
    m_submit = new QPushButton(QStringLiteral("提交"), this);
    m_submit->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click only starts the save; its outcome comes back through the flow's callbacks, not
    // from this call.
    connect(m_submit, &QPushButton::clicked, this, [this] { m_flow.save(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(QString::fromStdString(description.title),
                                 enterpriseFont(EnterpriseTextStyle::Headline), this));
    layout->addWidget(m_form);
    layout->addWidget(m_error);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void RegisterFormSheet::clearSent()
{
    // With no keys to clear, the inputs are not read again, so they keep their text and cursor.
    if (m_description.clearedAfterSend.empty())
        return;
    for (const std::string &key : m_description.clearedAfterSend)
        m_flow.state().set(key, std::string());
    // The keys were written to the state directly, so the inputs must be read again to show them
    // empty.
    m_form->reloadFromState();
}

void RegisterFormSheet::render()
{
    // The button is off while a submission runs; the error line shows the flow's message and is
    // hidden when there is none.
    m_submit->setEnabled(!m_flow.isSubmitting());
    m_error->setText(QString::fromStdString(m_flow.error().value_or(std::string())));
    m_error->setVisible(m_flow.error().has_value());
}

} // namespace calderwick
