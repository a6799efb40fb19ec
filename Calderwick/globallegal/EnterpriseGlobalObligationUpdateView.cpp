#include "EnterpriseGlobalObligationUpdateView.h"

#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailLogic.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterEditorFlow.h"
#include "Calderwick/registers/RegisterFormView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

/// The sheet as the kernel's editor flow sees it: one kind whose create sends the change
/// through `update` and waits for the page to have read the project again.
std::shared_ptr<const RegisterDescription>
updateDescription(const brannoway::EnterpriseGlobalObligation &obligation,
                  EnterpriseGlobalObligationUpdate update)
{
    auto description = std::make_shared<RegisterDescription>();
    description->editor.createWord.clear();
    description->editor.createConfirm = "提交";
    description->editor.saveOrder = RegisterSaveOrder::ClosureThenDismiss;
    description->editor.minimumWidth = 560;
    description->editor.minimumHeight = 480;
    RegisterKind kind;
    kind.key = "obligation";
    kind.referenceLabel = "更新合规义务";
    kind.form = obligationUpdateForm(obligation);
    kind.checksBeforeBusy = obligationUpdateChecks();
    kind.buildWrite = [obligation,
                       update = std::move(update)](const RegisterEditorInput &input) -> RegisterWrite {
        return [obligation, update,
                transition = obligationTransition(obligation, input.state)](std::stop_token stop) {
            update(obligation, transition, std::move(stop));
            return RegisterRow{};
        };
    };
    description->kinds.push_back(std::move(kind));
    return description;
}

} // namespace

EnterpriseGlobalObligationUpdateView::EnterpriseGlobalObligationUpdateView(
    brannoway::EnterpriseGlobalObligation obligation, EnterpriseGlobalObligationUpdate update,
    std::function<void()> onCompleted, QWidget *presenter)
    : QDialog(presenter)
    , m_obligation(std::move(obligation))
{
    setModal(true);
    RegisterEditorFlow::Hooks hooks;
    hooks.changed = [this] { refresh(); };
    hooks.dismiss = [this] { close(); };
    hooks.onSaved = std::move(onCompleted);
    auto description = updateDescription(m_obligation, std::move(update));
    m_flow = std::make_unique<RegisterEditorFlow>(description,
                                                  RegisterEditorTarget{"obligation-" + m_obligation.id},
                                                  m_obligation.projectID, this, presenter, std::move(hooks));
    setMinimumSize(description->editor.minimumWidth, description->editor.minimumHeight);
    setWindowTitle(QString::fromStdString(m_flow->title()));

    auto *column = new QVBoxLayout(this);
    column->addWidget(plainLabel(windowTitle(), enterpriseFont(EnterpriseTextStyle::Headline), this));
    m_form = new RegisterFormView(
        m_flow->kind().form, m_flow->mode(), m_flow->kind().key, m_flow->state(),
        [](const std::string &) { return std::vector<RegisterLink>(); }, this);
    column->addWidget(m_form);
    m_error = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Body), this);
    m_error->setWordWrap(true);
    setTextColor(m_error, enterpriseSystemRed());
    column->addWidget(m_error);
    column->addStretch(1);

    auto *buttons = new QHBoxLayout();
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_confirm = new QPushButton(QString::fromStdString(m_flow->confirmTitle()), this);
    m_confirm->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_flow->save(); });
    connect(m_form, &RegisterFormView::edited, this, [this] { refresh(); });
    m_form->reloadFromState();
    refresh();
}

EnterpriseGlobalObligationUpdateView::~EnterpriseGlobalObligationUpdateView() = default;

void EnterpriseGlobalObligationUpdateView::refresh()
{
    const std::optional<std::string> &error = m_flow->error();
    m_error->setText(error ? QString::fromStdString(*error) : QString());
    m_error->setVisible(error.has_value());
    m_confirm->setEnabled(m_flow->confirmEnabled());
}

} // namespace calderwick
