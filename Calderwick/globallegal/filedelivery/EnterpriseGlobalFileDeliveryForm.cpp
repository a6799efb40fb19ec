/*
 * Implements the modal dialog behind each file delivery write. The constructor lays out the
 * headline, the form view on the shared form state, the error line and the two buttons. save()
 * checks the input, builds the request and sends it on a background task. On success it hands the
 * register's reload a callback that accepts the form once the reload ends. The source link is
 * cleared when building fails, after each send, and in done(), which every close passes through.
 */
#include "EnterpriseGlobalFileDeliveryForm.h"

#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

F18ActionForm::F18ActionForm(F18Sheet mode, std::string projectID,
                             std::vector<brannoway::EnterpriseFileImportRecord> imports,
                             std::vector<brannoway::EnterpriseTranslationJob> jobs,
                             std::vector<brannoway::EnterpriseDeliveryPackage> packages,
                             EnterpriseGlobalFileDeliveryActions actions, Completion completed,
                             QWidget *parent)
    : QDialog(parent)
    , m_mode(std::move(mode))
    , m_projectID(std::move(projectID))
    , m_imports(std::move(imports))
    , m_jobs(std::move(jobs))
    , m_packages(std::move(packages))
    , m_actions(std::move(actions))
    , m_completed(std::move(completed))
    , m_clock([] { return std::chrono::system_clock::now(); })
    , m_state(f18Form(m_mode.kind).defaults())
{
    setWindowTitle(QStringLiteral("F18 文件交付元数据"));
    setModal(true);
    setMinimumSize(640, 560);
    const std::string_view headline = f18Headline(m_mode.kind);
    m_headline = plainLabel(QString::fromUtf8(headline.data(), static_cast<qsizetype>(headline.size())),
                            enterpriseFont(EnterpriseTextStyle::Headline), this);
    // Shown in Create mode with an empty record id, and the link lookup always returns no links.
    m_form = new RegisterFormView(
        f18Form(m_mode.kind), RegisterEditorMode::Create, std::string(), m_state,
        [](const std::string &) { return std::vector<RegisterLink>(); }, this);
    m_error = registerErrorLabel(EnterpriseTextStyle::Body, this);
    showRegisterError(m_error, std::nullopt);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    // Kept from becoming the dialog's default button, so Return in a field presses neither button.
    m_cancel->setAutoDefault(false);
    m_submit = new QPushButton(QStringLiteral("提交"), this);
    m_submit->setAutoDefault(false);
    // Reject ends in done(), which clears the link on cancel.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_submit, &QPushButton::clicked, this, [this] { save(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_submit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_headline);
    layout->addWidget(m_form);
    layout->addWidget(m_error);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

brannoway::EnterpriseFileDeliveryProviderEvidence F18ActionForm::providerEvidence(std::string kind) const
{
    // The evidence time is the clock's current reading, so a clock set by setClock makes it
    // reproducible.
    return f18ProviderEvidence(m_state, std::move(kind), m_clock());
}

void F18ActionForm::save()
{
    showRegisterError(m_error, std::nullopt);
    // A refusal returns before anything is cleared, so every input, the link included, stays for
    // correction.
    if (const std::optional<std::string_view> refusal = f18Check(m_mode.kind, m_state)) {
        fail(QString::fromUtf8(refusal->data(), static_cast<qsizetype>(refusal->size())));
        return;
    }
    F18Request request;
    try {
        request = f18Request(m_mode, m_state, m_projectID, m_imports, m_clock());
    } catch (const F18FormError &error) {
        // A failed build counts as an attempted send, so the link is emptied here as well.
        clearSourceURL();
        fail(QString::fromStdString(error.description()));
        return;
    }
    // Stays off for the whole write, and is turned back on only by a failure.
    m_submit->setEnabled(false);
    // The register owns the write: it and the reload after it outlive a form closed meanwhile.
    QObject *presenter = parent() != nullptr ? parent() : this;
    runTask(
        presenter,
        [actions = m_actions, sent = std::move(request)](std::stop_token stop) {
            f18Send(actions, sent, stop);
        },
        [form = QPointer<F18ActionForm>(this), completed = m_completed](TaskOutcome<void> outcome) {
            // The QPointer is null once the form has been destroyed, so each use is guarded.
            if (form)
                form->clearSourceURL();
            if (!outcome.succeeded()) {
                if (form) {
                    form->m_submit->setEnabled(true);
                    form->fail(userMessage(outcome.error));
                }
                return;
            }
            // "提交" stays off until the form closes after the reload.
            completed([form] {
                if (form)
                    form->accept();
            });
        },
        WhenOwnerGone::LetFinish);
}

void F18ActionForm::done(int result)
{
    // Accept, reject and window close all pass through here, so the link never outlives the
    // dialog.
    clearSourceURL();
    QDialog::done(result);
}

void F18ActionForm::clearSourceURL()
{
    m_state.set(f18::kSourceURL, std::string());
    // The view is refreshed so that the emptied field is also what is shown.
    m_form->reloadFromState();
}

void F18ActionForm::fail(const QString &text)
{
    showRegisterError(m_error, text.toStdString());
}

} // namespace calderwick
