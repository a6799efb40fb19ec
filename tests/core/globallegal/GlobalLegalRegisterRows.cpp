// The wire tables of the register families from trade to disputes, one per family, written as
// GlobalLegalWireRows.h says.

#include "tests/core/globallegal/GlobalLegalWireRows.h"

namespace brannoway::testing {

namespace {

using namespace globallegalfixtures;
using Workspace = EnterpriseWorkspace;
namespace gl = globallegal;

// The investment bodies have no default: each is built with its reference facts and the rest
// left empty.

EnterpriseInvestmentTransactionCreate transactionCreate()
{
    // The body is brace-initialised by position: the reference and title come first, then "ep-1",
    // kDigest and the deal facts, and each {} leaves its member value-initialised. Adding,
    // removing or reordering members of EnterpriseInvestmentTransactionCreate shifts every later
    // value, so this list must follow the member order exactly.
    return {"IT-2024-01",
            "Acquisition of a distributor",
            "ep-1",
            {},
            kDigest,
            "acquisition",
            {"DE"},
            "retail",
            "signing",
            "10m_to_100m",
            "EUR",
            "own_funds",
            {},
            {},
            "DEU",
            {},
            {},
            {},
            {}};
}

// Used by the reassess transaction row. Its values mirror transactionCreate, so the reassessment
// describes the same transaction that the create row made.
EnterpriseInvestmentTransactionReassessment transactionReassessment()
{
    // Has the same 19 positions as transactionCreate. The reference and title give way to a
    // leading number and the reason "Target changed", and the value "signing" becomes "closing";
    // every other value is repeated unchanged.
    return {3,         "Target changed",
            "ep-1",    {},
            kDigest,   "acquisition",
            {"DE"},    "retail",
            "closing", "10m_to_100m",
            "EUR",     "own_funds",
            {},        {},
            "DEU",     {},
            {},        {},
            {}};
}

// The body of the due-diligence review create row, tied to the transaction "it-1".
EnterpriseTransactionDueDiligenceReviewCreate reviewCreate()
{
    // Fifteen positional values. All three digest places hold kDigest, and the last four are left
    // value-initialised.
    return {"DD-2024-01", "Legal review", "it-1", "legal", "high", kDigest, kDigest, kDigest,
            "none",       "in_progress",  "DEU",  {},      {},     {},      {}};
}

// The body of the due-diligence review reassess row.
EnterpriseTransactionDueDiligenceReviewReassessment reviewReassessment()
{
    // Matches reviewCreate position for position except the first two, which become a leading
    // number and the reason "Scope widened".
    return {2,      "Scope widened", "it-1", "legal", "high", kDigest, kDigest, kDigest,
            "none", "in_progress",   "DEU",  {},      {},     {},      {}};
}

// The body of the cell create row, which the table sends under a review rather than a project.
EnterpriseDueDiligenceCellCreate cellCreate()
{
    // Seven positional values, with the last one left value-initialised.
    return {"DD-LEGAL-01", "Corporate approvals", "legal", "evidence_missing", "medium", "deal_counsel", {}};
}

// The body of the cell reassess row. Unlike the other reassessments, it carries a whole decoded
// cell instead of repeating the create values.
EnterpriseDueDiligenceCellReassessment cellReassessment()
{
    // Starts from the cell decoded from the kCell fixture, so a fixture that no longer decodes
    // throws here while the investment table is being built. The later values change cellCreate's
    // "evidence_missing" and "medium" to "evidence_present" and "low" and add "RC-01".
    return {
        EnterpriseDueDiligenceCell::decode(kCell), "evidence_present", "low", "deal_counsel", {}, "RC-01"};
}

// The body of the evidence binding row, which is posted under a cell.
EnterpriseDueDiligenceEvidenceBindingCreate bindingCreate()
{
    // Eleven positional values. The three std::nullopt leave optional members empty, and the
    // non-ASCII UTF-8 text makes the expected body carry characters outside ASCII through the
    // payload's encoding.
    return {"EV-2024-017", "v3",         std::nullopt,   kDigest,   "document_page",       12,
            std::nullopt,  std::nullopt, "营业收入下降", "primary", "2024-05-01T08:00:00Z"};
}

// The body of the regulatory approval plan create row, tied to the transaction "it-1".
EnterpriseInvestmentRegulatoryApprovalPlanCreate approvalCreate()
{
    // Fourteen positional values. The {} places are value-initialised, and the list {"DE"} and
    // "DEU" repeat the values of the transaction body.
    return {"AP-2024-01",
            "Merger filing",
            "it-1",
            "merger_control",
            {"DE"},
            "triggered",
            "competition",
            {},
            "none",
            "DEU",
            {},
            {},
            {},
            {}};
}

// The body of the regulatory approval plan reassess row.
EnterpriseInvestmentRegulatoryApprovalPlanReassessment approvalReassessment()
{
    // Matches approvalCreate except the first two places, which become a leading number and the
    // reason "Threshold met".
    return {2,
            "Threshold met",
            "it-1",
            "merger_control",
            {"DE"},
            "triggered",
            "competition",
            {},
            "none",
            "DEU",
            {},
            {},
            {},
            {}};
}

// The body of the closing plan create row, tied to the transaction "it-1".
EnterpriseTransactionClosingPlanCreate closingCreate()
{
    // Fifteen positional values with a single kDigest place; the {} places are value-initialised.
    return {"CP-2024-01",
            "Signing to closing",
            "it-1",
            "closing",
            "conditions",
            "deal_counsel",
            {},
            kDigest,
            "planned",
            {},
            "DEU",
            {},
            {},
            {},
            {}};
}

// The body of the closing plan reassess row.
EnterpriseTransactionClosingPlanReassessment closingReassessment()
{
    // Matches closingCreate except the first two places, which become a leading number and the
    // reason "Date moved".
    return {2,  "Date moved", "it-1",    "closing", "conditions", "deal_counsel",
            {}, kDigest,      "planned", {},        "DEU",        {},
            {}, {},           {}};
}

/// Trade.
std::vector<GlobalLegalOperation> tradeOperations()
{
    // Trade has no reassess or revisions rows: four project list-and-create pairs, then a
    // screening-case create under a transaction and a disposition PATCH on a case, nine rows in
    // all. Its lists page by 100 from offset 0, unlike the 200 of the later families. None of its
    // writes passes a body. Placeholders carry their parameter names, such as {projectID},
    // {transactionID} and {id}.
    return {
        readCall("globalLegalContracts", gl::globalLegalContracts,
                 "GET /company/global-legal/projects/{projectID}/contracts?limit=100&offset=0"),
        writeCall("createGlobalLegalContract", gl::createGlobalLegalContract,
                  "POST /company/global-legal/projects/{projectID}/contracts"),
        readCall(
            "globalLegalProfessionalAssignments", gl::globalLegalProfessionalAssignments,
            "GET /company/global-legal/projects/{projectID}/professional-assignments?limit=100&offset=0"),
        writeCall("createGlobalLegalProfessionalAssignment", gl::createGlobalLegalProfessionalAssignment,
                  "POST /company/global-legal/projects/{projectID}/professional-assignments"),
        readCall("globalLegalTradeTransactions", gl::globalLegalTradeTransactions,
                 "GET /company/global-legal/projects/{projectID}/trade-transactions?limit=100&offset=0"),
        writeCall("createGlobalLegalTradeTransaction", gl::createGlobalLegalTradeTransaction,
                  "POST /company/global-legal/projects/{projectID}/trade-transactions"),
        readCall("globalLegalScreeningCases", gl::globalLegalScreeningCases,
                 "GET /company/global-legal/projects/{projectID}/screening-cases?limit=100&offset=0"),
        writeCall("createGlobalLegalScreeningCase", gl::createGlobalLegalScreeningCase,
                  "POST /company/global-legal/transactions/{transactionID}/screening-cases"),
        writeCall("dispositionGlobalLegalScreeningCase", gl::dispositionGlobalLegalScreeningCase,
                  "PATCH /company/global-legal/screening-cases/{id}/disposition"),
    };
}

/// Data and AI.
std::vector<GlobalLegalOperation> dataAIOperations()
{
    // Three registers of four rows each: project list, create, PATCH reassess and revisions. The
    // project lists here send only "limit=200" with no offset, while the revision lists send
    // "limit=200&offset=0". A change to either query must be matched here, because each row
    // records its first request exactly. The globalMirandelSystem rows use the ai-systems paths.
    return {
        readCall("globalLegalDataAssets", gl::globalLegalDataAssets,
                 "GET /company/global-legal/projects/{projectID}/data-assets?limit=200"),
        writeCall("createGlobalLegalDataAsset", gl::createGlobalLegalDataAsset,
                  "POST /company/global-legal/projects/{projectID}/data-assets"),
        writeCall("reassessGlobalLegalDataAsset", gl::reassessGlobalLegalDataAsset,
                  "PATCH /company/global-legal/data-assets/{id}/reassess"),
        readCall("globalLegalDataAssetRevisions", gl::globalLegalDataAssetRevisions,
                 "GET /company/global-legal/data-assets/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalDataTransfers", gl::globalLegalDataTransfers,
                 "GET /company/global-legal/projects/{projectID}/data-transfers?limit=200"),
        writeCall("createGlobalLegalDataTransfer", gl::createGlobalLegalDataTransfer,
                  "POST /company/global-legal/projects/{projectID}/data-transfers"),
        writeCall("reassessGlobalLegalDataTransfer", gl::reassessGlobalLegalDataTransfer,
                  "PATCH /company/global-legal/data-transfers/{id}/reassess"),
        readCall("globalLegalDataTransferRevisions", gl::globalLegalDataTransferRevisions,
                 "GET /company/global-legal/data-transfers/{id}/revisions?limit=200&offset=0"),
        readCall("globalMirandelSystems", gl::globalMirandelSystems,
                 "GET /company/global-legal/projects/{projectID}/ai-systems?limit=200"),
        writeCall("createGlobalMirandelSystem", gl::createGlobalMirandelSystem,
                  "POST /company/global-legal/projects/{projectID}/ai-systems"),
        writeCall("reassessGlobalMirandelSystem", gl::reassessGlobalMirandelSystem,
                  "PATCH /company/global-legal/ai-systems/{id}/reassess"),
        readCall("globalMirandelSystemRevisions", gl::globalMirandelSystemRevisions,
                 "GET /company/global-legal/ai-systems/{id}/revisions?limit=200&offset=0"),
    };
}

/// Workforce.
std::vector<GlobalLegalOperation> workforceOperations()
{
    // Workforce engagements, immigration cases and personnel safety plans, four rows each, in the
    // order list, create, reassess, revisions. Every list here, whether project or revision, pages
    // by 200 from offset 0. None of the writes passes a body.
    return {
        readCall("globalLegalWorkforceEngagements", gl::globalLegalWorkforceEngagements,
                 "GET /company/global-legal/projects/{projectID}/workforce-engagements?limit=200&offset=0"),
        writeCall("createGlobalLegalWorkforceEngagement", gl::createGlobalLegalWorkforceEngagement,
                  "POST /company/global-legal/projects/{projectID}/workforce-engagements"),
        writeCall("reassessGlobalLegalWorkforceEngagement", gl::reassessGlobalLegalWorkforceEngagement,
                  "PATCH /company/global-legal/workforce-engagements/{id}/reassess"),
        readCall("globalLegalWorkforceEngagementRevisions", gl::globalLegalWorkforceEngagementRevisions,
                 "GET /company/global-legal/workforce-engagements/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalImmigrationCases", gl::globalLegalImmigrationCases,
                 "GET /company/global-legal/projects/{projectID}/immigration-cases?limit=200&offset=0"),
        writeCall("createGlobalLegalImmigrationCase", gl::createGlobalLegalImmigrationCase,
                  "POST /company/global-legal/projects/{projectID}/immigration-cases"),
        writeCall("reassessGlobalLegalImmigrationCase", gl::reassessGlobalLegalImmigrationCase,
                  "PATCH /company/global-legal/immigration-cases/{id}/reassess"),
        readCall("globalLegalImmigrationCaseRevisions", gl::globalLegalImmigrationCaseRevisions,
                 "GET /company/global-legal/immigration-cases/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalPersonnelSafetyPlans", gl::globalLegalPersonnelSafetyPlans,
                 "GET /company/global-legal/projects/{projectID}/personnel-safety-plans?limit=200&offset=0"),
        writeCall("createGlobalLegalPersonnelSafetyPlan", gl::createGlobalLegalPersonnelSafetyPlan,
                  "POST /company/global-legal/projects/{projectID}/personnel-safety-plans"),
        writeCall("reassessGlobalLegalPersonnelSafetyPlan", gl::reassessGlobalLegalPersonnelSafetyPlan,
                  "PATCH /company/global-legal/personnel-safety-plans/{id}/reassess"),
        readCall("globalLegalPersonnelSafetyPlanRevisions", gl::globalLegalPersonnelSafetyPlanRevisions,
                 "GET /company/global-legal/personnel-safety-plans/{id}/revisions?limit=200&offset=0"),
    };
}

/// IP.
std::vector<GlobalLegalOperation> ipOperations()
{
    // IP assets, protection actions, technology license reviews and enforcement matters, four rows
    // each. The short row names such as globalLegalIPAssets sit on the full
    // "intellectual-property-assets" paths, so a lookup by name through globalLegalOperation uses
    // a different spelling from the path.
    return {
        readCall(
            "globalLegalIPAssets", gl::globalLegalIPAssets,
            "GET /company/global-legal/projects/{projectID}/intellectual-property-assets?limit=200&offset=0"),
        writeCall("createGlobalLegalIPAsset", gl::createGlobalLegalIPAsset,
                  "POST /company/global-legal/projects/{projectID}/intellectual-property-assets"),
        writeCall("reassessGlobalLegalIPAsset", gl::reassessGlobalLegalIPAsset,
                  "PATCH /company/global-legal/intellectual-property-assets/{id}/reassess"),
        readCall("globalLegalIPAssetRevisions", gl::globalLegalIPAssetRevisions,
                 "GET /company/global-legal/intellectual-property-assets/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalIPProtectionActions", gl::globalLegalIPProtectionActions,
                 "GET /company/global-legal/projects/{projectID}/ip-protection-actions?limit=200&offset=0"),
        writeCall("createGlobalLegalIPProtectionAction", gl::createGlobalLegalIPProtectionAction,
                  "POST /company/global-legal/projects/{projectID}/ip-protection-actions"),
        writeCall("reassessGlobalLegalIPProtectionAction", gl::reassessGlobalLegalIPProtectionAction,
                  "PATCH /company/global-legal/ip-protection-actions/{id}/reassess"),
        readCall("globalLegalIPProtectionActionRevisions", gl::globalLegalIPProtectionActionRevisions,
                 "GET /company/global-legal/ip-protection-actions/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalTechnologyLicenseReviews", gl::globalLegalTechnologyLicenseReviews,
            "GET /company/global-legal/projects/{projectID}/technology-license-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalTechnologyLicenseReview", gl::createGlobalLegalTechnologyLicenseReview,
                  "POST /company/global-legal/projects/{projectID}/technology-license-reviews"),
        writeCall("reassessGlobalLegalTechnologyLicenseReview",
                  gl::reassessGlobalLegalTechnologyLicenseReview,
                  "PATCH /company/global-legal/technology-license-reviews/{id}/reassess"),
        readCall("globalLegalTechnologyLicenseReviewRevisions",
                 gl::globalLegalTechnologyLicenseReviewRevisions,
                 "GET /company/global-legal/technology-license-reviews/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalIPEnforcementMatters", gl::globalLegalIPEnforcementMatters,
                 "GET /company/global-legal/projects/{projectID}/ip-enforcement-matters?limit=200&offset=0"),
        writeCall("createGlobalLegalIPEnforcementMatter", gl::createGlobalLegalIPEnforcementMatter,
                  "POST /company/global-legal/projects/{projectID}/ip-enforcement-matters"),
        writeCall("reassessGlobalLegalIPEnforcementMatter", gl::reassessGlobalLegalIPEnforcementMatter,
                  "PATCH /company/global-legal/ip-enforcement-matters/{id}/reassess"),
        readCall("globalLegalIPEnforcementMatterRevisions", gl::globalLegalIPEnforcementMatterRevisions,
                 "GET /company/global-legal/ip-enforcement-matters/{id}/revisions?limit=200&offset=0"),
    };
}

/// Product and consumer.
std::vector<GlobalLegalOperation> productOperations()
{
    // Launch reviews, consumer practice reviews, marketing content reviews and incident cases,
    // four rows each, in the order list, create, reassess, revisions, with pages of 200 from
    // offset 0. None of the writes passes a body.
    return {
        readCall("globalLegalProductLaunchReviews", gl::globalLegalProductLaunchReviews,
                 "GET /company/global-legal/projects/{projectID}/product-launch-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalProductLaunchReview", gl::createGlobalLegalProductLaunchReview,
                  "POST /company/global-legal/projects/{projectID}/product-launch-reviews"),
        writeCall("reassessGlobalLegalProductLaunchReview", gl::reassessGlobalLegalProductLaunchReview,
                  "PATCH /company/global-legal/product-launch-reviews/{id}/reassess"),
        readCall("globalLegalProductLaunchReviewRevisions", gl::globalLegalProductLaunchReviewRevisions,
                 "GET /company/global-legal/product-launch-reviews/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalConsumerPracticeReviews", gl::globalLegalConsumerPracticeReviews,
            "GET /company/global-legal/projects/{projectID}/consumer-practice-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalConsumerPracticeReview", gl::createGlobalLegalConsumerPracticeReview,
                  "POST /company/global-legal/projects/{projectID}/consumer-practice-reviews"),
        writeCall("reassessGlobalLegalConsumerPracticeReview", gl::reassessGlobalLegalConsumerPracticeReview,
                  "PATCH /company/global-legal/consumer-practice-reviews/{id}/reassess"),
        readCall("globalLegalConsumerPracticeReviewRevisions", gl::globalLegalConsumerPracticeReviewRevisions,
                 "GET /company/global-legal/consumer-practice-reviews/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalMarketingContentReviews", gl::globalLegalMarketingContentReviews,
            "GET /company/global-legal/projects/{projectID}/marketing-content-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalMarketingContentReview", gl::createGlobalLegalMarketingContentReview,
                  "POST /company/global-legal/projects/{projectID}/marketing-content-reviews"),
        writeCall("reassessGlobalLegalMarketingContentReview", gl::reassessGlobalLegalMarketingContentReview,
                  "PATCH /company/global-legal/marketing-content-reviews/{id}/reassess"),
        readCall("globalLegalMarketingContentReviewRevisions", gl::globalLegalMarketingContentReviewRevisions,
                 "GET /company/global-legal/marketing-content-reviews/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalProductIncidentCases", gl::globalLegalProductIncidentCases,
                 "GET /company/global-legal/projects/{projectID}/product-incident-cases?limit=200&offset=0"),
        writeCall("createGlobalLegalProductIncidentCase", gl::createGlobalLegalProductIncidentCase,
                  "POST /company/global-legal/projects/{projectID}/product-incident-cases"),
        writeCall("reassessGlobalLegalProductIncidentCase", gl::reassessGlobalLegalProductIncidentCase,
                  "PATCH /company/global-legal/product-incident-cases/{id}/reassess"),
        readCall("globalLegalProductIncidentCaseRevisions", gl::globalLegalProductIncidentCaseRevisions,
                 "GET /company/global-legal/product-incident-cases/{id}/revisions?limit=200&offset=0"),
    };
}

/// Investment and due-diligence cells.
std::vector<GlobalLegalOperation> investmentOperations()
{
    // Twenty rows in five groups of four. Transactions, due-diligence reviews, approval plans and
    // closing plans follow the order list, create, reassess, revisions, with bodies from the
    // builders above. The cell group differs: it lists and creates under {reviewID} with pages of
    // 100, reassesses by PATCH on the cell itself without "/reassess", binds evidence under
    // {cellID}, and has no revisions row.
    return {
        readCall("globalLegalInvestmentTransactions", gl::globalLegalInvestmentTransactions,
                 "GET /company/global-legal/projects/{projectID}/investment-transactions?limit=200&offset=0"),
        writeCall("createGlobalLegalInvestmentTransaction", gl::createGlobalLegalInvestmentTransaction,
                  "POST /company/global-legal/projects/{projectID}/investment-transactions",
                  transactionCreate()),
        writeCall("reassessGlobalLegalInvestmentTransaction", gl::reassessGlobalLegalInvestmentTransaction,
                  "PATCH /company/global-legal/investment-transactions/{id}/reassess",
                  transactionReassessment()),
        readCall("globalLegalInvestmentTransactionRevisions", gl::globalLegalInvestmentTransactionRevisions,
                 "GET /company/global-legal/investment-transactions/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalTransactionDueDiligenceReviews", gl::globalLegalTransactionDueDiligenceReviews,
                 "GET "
                 "/company/global-legal/projects/{projectID}/"
                 "transaction-due-diligence-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalTransactionDueDiligenceReview",
                  gl::createGlobalLegalTransactionDueDiligenceReview,
                  "POST /company/global-legal/projects/{projectID}/transaction-due-diligence-reviews",
                  reviewCreate()),
        writeCall("reassessGlobalLegalTransactionDueDiligenceReview",
                  gl::reassessGlobalLegalTransactionDueDiligenceReview,
                  "PATCH /company/global-legal/transaction-due-diligence-reviews/{id}/reassess",
                  reviewReassessment()),
        readCall(
            "globalLegalTransactionDueDiligenceReviewRevisions",
            gl::globalLegalTransactionDueDiligenceReviewRevisions,
            "GET /company/global-legal/transaction-due-diligence-reviews/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalDueDiligenceCells", gl::globalLegalDueDiligenceCells,
                 "GET /company/global-legal/due-diligence/reviews/{reviewID}/cells?limit=100&offset=0"),
        writeCall("createGlobalLegalDueDiligenceCell", gl::createGlobalLegalDueDiligenceCell,
                  "POST /company/global-legal/due-diligence/reviews/{reviewID}/cells", cellCreate()),
        writeCall("reassessGlobalLegalDueDiligenceCell", gl::reassessGlobalLegalDueDiligenceCell,
                  "PATCH /company/global-legal/due-diligence/cells/{id}", cellReassessment()),
        writeCall("bindGlobalLegalDueDiligenceEvidence", gl::bindGlobalLegalDueDiligenceEvidence,
                  "POST /company/global-legal/due-diligence/cells/{cellID}/evidence-bindings",
                  bindingCreate()),
        readCall("globalLegalInvestmentRegulatoryApprovalPlans",
                 gl::globalLegalInvestmentRegulatoryApprovalPlans,
                 "GET "
                 "/company/global-legal/projects/{projectID}/"
                 "investment-regulatory-approval-plans?limit=200&offset=0"),
        writeCall("createGlobalLegalInvestmentRegulatoryApprovalPlan",
                  gl::createGlobalLegalInvestmentRegulatoryApprovalPlan,
                  "POST /company/global-legal/projects/{projectID}/investment-regulatory-approval-plans",
                  approvalCreate()),
        writeCall("reassessGlobalLegalInvestmentRegulatoryApprovalPlan",
                  gl::reassessGlobalLegalInvestmentRegulatoryApprovalPlan,
                  "PATCH /company/global-legal/investment-regulatory-approval-plans/{id}/reassess",
                  approvalReassessment()),
        readCall(
            "globalLegalInvestmentRegulatoryApprovalPlanRevisions",
            gl::globalLegalInvestmentRegulatoryApprovalPlanRevisions,
            "GET "
            "/company/global-legal/investment-regulatory-approval-plans/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalTransactionClosingPlans", gl::globalLegalTransactionClosingPlans,
            "GET /company/global-legal/projects/{projectID}/transaction-closing-plans?limit=200&offset=0"),
        writeCall("createGlobalLegalTransactionClosingPlan", gl::createGlobalLegalTransactionClosingPlan,
                  "POST /company/global-legal/projects/{projectID}/transaction-closing-plans",
                  closingCreate()),
        writeCall("reassessGlobalLegalTransactionClosingPlan", gl::reassessGlobalLegalTransactionClosingPlan,
                  "PATCH /company/global-legal/transaction-closing-plans/{id}/reassess",
                  closingReassessment()),
        readCall("globalLegalTransactionClosingPlanRevisions", gl::globalLegalTransactionClosingPlanRevisions,
                 "GET /company/global-legal/transaction-closing-plans/{id}/revisions?limit=200&offset=0"),
    };
}

/// Integrity and competition.
std::vector<GlobalLegalOperation> integrityOperations()
{
    // Third-party risk assessments, gift and hospitality requests, competition contact reviews and
    // internal investigation cases, four rows each, in the order list, create, reassess,
    // revisions. None of the writes passes a body.
    return {
        readCall(
            "globalLegalThirdPartyRiskAssessments", gl::globalLegalThirdPartyRiskAssessments,
            "GET /company/global-legal/projects/{projectID}/third-party-risk-assessments?limit=200&offset=0"),
        writeCall("createGlobalLegalThirdPartyRiskAssessment", gl::createGlobalLegalThirdPartyRiskAssessment,
                  "POST /company/global-legal/projects/{projectID}/third-party-risk-assessments"),
        writeCall("reassessGlobalLegalThirdPartyRiskAssessment",
                  gl::reassessGlobalLegalThirdPartyRiskAssessment,
                  "PATCH /company/global-legal/third-party-risk-assessments/{id}/reassess"),
        readCall("globalLegalThirdPartyRiskAssessmentRevisions",
                 gl::globalLegalThirdPartyRiskAssessmentRevisions,
                 "GET /company/global-legal/third-party-risk-assessments/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalGiftHospitalityRequests", gl::globalLegalGiftHospitalityRequests,
            "GET /company/global-legal/projects/{projectID}/gift-hospitality-requests?limit=200&offset=0"),
        writeCall("createGlobalLegalGiftHospitalityRequest", gl::createGlobalLegalGiftHospitalityRequest,
                  "POST /company/global-legal/projects/{projectID}/gift-hospitality-requests"),
        writeCall("reassessGlobalLegalGiftHospitalityRequest", gl::reassessGlobalLegalGiftHospitalityRequest,
                  "PATCH /company/global-legal/gift-hospitality-requests/{id}/reassess"),
        readCall("globalLegalGiftHospitalityRequestRevisions", gl::globalLegalGiftHospitalityRequestRevisions,
                 "GET /company/global-legal/gift-hospitality-requests/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalCompetitionContactReviews", gl::globalLegalCompetitionContactReviews,
            "GET /company/global-legal/projects/{projectID}/competition-contact-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalCompetitionContactReview", gl::createGlobalLegalCompetitionContactReview,
                  "POST /company/global-legal/projects/{projectID}/competition-contact-reviews"),
        writeCall("reassessGlobalLegalCompetitionContactReview",
                  gl::reassessGlobalLegalCompetitionContactReview,
                  "PATCH /company/global-legal/competition-contact-reviews/{id}/reassess"),
        readCall("globalLegalCompetitionContactReviewRevisions",
                 gl::globalLegalCompetitionContactReviewRevisions,
                 "GET /company/global-legal/competition-contact-reviews/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalInternalInvestigationCases", gl::globalLegalInternalInvestigationCases,
            "GET /company/global-legal/projects/{projectID}/internal-investigation-cases?limit=200&offset=0"),
        writeCall("createGlobalLegalInternalInvestigationCase",
                  gl::createGlobalLegalInternalInvestigationCase,
                  "POST /company/global-legal/projects/{projectID}/internal-investigation-cases"),
        writeCall("reassessGlobalLegalInternalInvestigationCase",
                  gl::reassessGlobalLegalInternalInvestigationCase,
                  "PATCH /company/global-legal/internal-investigation-cases/{id}/reassess"),
        readCall("globalLegalInternalInvestigationCaseRevisions",
                 gl::globalLegalInternalInvestigationCaseRevisions,
                 "GET /company/global-legal/internal-investigation-cases/{id}/revisions?limit=200&offset=0"),
    };
}

/// ESG and supply chain.
std::vector<GlobalLegalOperation> esgOperations()
{
    // Supplier due diligence assessments, environmental compliance reviews, sustainability
    // disclosure reviews and supply chain remediation plans, four rows each. The split paths are
    // adjacent string literals that join into one method-and-path string, so a split adds no space
    // or separator.
    return {
        readCall("globalLegalSupplierDueDiligenceAssessments", gl::globalLegalSupplierDueDiligenceAssessments,
                 "GET "
                 "/company/global-legal/projects/{projectID}/"
                 "supplier-due-diligence-assessments?limit=200&offset=0"),
        writeCall("createGlobalLegalSupplierDueDiligenceAssessment",
                  gl::createGlobalLegalSupplierDueDiligenceAssessment,
                  "POST /company/global-legal/projects/{projectID}/supplier-due-diligence-assessments"),
        writeCall("reassessGlobalLegalSupplierDueDiligenceAssessment",
                  gl::reassessGlobalLegalSupplierDueDiligenceAssessment,
                  "PATCH /company/global-legal/supplier-due-diligence-assessments/{id}/reassess"),
        readCall(
            "globalLegalSupplierDueDiligenceAssessmentRevisions",
            gl::globalLegalSupplierDueDiligenceAssessmentRevisions,
            "GET /company/global-legal/supplier-due-diligence-assessments/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalEnvironmentalComplianceReviews", gl::globalLegalEnvironmentalComplianceReviews,
            "GET "
            "/company/global-legal/projects/{projectID}/environmental-compliance-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalEnvironmentalComplianceReview",
                  gl::createGlobalLegalEnvironmentalComplianceReview,
                  "POST /company/global-legal/projects/{projectID}/environmental-compliance-reviews"),
        writeCall("reassessGlobalLegalEnvironmentalComplianceReview",
                  gl::reassessGlobalLegalEnvironmentalComplianceReview,
                  "PATCH /company/global-legal/environmental-compliance-reviews/{id}/reassess"),
        readCall(
            "globalLegalEnvironmentalComplianceReviewRevisions",
            gl::globalLegalEnvironmentalComplianceReviewRevisions,
            "GET /company/global-legal/environmental-compliance-reviews/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalSustainabilityDisclosureReviews", gl::globalLegalSustainabilityDisclosureReviews,
                 "GET "
                 "/company/global-legal/projects/{projectID}/"
                 "sustainability-disclosure-reviews?limit=200&offset=0"),
        writeCall("createGlobalLegalSustainabilityDisclosureReview",
                  gl::createGlobalLegalSustainabilityDisclosureReview,
                  "POST /company/global-legal/projects/{projectID}/sustainability-disclosure-reviews"),
        writeCall("reassessGlobalLegalSustainabilityDisclosureReview",
                  gl::reassessGlobalLegalSustainabilityDisclosureReview,
                  "PATCH /company/global-legal/sustainability-disclosure-reviews/{id}/reassess"),
        readCall(
            "globalLegalSustainabilityDisclosureReviewRevisions",
            gl::globalLegalSustainabilityDisclosureReviewRevisions,
            "GET /company/global-legal/sustainability-disclosure-reviews/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalSupplyChainRemediationPlans", gl::globalLegalSupplyChainRemediationPlans,
            "GET "
            "/company/global-legal/projects/{projectID}/supply-chain-remediation-plans?limit=200&offset=0"),
        writeCall("createGlobalLegalSupplyChainRemediationPlan",
                  gl::createGlobalLegalSupplyChainRemediationPlan,
                  "POST /company/global-legal/projects/{projectID}/supply-chain-remediation-plans"),
        writeCall("reassessGlobalLegalSupplyChainRemediationPlan",
                  gl::reassessGlobalLegalSupplyChainRemediationPlan,
                  "PATCH /company/global-legal/supply-chain-remediation-plans/{id}/reassess"),
        readCall(
            "globalLegalSupplyChainRemediationPlanRevisions",
            gl::globalLegalSupplyChainRemediationPlanRevisions,
            "GET /company/global-legal/supply-chain-remediation-plans/{id}/revisions?limit=200&offset=0"),
    };
}

/// Disputes, crises, recovery and exit.
std::vector<GlobalLegalOperation> disputeOperations()
{
    // Cross-border dispute cases, regulatory crisis incidents, enforcement recovery plans and exit
    // wind-down plans, four rows each, in the order list, create, reassess, revisions, with pages
    // of 200 from offset 0.
    return {
        readCall(
            "globalLegalCrossBorderDisputeCases", gl::globalLegalCrossBorderDisputeCases,
            "GET /company/global-legal/projects/{projectID}/cross-border-dispute-cases?limit=200&offset=0"),
        writeCall("createGlobalLegalCrossBorderDisputeCase", gl::createGlobalLegalCrossBorderDisputeCase,
                  "POST /company/global-legal/projects/{projectID}/cross-border-dispute-cases"),
        writeCall("reassessGlobalLegalCrossBorderDisputeCase", gl::reassessGlobalLegalCrossBorderDisputeCase,
                  "PATCH /company/global-legal/cross-border-dispute-cases/{id}/reassess"),
        readCall("globalLegalCrossBorderDisputeCaseRevisions", gl::globalLegalCrossBorderDisputeCaseRevisions,
                 "GET /company/global-legal/cross-border-dispute-cases/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalRegulatoryCrisisIncidents", gl::globalLegalRegulatoryCrisisIncidents,
            "GET /company/global-legal/projects/{projectID}/regulatory-crisis-incidents?limit=200&offset=0"),
        writeCall("createGlobalLegalRegulatoryCrisisIncident", gl::createGlobalLegalRegulatoryCrisisIncident,
                  "POST /company/global-legal/projects/{projectID}/regulatory-crisis-incidents"),
        writeCall("reassessGlobalLegalRegulatoryCrisisIncident",
                  gl::reassessGlobalLegalRegulatoryCrisisIncident,
                  "PATCH /company/global-legal/regulatory-crisis-incidents/{id}/reassess"),
        readCall("globalLegalRegulatoryCrisisIncidentRevisions",
                 gl::globalLegalRegulatoryCrisisIncidentRevisions,
                 "GET /company/global-legal/regulatory-crisis-incidents/{id}/revisions?limit=200&offset=0"),
        readCall(
            "globalLegalEnforcementRecoveryPlans", gl::globalLegalEnforcementRecoveryPlans,
            "GET /company/global-legal/projects/{projectID}/enforcement-recovery-plans?limit=200&offset=0"),
        writeCall("createGlobalLegalEnforcementRecoveryPlan", gl::createGlobalLegalEnforcementRecoveryPlan,
                  "POST /company/global-legal/projects/{projectID}/enforcement-recovery-plans"),
        writeCall("reassessGlobalLegalEnforcementRecoveryPlan",
                  gl::reassessGlobalLegalEnforcementRecoveryPlan,
                  "PATCH /company/global-legal/enforcement-recovery-plans/{id}/reassess"),
        readCall("globalLegalEnforcementRecoveryPlanRevisions",
                 gl::globalLegalEnforcementRecoveryPlanRevisions,
                 "GET /company/global-legal/enforcement-recovery-plans/{id}/revisions?limit=200&offset=0"),
        readCall("globalLegalExitWindDownPlans", gl::globalLegalExitWindDownPlans,
                 "GET /company/global-legal/projects/{projectID}/exit-wind-down-plans?limit=200&offset=0"),
        writeCall("createGlobalLegalExitWindDownPlan", gl::createGlobalLegalExitWindDownPlan,
                  "POST /company/global-legal/projects/{projectID}/exit-wind-down-plans"),
        writeCall("reassessGlobalLegalExitWindDownPlan", gl::reassessGlobalLegalExitWindDownPlan,
                  "PATCH /company/global-legal/exit-wind-down-plans/{id}/reassess"),
        readCall("globalLegalExitWindDownPlanRevisions", gl::globalLegalExitWindDownPlanRevisions,
                 "GET /company/global-legal/exit-wind-down-plans/{id}/revisions?limit=200&offset=0"),
    };
}
} // namespace

// Appends the nine family tables in order, trade through disputes, which is also their order in
// globalLegalOperations between the tax rows and the collaboration rows. That is 133 rows in all:
// 9 for trade, 12 each for data and AI and for workforce, 20 for investment and 16 for each of the
// other families.
std::vector<GlobalLegalOperation> registerFamilyOperations()
{
    // Built fresh on every call; globalLegalOperations calls it from inside its static
    // initialiser.
    std::vector<GlobalLegalOperation> rows;
    // The braced list deduces a single function-pointer type, so every family builder must keep
    // the signature std::vector<GlobalLegalOperation>().
    for (auto family :
         {tradeOperations, dataAIOperations, workforceOperations, ipOperations, productOperations,
          investmentOperations, integrityOperations, esgOperations, disputeOperations}) {
        // The temporary vector returned by family() lives until this inner loop ends, so its rows
        // can be moved out; the moved-from rows are destroyed with it and never read again.
        for (GlobalLegalOperation &row : family())
            rows.push_back(std::move(row));
    }
    // Returned by value; globalLegalOperations moves these rows into its own table.
    return rows;
}

} // namespace brannoway::testing
