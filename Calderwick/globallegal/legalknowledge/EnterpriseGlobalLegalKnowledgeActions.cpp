/*
 * Builds the legal knowledge register's action bundle from a workspace model. The catalogue lists,
 * subscription create and update, courses and events are each bound to one store operation through
 * bindOperation. Candidates, reports and training records instead take endpoint call sets from
 * registerCalls.
 */
#include "EnterpriseGlobalLegalKnowledgeActions.h"

#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledgeOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalLegalKnowledgeActions enterpriseGlobalLegalKnowledgeActions(const WorkspaceModel &model)
{
    EnterpriseGlobalLegalKnowledgeActions a;
    a.listSources = bindOperation(model, &gl::globalLegalKnowledgeSources);
    a.listChanges = bindOperation(model, &gl::globalLegalRegulatoryChanges);
    a.listSubscriptions = bindOperation(model, &gl::globalRegulatoryChangeSubscriptions);
    a.createSubscription = bindOperation(model, &gl::createGlobalRegulatoryChangeSubscription);
    a.updateSubscription = bindOperation(model, &gl::updateGlobalRegulatoryChangeSubscription);
    // These three endpoint-backed members are built over workspaceOf(model) rather than the model
    // itself, each from its own endpoint constant.
    a.candidates = registerCalls(workspaceOf(model), gl::kRegulatoryChangeImpactCandidates);
    a.reports = registerCalls(workspaceOf(model), gl::kLegalKnowledgeReports);
    a.trainingRecords = registerCalls(workspaceOf(model), gl::kLegalTrainingRecords);
    a.listCourses = bindOperation(model, &gl::globalLegalTrainingCourses);
    a.listEvents = bindOperation(model, &gl::globalLegalKnowledgeEvents);
    return a;
}

} // namespace calderwick
