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
    EnterpriseLegalWatcherActions actions;
    actions.loadLegalWatcherCandidates = bindOperation(model, &globallegal::loadLegalWatcherCandidates);
    actions.loadLegalWatcherNotificationIntents =
        bindOperation(model, &globallegal::loadLegalWatcherNotificationIntents);
    actions.confirmLegalWatcherCandidate = bindOperation(model, &globallegal::confirmLegalWatcherCandidate);
    actions.dismissLegalWatcherCandidate = bindOperation(model, &globallegal::dismissLegalWatcherCandidate);
    actions.claimLegalWatcherCandidate = bindOperation(model, &globallegal::claimLegalWatcherCandidate);
    actions.takeoverLegalWatcherCandidate = bindOperation(model, &globallegal::takeoverLegalWatcherCandidate);
    actions.heartbeatLegalWatcherCandidate =
        bindOperation(model, &globallegal::heartbeatLegalWatcherCandidate);
    actions.releaseLegalWatcherCandidate = bindOperation(model, &globallegal::releaseLegalWatcherCandidate);
    actions.recalculateLegalWatcherCandidate =
        bindOperation(model, &globallegal::recalculateLegalWatcherCandidate);
    actions.acknowledgeLegalWatcherIntent = bindOperation(model, &globallegal::acknowledgeLegalWatcherIntent);
    return actions;
}

QWidget *makeEnterpriseLegalWatcherScreen(const EnterpriseSectionScreenContext &context)
{
    return new EnterpriseLegalWatcherView(enterpriseLegalWatcherActions(*context.model), context.parent);
}

} // namespace calderwick
