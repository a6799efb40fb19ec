#include "EnterpriseGlobalLegalKnowledgeActions.h"

#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledgeOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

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
    a.listCandidates = bindOperation(model, &gl::globalRegulatoryChangeImpactCandidates);
    a.createCandidate = bindOperation(model, &gl::createGlobalRegulatoryChangeImpactCandidate);
    a.createRemediation = bindOperation(model, &gl::createGlobalRegulatoryChangeRemediation);
    a.listReports = bindOperation(model, &gl::globalLegalKnowledgeReports);
    a.createReport = bindOperation(model, &gl::createGlobalLegalKnowledgeReport);
    a.listCourses = bindOperation(model, &gl::globalLegalTrainingCourses);
    a.listTrainingRecords = bindOperation(model, &gl::globalLegalTrainingRecords);
    a.createTrainingRecord = bindOperation(model, &gl::createGlobalLegalTrainingRecord);
    a.submitTrainingEvidence = bindOperation(model, &gl::submitGlobalLegalTrainingEvidence);
    a.listEvents = bindOperation(model, &gl::globalLegalKnowledgeEvents);
    return a;
}

} // namespace calderwick
