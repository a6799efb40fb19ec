/*
 * Binds each `brannoway::globallegal` watcher operation to the matching member of
 * `EnterpriseLegalWatcherActions`, through a binder made from the workspace model. The section
 * screen is then built from those actions.
 */
#include "EnterpriseLegalWatcherActions.h"

#include "Brannoway/globallegal/watcher/EnterpriseLegalWatcherOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/kit/EnterpriseSectionScreenContext.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherView.h"

namespace calderwick {

EnterpriseLegalWatcherActions enterpriseLegalWatcherActions(const WorkspaceModel &model)
{
    namespace globallegal = brannoway::globallegal;
    // Every member below is produced by this one binder, so all of them go through the same model.
    const EnterpriseOperationBinder bind(model);
    EnterpriseLegalWatcherActions actions;
    actions.loadLegalWatcherCandidates = bind(&globallegal::loadLegalWatcherCandidates);
    actions.loadLegalWatcherNotificationIntents = bind(&globallegal::loadLegalWatcherNotificationIntents);
    actions.confirmLegalWatcherCandidate = bind(&globallegal::confirmLegalWatcherCandidate);
    actions.dismissLegalWatcherCandidate = bind(&globallegal::dismissLegalWatcherCandidate);
    actions.claimLegalWatcherCandidate = bind(&globallegal::claimLegalWatcherCandidate);
    actions.takeoverLegalWatcherCandidate = bind(&globallegal::takeoverLegalWatcherCandidate);
    actions.heartbeatLegalWatcherCandidate = bind(&globallegal::heartbeatLegalWatcherCandidate);
    actions.releaseLegalWatcherCandidate = bind(&globallegal::releaseLegalWatcherCandidate);
    actions.recalculateLegalWatcherCandidate = bind(&globallegal::recalculateLegalWatcherCandidate);
    actions.acknowledgeLegalWatcherIntent = bind(&globallegal::acknowledgeLegalWatcherIntent);
    return actions;
}

QWidget *makeEnterpriseLegalWatcherScreen(const EnterpriseSectionScreenContext &context)
{
    // `context.model` is dereferenced and must be non-null. Each screen gets freshly bound
    // actions, and the view is parented to `context.parent`.
    return new EnterpriseLegalWatcherView(enterpriseLegalWatcherActions(*context.model), context.parent);
}

} // namespace calderwick
