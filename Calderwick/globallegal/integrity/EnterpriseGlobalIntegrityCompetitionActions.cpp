#include "EnterpriseGlobalIntegrityCompetitionActions.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalIntegrityCompetitionActions
enterpriseGlobalIntegrityCompetitionActions(const WorkspaceModel &model)
{
    EnterpriseGlobalIntegrityCompetitionActions a;
    a.listThirdParties = bindOperation(model, &gl::globalLegalThirdPartyRiskAssessments);
    a.createThirdParty = bindOperation(model, &gl::createGlobalLegalThirdPartyRiskAssessment);
    a.reassessThirdParty = bindOperation(model, &gl::reassessGlobalLegalThirdPartyRiskAssessment);
    a.thirdPartyRevisions = bindOperation(model, &gl::globalLegalThirdPartyRiskAssessmentRevisions);
    a.listGifts = bindOperation(model, &gl::globalLegalGiftHospitalityRequests);
    a.createGift = bindOperation(model, &gl::createGlobalLegalGiftHospitalityRequest);
    a.reassessGift = bindOperation(model, &gl::reassessGlobalLegalGiftHospitalityRequest);
    a.giftRevisions = bindOperation(model, &gl::globalLegalGiftHospitalityRequestRevisions);
    a.listCompetition = bindOperation(model, &gl::globalLegalCompetitionContactReviews);
    a.createCompetition = bindOperation(model, &gl::createGlobalLegalCompetitionContactReview);
    a.reassessCompetition = bindOperation(model, &gl::reassessGlobalLegalCompetitionContactReview);
    a.competitionRevisions = bindOperation(model, &gl::globalLegalCompetitionContactReviewRevisions);
    a.listInvestigations = bindOperation(model, &gl::globalLegalInternalInvestigationCases);
    a.createInvestigation = bindOperation(model, &gl::createGlobalLegalInternalInvestigationCase);
    a.reassessInvestigation = bindOperation(model, &gl::reassessGlobalLegalInternalInvestigationCase);
    a.investigationRevisions = bindOperation(model, &gl::globalLegalInternalInvestigationCaseRevisions);
    a.listEntities = bindOperation(model, &gl::globalLegalEntities);
    a.listScreenings = bindOperation(model, &gl::globalLegalScreeningCases);
    return a;
}

} // namespace calderwick
