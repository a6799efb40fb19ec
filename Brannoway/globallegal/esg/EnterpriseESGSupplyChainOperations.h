#pragma once

#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChain.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The four ESG and supply-chain registers of an outbound project: supplier due-diligence
// assessments, environmental compliance reviews, sustainability disclosure reviews and supply-chain
// remediation plans. Each register lists the project's records, creates one under the project,
// reassesses one on the record's own path and lists a record's revisions. A list or revision list
// is one request for one page of 200 (never a second page, its length unchecked); a create or
// reassessment sends the payload as the whole body, and nothing de-duplicates a write sent twice.
// The operations keep the frame of the global legal operations (see
// EnterpriseGlobalLegalOperations.h): session test first, identifiers as one encoded segment each,
// a 401 signs out, every other failure unchanged, nothing published or cached. Answers are returned
// as the records decode them, a record whose boundary flags are set included.

std::vector<EnterpriseSupplierDueDiligenceAssessment>
globalLegalSupplierDueDiligenceAssessments(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           std::stop_token stop = {});
EnterpriseSupplierDueDiligenceAssessment
createGlobalLegalSupplierDueDiligenceAssessment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                                const EnterpriseSupplierDueDiligenceAssessmentCreate &payload,
                                                std::stop_token stop = {});
EnterpriseSupplierDueDiligenceAssessment reassessGlobalLegalSupplierDueDiligenceAssessment(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseSupplierDueDiligenceAssessmentReassessment &payload, std::stop_token stop = {});
std::vector<EnterpriseESGSupplyChainRevision>
globalLegalSupplierDueDiligenceAssessmentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                   std::stop_token stop = {});

std::vector<EnterpriseEnvironmentalComplianceReview>
globalLegalEnvironmentalComplianceReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                          std::stop_token stop = {});
EnterpriseEnvironmentalComplianceReview
createGlobalLegalEnvironmentalComplianceReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                               const EnterpriseEnvironmentalComplianceReviewCreate &payload,
                                               std::stop_token stop = {});
EnterpriseEnvironmentalComplianceReview reassessGlobalLegalEnvironmentalComplianceReview(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseEnvironmentalComplianceReviewReassessment &payload, std::stop_token stop = {});
std::vector<EnterpriseESGSupplyChainRevision>
globalLegalEnvironmentalComplianceReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                  std::stop_token stop = {});

std::vector<EnterpriseSustainabilityDisclosureReview>
globalLegalSustainabilityDisclosureReviews(EnterpriseWorkspace &workspace, const std::string &projectID,
                                           std::stop_token stop = {});
EnterpriseSustainabilityDisclosureReview
createGlobalLegalSustainabilityDisclosureReview(EnterpriseWorkspace &workspace, const std::string &projectID,
                                                const EnterpriseSustainabilityDisclosureReviewCreate &payload,
                                                std::stop_token stop = {});
EnterpriseSustainabilityDisclosureReview reassessGlobalLegalSustainabilityDisclosureReview(
    EnterpriseWorkspace &workspace, const std::string &id,
    const EnterpriseSustainabilityDisclosureReviewReassessment &payload, std::stop_token stop = {});
std::vector<EnterpriseESGSupplyChainRevision>
globalLegalSustainabilityDisclosureReviewRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                                   std::stop_token stop = {});

std::vector<EnterpriseSupplyChainRemediationPlan>
globalLegalSupplyChainRemediationPlans(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       std::stop_token stop = {});
EnterpriseSupplyChainRemediationPlan
createGlobalLegalSupplyChainRemediationPlan(EnterpriseWorkspace &workspace, const std::string &projectID,
                                            const EnterpriseSupplyChainRemediationPlanCreate &payload,
                                            std::stop_token stop = {});
EnterpriseSupplyChainRemediationPlan
reassessGlobalLegalSupplyChainRemediationPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                              const EnterpriseSupplyChainRemediationPlanReassessment &payload,
                                              std::stop_token stop = {});
std::vector<EnterpriseESGSupplyChainRevision>
globalLegalSupplyChainRemediationPlanRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                               std::stop_token stop = {});

} // namespace brannoway::globallegal
