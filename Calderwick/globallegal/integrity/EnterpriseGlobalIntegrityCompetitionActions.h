#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetition.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalActionTypes.h"

namespace calderwick {

class WorkspaceModel;

/// The integrity and competition register's only road to the store. Per kind: list (project
/// id), create (project id, body), reassess (record id, body), revisions (record id); then the
/// two lookups (project id).
struct EnterpriseGlobalIntegrityCompetitionActions
{
    GlobalList<brannoway::EnterpriseThirdPartyRiskAssessment> listThirdParties;
    GlobalWrite<brannoway::EnterpriseThirdPartyRiskAssessment,
                brannoway::EnterpriseThirdPartyRiskAssessmentCreate>
        createThirdParty;
    GlobalWrite<brannoway::EnterpriseThirdPartyRiskAssessment,
                brannoway::EnterpriseThirdPartyRiskAssessmentReassessment>
        reassessThirdParty;
    GlobalList<brannoway::EnterpriseIntegrityCompetitionRevision> thirdPartyRevisions;
    GlobalList<brannoway::EnterpriseGiftHospitalityRequest> listGifts;
    GlobalWrite<brannoway::EnterpriseGiftHospitalityRequest,
                brannoway::EnterpriseGiftHospitalityRequestCreate>
        createGift;
    GlobalWrite<brannoway::EnterpriseGiftHospitalityRequest,
                brannoway::EnterpriseGiftHospitalityRequestReassessment>
        reassessGift;
    GlobalList<brannoway::EnterpriseIntegrityCompetitionRevision> giftRevisions;
    GlobalList<brannoway::EnterpriseCompetitionContactReview> listCompetition;
    GlobalWrite<brannoway::EnterpriseCompetitionContactReview,
                brannoway::EnterpriseCompetitionContactReviewCreate>
        createCompetition;
    GlobalWrite<brannoway::EnterpriseCompetitionContactReview,
                brannoway::EnterpriseCompetitionContactReviewReassessment>
        reassessCompetition;
    GlobalList<brannoway::EnterpriseIntegrityCompetitionRevision> competitionRevisions;
    GlobalList<brannoway::EnterpriseInternalInvestigationCase> listInvestigations;
    GlobalWrite<brannoway::EnterpriseInternalInvestigationCase,
                brannoway::EnterpriseInternalInvestigationCaseCreate>
        createInvestigation;
    GlobalWrite<brannoway::EnterpriseInternalInvestigationCase,
                brannoway::EnterpriseInternalInvestigationCaseReassessment>
        reassessInvestigation;
    GlobalList<brannoway::EnterpriseIntegrityCompetitionRevision> investigationRevisions;
    GlobalList<brannoway::EnterpriseGlobalEntity> listEntities;
    GlobalList<brannoway::EnterprisePartyScreening> listScreenings;
};

/// Wired to `model`'s store: each closure calls one store operation with its own arguments.
[[nodiscard]] EnterpriseGlobalIntegrityCompetitionActions
enterpriseGlobalIntegrityCompetitionActions(const WorkspaceModel &model);

} // namespace calderwick
