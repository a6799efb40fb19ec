#pragma once

#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinance.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway::globallegal {

// The four tax and finance registers of an outbound project. Each register lists the
// project's records, creates one under the project, reassesses one on the record's own path
// and lists a record's revisions. A list or revision list is one request for one page of 200
// (never a second page, its length unchecked); a create or reassessment sends the payload as
// the whole body. The operations keep the frame of the global legal operations (see
// EnterpriseGlobalLegalOperations.h): session test first, identifiers as one encoded segment
// each, a 401 signs out, every other failure unchanged, nothing published or cached. Answers
// are returned as the records decode them, a record that crosses the decision boundary
// included.

std::vector<EnterpriseTaxExposureAssessment> globalLegalTaxExposureAssessments(EnterpriseWorkspace &workspace,
                                                                               const std::string &projectID,
                                                                               std::stop_token stop = {});
EnterpriseTaxExposureAssessment
createGlobalLegalTaxExposureAssessment(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       const EnterpriseTaxExposureAssessmentCreate &payload,
                                       std::stop_token stop = {});
EnterpriseTaxExposureAssessment
reassessGlobalLegalTaxExposureAssessment(EnterpriseWorkspace &workspace, const std::string &id,
                                         const EnterpriseTaxExposureAssessmentReassessment &payload,
                                         std::stop_token stop = {});
std::vector<EnterpriseTaxFinanceRevision>
globalLegalTaxExposureAssessmentRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                          std::stop_token stop = {});

std::vector<EnterpriseTaxComplianceObligation>
globalLegalTaxComplianceObligations(EnterpriseWorkspace &workspace, const std::string &projectID,
                                    std::stop_token stop = {});
EnterpriseTaxComplianceObligation
createGlobalLegalTaxComplianceObligation(EnterpriseWorkspace &workspace, const std::string &projectID,
                                         const EnterpriseTaxComplianceObligationCreate &payload,
                                         std::stop_token stop = {});
EnterpriseTaxComplianceObligation
reassessGlobalLegalTaxComplianceObligation(EnterpriseWorkspace &workspace, const std::string &id,
                                           const EnterpriseTaxComplianceObligationReassessment &payload,
                                           std::stop_token stop = {});
std::vector<EnterpriseTaxFinanceRevision>
globalLegalTaxComplianceObligationRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                            std::stop_token stop = {});

std::vector<EnterpriseTransferPricingArrangement>
globalLegalTransferPricingArrangements(EnterpriseWorkspace &workspace, const std::string &projectID,
                                       std::stop_token stop = {});
EnterpriseTransferPricingArrangement
createGlobalLegalTransferPricingArrangement(EnterpriseWorkspace &workspace, const std::string &projectID,
                                            const EnterpriseTransferPricingArrangementCreate &payload,
                                            std::stop_token stop = {});
EnterpriseTransferPricingArrangement
reassessGlobalLegalTransferPricingArrangement(EnterpriseWorkspace &workspace, const std::string &id,
                                              const EnterpriseTransferPricingArrangementReassessment &payload,
                                              std::stop_token stop = {});
std::vector<EnterpriseTaxFinanceRevision>
globalLegalTransferPricingArrangementRevisions(EnterpriseWorkspace &workspace, const std::string &id,
                                               std::stop_token stop = {});

std::vector<EnterpriseFundFlowPlan> globalLegalFundFlowPlans(EnterpriseWorkspace &workspace,
                                                             const std::string &projectID,
                                                             std::stop_token stop = {});
EnterpriseFundFlowPlan createGlobalLegalFundFlowPlan(EnterpriseWorkspace &workspace,
                                                     const std::string &projectID,
                                                     const EnterpriseFundFlowPlanCreate &payload,
                                                     std::stop_token stop = {});
EnterpriseFundFlowPlan reassessGlobalLegalFundFlowPlan(EnterpriseWorkspace &workspace, const std::string &id,
                                                       const EnterpriseFundFlowPlanReassessment &payload,
                                                       std::stop_token stop = {});
std::vector<EnterpriseTaxFinanceRevision> globalLegalFundFlowPlanRevisions(EnterpriseWorkspace &workspace,
                                                                           const std::string &id,
                                                                           std::stop_token stop = {});

} // namespace brannoway::globallegal
