/*
 * Builds a modal dialog that edits one register record through a RegisterEditorFlow, showing the
 * form view, an error line and cancel and confirm buttons. Both constructors end in build, which
 * wires the flow's hooks back to the sheet. A flow change refreshes the error line and the confirm
 * button, and a dismiss closes the sheet. The model-based constructor gives link lists from the
 * model and a post-save step that reloads it, closing the sheet after that load when the
 * description asks for it. The flow and form are filled on the first programmatic show.
 */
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

// Only the form scrolls, so the title, error label and buttons stay outside the scroll area; the
// trailing stretch keeps a short form at the top.
void layOutFormSheet(QDialog *sheet, QWidget *title, QWidget *form, QLabel *error, QBoxLayout *buttons)
{
    auto *scroll = new QScrollArea(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->addWidget(form);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(sheet);
    column->addWidget(title);
    column->addWidget(scroll, 1);
    column->addWidget(error);
    column->addLayout(buttons);
}

RegisterEditorSheet::RegisterEditorSheet(RegisterScreenModel *model, RegisterEditorTarget target,
                                         QWidget *presenter)
    : QDialog(presenter)
{
    // Guarded pointers, because the lambdas held by the flow can outlive the model or the sheet; a
    // destroyed model gives no links and skips the reload.
    QPointer<RegisterScreenModel> reloaded(model);
    // The save order is read once, here, from the model's description, not when a save completes.
    const bool closesAfterReload =
        model->description().editor.saveOrder == RegisterSaveOrder::ReloadThenDismiss;
    QPointer<RegisterEditorSheet> self(this);
    build(
        model->sharedDescription(), std::move(target), model->projectID(),
        [reloaded](const std::string &source) {
            return reloaded ? reloaded->links(source) : std::vector<RegisterLink>();
        },
        [reloaded, self, closesAfterReload] {
            if (!reloaded)
                return;
            reloaded->load();
            // After the reload the sheet may already be gone, so it is closed only while the
            // pointer still holds it.
            if (closesAfterReload && self)
                self->closeOnceLoaded(reloaded);
        },
        presenter);
    // Each model change refills the form's link pickers, so they follow the register's lists while
    // the sheet is open.
    connect(model, &RegisterScreenModel::changed, m_form, &RegisterFormView::refreshLinks);
}

RegisterEditorSheet::RegisterEditorSheet(std::shared_ptr<const RegisterDescription> description,
                                         RegisterEditorTarget target, std::string projectID,
                                         RegisterFormView::LinkSource links, std::function<void()> onSaved,
                                         QWidget *presenter)
    : QDialog(presenter)
{
    build(std::move(description), std::move(target), std::move(projectID), std::move(links),
          std::move(onSaved), presenter);
}

void RegisterEditorSheet::build(std::shared_ptr<const RegisterDescription> description,
                                RegisterEditorTarget target, std::string projectID,
                                RegisterFormView::LinkSource links, std::function<void()> onSaved,
                                QWidget *presenter)
{
    setModal(true);
    // A missing link source is replaced by one that returns no records, so the flow's hooks and
    // the form can call it without a check.
    if (!links)
        links = [](const std::string &) { return std::vector<RegisterLink>(); };
    RegisterEditorFlow::Hooks hooks;
    // The hooks capture this; they are held by m_flow, which the sheet owns, so they die with it.
    hooks.changed = [this] { refresh(); };
    hooks.dismiss = [this] { close(); };
    hooks.onSaved = std::move(onSaved);
    hooks.links = links;
    // Copied before the description is moved into the flow below.
    const RegisterEditorOptions options = description->editor;
    m_flow = std::make_unique<RegisterEditorFlow>(std::move(description), std::move(target),
                                                  std::move(projectID), this, presenter, std::move(hooks));
    // Link defaults are seeded before the form view is built from the flow's state.
    m_flow->seedLinkDefaults(links);
    setMinimumSize(options.minimumWidth, options.minimumHeight);
    // Set before the layout call, which reads windowTitle() for the headline.
    setWindowTitle(QString::fromStdString(m_flow->title()));

    m_form = new RegisterFormView(m_flow->kind().form, m_flow->mode(), m_flow->kind().key, m_flow->state(),
                                  std::move(links), this);
    m_error = registerErrorLabel(EnterpriseTextStyle::Body, this);
    auto *buttons = new QHBoxLayout();
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_confirm = new QPushButton(QString::fromStdString(m_flow->confirmTitle()), this);
    m_confirm->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    layOutFormSheet(this, plainLabel(windowTitle(), enterpriseFont(EnterpriseTextStyle::Headline), this),
                    m_form, m_error, buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Confirm only starts the save; its outcome comes back through the changed, dismiss and
    // onSaved hooks.
    connect(m_confirm, &QPushButton::clicked, this, [this] { m_flow->save(); });
    connect(m_form, &RegisterFormView::edited, this, [this] { refresh(); });
    // Brings the error line and confirm button in line with the flow before the first show.
    refresh();
}

RegisterEditorSheet::~RegisterEditorSheet() = default;

void RegisterEditorSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows from the window system, such as un-minimising, skip this; only programmatic shows fill
    // the flow and copy its state into the widgets.
    if (event->spontaneous())
        return;
    m_flow->populateIfNeeded();
    m_form->reloadFromState();
}

void RegisterEditorSheet::closeOnceLoaded(RegisterScreenModel *model)
{
    // Closes at once when no load runs; otherwise closes on the first model change that finds the
    // load finished. The connection uses this as context, so it ends if the sheet is destroyed
    // first.
    if (!model->isLoading()) {
        close();
        return;
    }
    connect(model, &RegisterScreenModel::changed, this, [this, model] {
        if (!model->isLoading())
            close();
    });
}

void RegisterEditorSheet::refresh()
{
    showRegisterError(m_error, m_flow->error());
    m_confirm->setEnabled(m_flow->confirmEnabled());
}

} // namespace calderwick
