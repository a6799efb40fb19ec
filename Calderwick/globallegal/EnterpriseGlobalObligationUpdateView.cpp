/*
 * Wraps one obligation's status change as a register editor sheet: a description with a single
 * kind whose form, checks and transition come from the detail logic, and whose write runs the
 * given update and waits for it to return.
 */
#include "EnterpriseGlobalObligationUpdateView.h"

#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailLogic.h"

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
        // The transition is built from the form state when the write is built, so the task carries
        // fixed values into the update.
        return [obligation, update,
                transition = obligationTransition(obligation, input.state)](std::stop_token stop) {
            update(obligation, transition, std::move(stop));
            // An empty row is returned because the page shows the result, from the project it
            // reads again, rather than the sheet.
            return RegisterRow{};
        };
    };
    description->kinds.push_back(std::move(kind));
    return description;
}

} // namespace

EnterpriseGlobalObligationUpdateView *
makeEnterpriseGlobalObligationUpdateView(const brannoway::EnterpriseGlobalObligation &obligation,
                                         EnterpriseGlobalObligationUpdate update,
                                         std::function<void()> onCompleted, QWidget *presenter)
{
    // The editor target is keyed by the obligation's id with an "obligation-" prefix, and the
    // sheet is tied to the obligation's project id.
    return new RegisterEditorSheet(updateDescription(obligation, std::move(update)),
                                   RegisterEditorTarget{"obligation-" + obligation.id}, obligation.projectID,
                                   nullptr, std::move(onCompleted), presenter);
}

} // namespace calderwick
