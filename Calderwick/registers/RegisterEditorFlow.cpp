/*
 * Drives a register editor's save without widgets. It runs the kind's checks in three stages,
 * builds the write body, sets the busy flag, hands the write to `runTask`, and routes the outcome
 * to the sheet or the presenter. There are two modes: a described kind with a target, and a form
 * shown alone whose checks and submission come from `m_alone`, which `save()` tests first. The
 * sheet and presenter are held through `QPointer`. Every callback tests the sheet pointer before
 * touching the flow, since the flow lives no longer than the sheet.
 */
#include "RegisterEditorFlow.h"

#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

namespace calderwick {

RegisterEditorFlow::RegisterEditorFlow(std::shared_ptr<const RegisterDescription> description,
                                       RegisterEditorTarget target, std::string projectID, QObject *sheet,
                                       QObject *presenter, Hooks hooks)
    : m_description(std::move(description))
    , m_target(std::move(target))
    , m_projectID(std::move(projectID))
    , m_sheet(sheet)
    , m_presenter(presenter)
    , m_hooks(std::move(hooks))
    , m_state(kind().form.defaults())
{
}

// Leaves `m_description` null, so `kind()`, `title()` and anything that reads the kind must not be
// called on this flow.
RegisterEditorFlow::RegisterEditorFlow(RegisterFormState state, RegisterSheetSave save, QObject *sheet,
                                       Hooks hooks)
    : m_sheet(sheet)
    , m_hooks(std::move(hooks))
    , m_state(std::move(state))
    , m_alone(std::move(save))
{
}

const RegisterKind &RegisterEditorFlow::kind() const
{
    // `at()` throws when the description lacks the target's kind.
    return m_description->kinds.at(m_target.kind);
}

RegisterEditorMode RegisterEditorFlow::mode() const
{
    return m_target.record ? RegisterEditorMode::Reassess : RegisterEditorMode::Create;
}

std::string RegisterEditorFlow::title() const
{
    const bool reassess = mode() == RegisterEditorMode::Reassess;
    const std::string &own = reassess ? kind().reassessEditorTitle : kind().createEditorTitle;
    if (!own.empty())
        return own;
    const RegisterEditorOptions &editor = m_description->editor;
    // Used only when the kind has no title of its own for the mode. It joins the mode's word and
    // the kind's reference label directly.
    return (reassess ? editor.reassessWord : editor.createWord) + kind().referenceLabel;
}

std::string RegisterEditorFlow::confirmTitle() const
{
    const RegisterEditorOptions &editor = m_description->editor;
    return mode() == RegisterEditorMode::Reassess ? editor.reassessConfirm : editor.createConfirm;
}

bool RegisterEditorFlow::confirmEnabled() const
{
    // A form without its own predicate counts as always allowing confirmation.
    return !m_isSubmitting && !m_storedButRefused &&
           (!kind().form.confirmEnabled || kind().form.confirmEnabled(m_state));
}

void RegisterEditorFlow::populateIfNeeded()
{
    if (m_initialized)
        return;
    m_initialized = true;
    if (kind().seed)
        kind().seed(m_target.record ? &*m_target.record : nullptr, m_state);
    if (m_target.record && kind().populate)
        kind().populate(*m_target.record, m_state);
}

void RegisterEditorFlow::seedLinkDefaults(
    const std::function<std::vector<RegisterLink>(const std::string &)> &links)
{
    if (mode() != RegisterEditorMode::Create)
        return;
    for (const RegisterFormSection &section : kind().form.sections) {
        for (const RegisterField &field : section.fields) {
            if (field.firstLinkDefault.empty())
                continue;
            const std::vector<RegisterLink> found = links(field.firstLinkDefault);
            // A source that offers nothing stores "", clearing any earlier value.
            m_state.set(field.key, found.empty() ? "" : found.front().id);
        }
    }
}

void RegisterEditorFlow::save()
{
    if (m_alone) {
        saveAlone();
        return;
    }
    const RegisterKind &owner = kind();
    const RegisterEditorInput input{m_state, m_target.record ? &*m_target.record : nullptr, m_projectID,
                                    m_hooks.links};
    // The first stage fails before the busy flag is set, so the sheet stays editable and nothing
    // is sent.
    if (std::optional<std::string> message = firstFailure(owner.checksBeforeBusy, input, mode())) {
        m_error = std::move(message);
        m_hooks.changed();
        return;
    }
    RegisterWrite write;
    if (owner.bodyStage == RegisterBodyStage::BeforeBusy) {
        try {
            // A body that fails to build at this stage is shown like a failed check, still without
            // the busy flag.
            write = owner.buildWrite(input);
        } catch (const RegisterInputError &error) {
            m_error = error.text();
            m_hooks.changed();
            return;
        }
    }
    if (std::optional<std::string> message = firstFailure(owner.checksAfterBody, m_state, mode())) {
        m_error = std::move(message);
        m_hooks.changed();
        return;
    }
    m_isSubmitting = true;
    m_error.reset();
    m_hooks.changed();
    // The busy flag is already on here, so failures go through `fail`, which also turns it off.
    if (std::optional<std::string> message = firstFailure(owner.checksAfterBusy, input, mode())) {
        fail(std::move(*message));
        return;
    }
    // Builds the body here when it was not built before the busy flag.
    if (!write) {
        try {
            write = owner.buildWrite(input);
        } catch (const RegisterInputError &error) {
            fail(error.text());
            return;
        }
    }
    // Delivered while the presenter lives, so that its reload follows a write whose sheet is gone.
    QObject *deliveredTo = m_presenter ? m_presenter.data() : m_sheet.data();
    const bool refuse = m_description->options.boundary == RegisterBoundary::RefuseLoad;
    runTask(
        deliveredTo, std::move(write),
        [this, sheet = m_sheet, onSaved = m_hooks.onSaved, refuse,
         created = mode() == RegisterEditorMode::Create,
         alarmText = m_description->alarmText](TaskOutcome<RegisterRow> outcome) {
            // A refused write was still stored. Only a refused create blocks confirmation, so a
            // reassess can be retried.
            if (outcome.succeeded() && refuse && outcome.value->alarm) {
                if (sheet) {
                    m_storedButRefused = created;
                    fail(alarmText);
                }
                return;
            }
            if (!outcome.succeeded()) {
                if (sheet)
                    fail(userMessage(outcome.error).toStdString());
                return;
            }
            // With the sheet gone, only the presenter's closure runs. `this` may already be
            // destroyed, so it is not touched.
            if (!sheet) {
                onSaved();
                return;
            }
            succeed();
        },
        WhenOwnerGone::LetFinish);
}

void RegisterEditorFlow::saveAlone()
{
    if (std::optional<std::string> message =
            firstFailure(m_alone->checks, m_state, RegisterEditorMode::Create)) {
        m_error = std::move(message);
        m_hooks.changed();
        return;
    }
    // The submission is built before the busy flag is set, from the state that passed the checks.
    RegisterSheetSubmission submission = m_alone->submit(m_state);
    m_isSubmitting = true;
    m_error.reset();
    m_hooks.changed();
    submission([this, sheet = m_sheet](std::exception_ptr error) {
        // A sheet closed meanwhile drops the outcome, because the flow may be gone with it.
        if (!sheet)
            return;
        m_isSubmitting = false;
        // `sent` is optional and runs before either outcome is shown.
        if (m_hooks.sent)
            m_hooks.sent();
        if (error) {
            fail(userMessage(error).toStdString());
            return;
        }
        m_hooks.changed();
        m_hooks.dismiss();
    });
}

void RegisterEditorFlow::fail(std::string message)
{
    // Inputs in `m_state` are left as they are, so the user can correct and resend.
    m_error = std::move(message);
    m_isSubmitting = false;
    m_hooks.changed();
}

void RegisterEditorFlow::succeed()
{
    // The hooks are copied first: closing the sheet may end this flow.
    const Hooks hooks = m_hooks;
    // Checked after each hook that may close the sheet, before any member of this flow is touched
    // again.
    const QPointer<QObject> sheet = m_sheet;
    switch (m_description->editor.saveOrder) {
    case RegisterSaveOrder::DismissThenSaved:
        hooks.dismiss();
        hooks.onSaved();
        break;
    case RegisterSaveOrder::ClosureThenDismiss:
        hooks.onSaved();
        if (sheet)
            hooks.dismiss();
        break;
    case RegisterSaveOrder::PresenterCloses:
        hooks.onSaved();
        break;
    case RegisterSaveOrder::ReloadThenDismiss:
        // The sheet stays busy until the reload has ended and closed it.
        hooks.onSaved();
        // Returns with the busy flag still set.
        return;
    }
    if (sheet) {
        m_isSubmitting = false;
        hooks.changed();
    }
}

} // namespace calderwick
