#include "RegisterFormSheet.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/UserMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

RegisterFormSheet::RegisterFormSheet(const RegisterSheetDescription &description, RegisterFormState state,
                                     RegisterSheetPrepare prepare, RegisterFormView::LinkSource links,
                                     QWidget *parent)
    : QDialog(parent)
    , m_description(description)
    , m_state(std::move(state))
    , m_prepare(std::move(prepare))
{
    setWindowTitle(QString::fromStdString(description.windowTitle.empty() ? description.title
                                                                          : description.windowTitle));
    setModal(true);
    setMinimumSize(description.minimumWidth, description.minimumHeight);
    m_form = new RegisterFormView(description.form, RegisterEditorMode::Create, std::string(), m_state,
                                  std::move(links), this);
    m_error = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), this);
    m_error->setWordWrap(true);
    setTextColor(m_error, enterpriseSystemRed());
    m_error->hide();
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setAutoDefault(false);
    m_submit = new QPushButton(QStringLiteral("提交"), this);
    m_submit->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_submit, &QPushButton::clicked, this, [this] { save(); });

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

void RegisterFormSheet::save()
{
    m_error->clear();
    m_error->hide();
    std::variant<std::string, RegisterSheetSubmission> prepared = m_prepare(m_state);
    if (const auto *refusal = std::get_if<std::string>(&prepared)) {
        showError(QString::fromStdString(*refusal));
        return;
    }
    m_submit->setEnabled(false);
    std::get<RegisterSheetSubmission>(prepared)(
        [sheet = QPointer<RegisterFormSheet>(this)](std::exception_ptr error) {
            if (sheet)
                sheet->finish(std::move(error));
        });
}

void RegisterFormSheet::finish(std::exception_ptr error)
{
    m_submit->setEnabled(true);
    if (!m_description.clearedAfterSend.empty()) {
        for (const std::string &key : m_description.clearedAfterSend)
            m_state.set(key, std::string());
        m_form->reloadFromState();
    }
    if (error)
        showError(userMessage(error));
    else
        accept();
}

void RegisterFormSheet::showError(const QString &text)
{
    m_error->setText(text);
    m_error->show();
}

} // namespace calderwick
