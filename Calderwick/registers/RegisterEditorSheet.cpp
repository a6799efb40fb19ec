#include "RegisterEditorSheet.h"

#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

RegisterEditorSheet::RegisterEditorSheet(RegisterScreenModel *model, RegisterEditorTarget target,
                                         QWidget *presenter)
    : QDialog(presenter)
{
    setModal(true);
    RegisterEditorFlow::Hooks hooks;
    hooks.changed = [this] { refresh(); };
    hooks.dismiss = [this] { close(); };
    QPointer<RegisterScreenModel> reloaded(model);
    hooks.onSaved = [reloaded] {
        if (reloaded)
            reloaded->load();
    };
    hooks.reloadThen = [reloaded](std::function<void()> ended) {
        if (reloaded)
            reloaded->load(std::move(ended));
    };
    hooks.links = [reloaded](const std::string &source) {
        return reloaded ? reloaded->links(source) : std::vector<RegisterLink>();
    };
    m_flow = std::make_unique<RegisterEditorFlow>(model->sharedDescription(), std::move(target),
                                                  model->projectID(), this, presenter, std::move(hooks));
    const RegisterEditorOptions &options = model->description().editor;
    setMinimumSize(options.minimumWidth, options.minimumHeight);
    setWindowTitle(QString::fromStdString(m_flow->title()));

    auto *column = new QVBoxLayout(this);
    column->addWidget(plainLabel(windowTitle(), enterpriseFont(EnterpriseTextStyle::Headline), this));
    m_form = new RegisterFormView(
        m_flow->kind().form, m_flow->mode(), m_flow->kind().key, m_flow->state(),
        [model](const std::string &source) { return model->links(source); }, this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->addWidget(m_form);
    m_error = registerErrorLabel(EnterpriseTextStyle::Body, content);
    contentColumn->addWidget(m_error);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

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
    connect(model, &RegisterScreenModel::changed, m_form, &RegisterFormView::refreshLinks);
    refresh();
}

RegisterEditorSheet::~RegisterEditorSheet() = default;

void RegisterEditorSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_flow->populateIfNeeded();
    m_form->reloadFromState();
}

void RegisterEditorSheet::refresh()
{
    showRegisterError(m_error, m_flow->error());
    m_confirm->setEnabled(m_flow->confirmEnabled());
}

} // namespace calderwick
