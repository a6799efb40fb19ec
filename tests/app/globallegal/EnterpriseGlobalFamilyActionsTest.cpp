/*
 * Checks that each register family's action closures, built from the workspace model, send exactly
 * the request of the brannoway::globallegal operation they wrap. wiringCases() pairs every
 * closure, reached through member pointers or a member path of ProjectActions, with its operation;
 * both sides are bound to the same sentinel identifier and body. sentBy() clears the request log,
 * runs one side and reads back the single request it sent, so each pair is compared on method,
 * path, query and body. Further tests cover decoded answers and server errors, the missing session
 * and the 401 sign-out, and the trade actions' owner-dependent flags.
 */
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/globallegal/assistant/EnterpriseLegalAssistantOperations.h"
#include "Brannoway/globallegal/dataai/EnterpriseDataAIOperations.h"
#include "Brannoway/globallegal/disputes/EnterpriseDisputeCrisisExitOperations.h"
#include "Brannoway/globallegal/esg/EnterpriseESGSupplyChainOperations.h"
#include "Brannoway/globallegal/filedelivery/EnterpriseFileDeliveryOperations.h"
#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercialOperations.h"
#include "Brannoway/globallegal/integrity/EnterpriseIntegrityCompetitionOperations.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceSourceCheckOperations.h"
#include "Brannoway/globallegal/investment/EnterpriseInvestmentOperations.h"
#include "Brannoway/globallegal/ip/EnterpriseIntellectualPropertyOperations.h"
#include "Brannoway/globallegal/legalknowledge/EnterpriseLegalKnowledgeOperations.h"
#include "Brannoway/globallegal/localcounsel/EnterpriseLocalCounselOperations.h"
#include "Brannoway/globallegal/productconsumer/EnterpriseProductConsumerOperations.h"
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinanceOperations.h"
#include "Brannoway/globallegal/trade/EnterpriseTradeOperations.h"
#include "Brannoway/globallegal/workforce/EnterpriseWorkforceOperations.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantActions.h"
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIActions.h"
#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitActions.h"
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainActions.h"
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryActions.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialActions.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionActions.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPActions.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeActions.h"
#include "Calderwick/globallegal/lifecycle/EnterpriseGlobalLegalLifecycleActions.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselActions.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceActions.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerActions.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffActions.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeActions.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceActions.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <QTest>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace gl = brannoway::globallegal;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

/// Every register family's actions, each wired by its family as the family's row of the
/// project sheet wires them.
struct ProjectActions
{
    // Member names begin the names that WIRED, WIRED_AT and WIRED_KIND stringize, so a failing
    // case prints as, for example, "workforce.engagements.list".
    EnterpriseGlobalLegalLifecycleActions lifecycle;
    EnterpriseGlobalTradeActions trade;
    EnterpriseGlobalDataAIActions dataAI;
    EnterprisePrivacyGovernanceActions privacyGovernance;
    EnterpriseStructuredLegalDiffActions structuredDiff;
    EnterpriseGlobalWorkforceActions workforce;
    EnterpriseGlobalTaxFinanceActions taxFinance;
    EnterpriseGlobalIPActions ip;
    EnterpriseGlobalProductConsumerActions productConsumer;
    EnterpriseGlobalIntegrityCompetitionActions integrityCompetition;
    EnterpriseGlobalESGSupplyChainActions esgSupplyChain;
    EnterpriseGlobalInvestmentActions investment;
    EnterpriseGlobalDisputeCrisisExitActions disputeCrisisExit;
    EnterpriseGlobalLocalCounselActions localCounsel;
    EnterpriseGlobalLegalKnowledgeActions legalKnowledge;
    EnterpriseGlobalFileDeliveryActions fileDelivery;
    EnterpriseGlobalAssistantActions assistant;
    EnterpriseGlobalIntegrationCommercialActions integrationCommercial;
};

// Calls each family's factory on the same model and assigns the result to that family's member, so
// the returned value holds closures for all families at once.
ProjectActions projectActions(const WorkspaceModel &model)
{
    ProjectActions actions;
    actions.lifecycle = enterpriseGlobalLegalLifecycleActions(model);
    actions.trade = enterpriseGlobalTradeActions(model);
    actions.dataAI = enterpriseGlobalDataAIActions(model);
    actions.privacyGovernance = enterprisePrivacyGovernanceActions(model);
    actions.structuredDiff = enterpriseStructuredLegalDiffActions(model);
    actions.workforce = enterpriseGlobalWorkforceActions(model);
    actions.taxFinance = enterpriseGlobalTaxFinanceActions(model);
    actions.ip = enterpriseGlobalIPActions(model);
    actions.productConsumer = enterpriseGlobalProductConsumerActions(model);
    actions.integrityCompetition = enterpriseGlobalIntegrityCompetitionActions(model);
    actions.esgSupplyChain = enterpriseGlobalESGSupplyChainActions(model);
    actions.investment = enterpriseGlobalInvestmentActions(model);
    actions.disputeCrisisExit = enterpriseGlobalDisputeCrisisExitActions(model);
    actions.localCounsel = enterpriseGlobalLocalCounselActions(model);
    actions.legalKnowledge = enterpriseGlobalLegalKnowledgeActions(model);
    actions.fileDelivery = enterpriseGlobalFileDeliveryActions(model);
    actions.assistant = enterpriseGlobalAssistantActions(model);
    actions.integrationCommercial = enterpriseGlobalIntegrationCommercialActions(model);
    return actions;
}

using WiredStore = brannoway::EnterpriseWorkspace;

/// An identifier no list or path uses otherwise, shaped as the cells' identifiers must be.
const std::string kWiringSentinel = "5f0c8a3e-2b1d-4c7a-9e6f-1a2b3c4d5e6f";

/// A closure of the project sheet's actions and the store operation it stands for, each
/// called with the same sentinel arguments.
struct WiringCase
{
    // Runs the project sheet's closure with the case's bound arguments against the ProjectActions
    // under test.
    std::function<void(const ProjectActions &)> closure;
    // Runs the globallegal operation on the workspace with the same arguments, giving the request
    // the closure must match.
    std::function<void(WiredStore &)> operation;
    /// The sentinel identifier is in the path or the query (not for a tenant-wide list or create).
    bool namesTheSentinel = true;
};

// Takes the case by value and returns it with the sentinel search switched off; the two requests
// are still compared for equality.
WiringCase withoutID(WiringCase wiring)
{
    wiring.namesTheSentinel = false;
    return wiring;
}

// Reaches a closure that is a direct member of one family, such as
// trade.listProfessionalAssignments, through two member pointers. The arguments are captured by
// value in both lambdas, so the closure and the operation receive identical copies. Each call
// appends a default-constructed std::stop_token, which can never report a stop request.
template <typename Record, typename Closure, typename Operation, typename... Arguments>
WiringCase wired(Record ProjectActions::*record, Closure Record::*closure, Operation operation,
                 Arguments... arguments)
{
    // The two lambdas fill closure and operation in member order, and namesTheSentinel keeps its
    // default of true.
    return {
        [=](const ProjectActions &actions) { ((actions.*record).*closure)(arguments..., std::stop_token()); },
        [=](WiredStore &workspace) { operation(workspace, arguments..., std::stop_token()); }};
}

/// A closure reached through a member path of the project sheet's actions, such as
/// `workforce.engagements.list`.
template <typename Select, typename Operation, typename... Arguments>
WiringCase wiredAt(Select select, Operation operation, Arguments... arguments)
{
    // select returns a const reference, so the closure is called where it lives in ProjectActions
    // instead of a copy; deep paths like workforce.engagements.list need no member pointer per
    // level.
    return {[=](const ProjectActions &actions) { select(actions)(arguments..., std::stop_token()); },
            [=](WiredStore &workspace) { operation(workspace, arguments..., std::stop_token()); }};
}

// The investment bodies have no default: built empty, as the wiring never looks inside a body.

brannoway::EnterpriseInvestmentTransactionCreate emptyTransactionCreate()
{
    // These aggregates are filled positionally, so each value lines up with one member of the body
    // in declaration order; "" and {} give empty strings and empty values.
    return {"", "", "", {}, "", "", {}, "", "", "", "", "", {}, {}, "", {}, {}, {}, {}};
}
brannoway::EnterpriseInvestmentTransactionReassessment emptyTransactionReassessment()
{
    // Each reassessment form matches its create form except for the first member, which takes 1
    // where the create form has an empty string.
    return {1, "", "", {}, "", "", {}, "", "", "", "", "", {}, {}, "", {}, {}, {}, {}};
}
brannoway::EnterpriseTransactionDueDiligenceReviewCreate emptyReviewCreate()
{
    // The review, approval and closing bodies follow the same pairing, each create form beside its
    // reassessment form below.
    return {"", "", "", "", "", "", "", "", "", "", "", {}, {}, {}, {}};
}
brannoway::EnterpriseTransactionDueDiligenceReviewReassessment emptyReviewReassessment()
{
    return {1, "", "", "", "", "", "", "", "", "", "", {}, {}, {}, {}};
}
brannoway::EnterpriseInvestmentRegulatoryApprovalPlanCreate emptyApprovalCreate()
{
    return {"", "", "", "", {}, "", "", {}, "", "", {}, {}, {}, {}};
}
brannoway::EnterpriseInvestmentRegulatoryApprovalPlanReassessment emptyApprovalReassessment()
{
    return {1, "", "", "", {}, "", "", {}, "", "", {}, {}, {}, {}};
}
brannoway::EnterpriseTransactionClosingPlanCreate emptyClosingCreate()
{
    return {"", "", "", "", "", "", {}, "", "", {}, "", {}, {}, {}, {}};
}
brannoway::EnterpriseTransactionClosingPlanReassessment emptyClosingReassessment()
{
    return {1, "", "", "", "", "", {}, "", "", {}, "", {}, {}, {}, {}};
}

// clang-format off
#define WIRING_OF(record, field, operation, ...)                                                              \
    wired(&ProjectActions::record, &decltype(ProjectActions::record)::field, &gl::operation                  \
          __VA_OPT__(, ) __VA_ARGS__)
// Pairs the stringized "record.field" name with a case for a closure that is a direct member of a
// family. WIRING_OF's __VA_OPT__ adds the comma before the arguments only when some follow.
#define WIRED(record, field, operation, ...)                                                                 \
    {#record "." #field, WIRING_OF(record, field, operation, __VA_ARGS__)}
// Used for tenant-wide lists and creates: the requests are still compared, but the sentinel is not
// searched for. __VA_OPT__ lets a call pass nothing after the operation.
#define WIRED_WITHOUT_ID(record, field, operation, ...)                                                      \
    {#record "." #field, withoutID(WIRING_OF(record, field, operation __VA_OPT__(, ) __VA_ARGS__))}
// The lambda's "-> const auto &" return type yields a reference to the member named by path rather
// than a copy, and #path stringizes the whole member path for the case name.
#define WIRED_AT(path, operation, ...)                                                                       \
    {#path, wiredAt([](const ProjectActions &actions) -> const auto & { return actions.path; },                \
                    &gl::operation __VA_OPT__(, ) __VA_ARGS__)}
// A register kind's four closures, each beside its store operation: the list and the revisions
// called with `target`, the create and the reassessment with `target` and their body.
#define WIRED_KIND(family, kind, target, listOperation, createOperation, createBody, reassessOperation,       \
                   reassessBody, revisionsOperation)                                                          \
    WIRED_AT(family.kind.list, listOperation, target),                                                       \
        WIRED_AT(family.kind.create, createOperation, target, createBody),                                   \
        WIRED_AT(family.kind.reassess, reassessOperation, target, reassessBody),                             \
        WIRED_AT(family.kind.revisions, revisionsOperation, target)
// clang-format on

std::vector<std::pair<const char *, WiringCase>> wiringCases()
{
    using namespace brannoway;
    // Every case that takes an identifier gets this one value, so each request's path or query can
    // be searched for it.
    const std::string id = kWiringSentinel;
    // The cell reassessment is built from this decoded fixture, and the cell create and evidence
    // binding from literal values, so those cases send bodies with filled fields instead of empty
    // ones.
    const EnterpriseDueDiligenceCell cell =
        EnterpriseDueDiligenceCell::decode(stand_in::globallegalfixtures::kCell);
    // Cases are grouped by family in ProjectActions order. WIRED_AT names nested closures (list,
    // create, change), WIRED names a family's direct closures, and each WIRED_KIND entry expands
    // to four cases. Lookups that borrow another register, such as esgSupplyChain.listEntities,
    // are paired with that register's operation, here globalLegalEntities.
    // legalKnowledge.listEvents passes "training_record" ahead of the identifier, and
    // reviewMilestone passes a milestone name after it.
    return {
        WIRED_AT(lifecycle.preflight.list, globalLegalPreflightAssessments, id),
        WIRED_AT(lifecycle.preflight.create, createGlobalLegalPreflightAssessment, id,
                 EnterprisePreflightAssessmentCreate{}),
        WIRED_AT(lifecycle.preflight.change, transitionGlobalLegalPreflightAssessment, id,
                 EnterprisePreflightAssessmentTransition{}),
        WIRED_AT(lifecycle.entities.list, globalLegalEntities, id),
        WIRED_AT(lifecycle.entities.create, createGlobalLegalEntity, id, EnterpriseGlobalEntityCreate{}),
        WIRED_AT(lifecycle.entities.change, transitionGlobalLegalEntity, id,
                 EnterpriseGlobalEntityTransition{}),
        WIRED_AT(lifecycle.licenses.list, globalLegalLicenses, id),
        WIRED_AT(lifecycle.licenses.create, createGlobalLegalLicense, id, EnterpriseGlobalLicenseCreate{}),
        WIRED_AT(lifecycle.licenses.change, transitionGlobalLegalLicense, id,
                 EnterpriseGlobalLicenseTransition{}),

        WIRED_AT(trade.contracts.list, globalLegalContracts, id),
        WIRED_AT(trade.contracts.create, createGlobalLegalContract, id,
                 EnterpriseCrossBorderContractCreate{}),
        WIRED_AT(trade.transactions.list, globalLegalTradeTransactions, id),
        WIRED_AT(trade.transactions.create, createGlobalLegalTradeTransaction, id,
                 EnterpriseTradeTransactionCreate{}),
        WIRED_AT(trade.screenings.list, globalLegalScreeningCases, id),
        WIRED_AT(trade.screenings.create, createGlobalLegalScreeningCase, id,
                 EnterprisePartyScreeningCreate{}),
        WIRED_AT(trade.screenings.change, dispositionGlobalLegalScreeningCase, id,
                 EnterpriseScreeningDisposition{}),
        WIRED(trade, listProfessionalAssignments, globalLegalProfessionalAssignments, id),
        WIRED(trade, createCompanyProfessionalAssignment, createGlobalLegalProfessionalAssignment, id,
              EnterpriseProfessionalAssignmentCreate{}),

        WIRED_KIND(dataAI, assets, id, globalLegalDataAssets, createGlobalLegalDataAsset,
                   EnterpriseDataAssetCreate{}, reassessGlobalLegalDataAsset,
                   EnterpriseDataAssetReassessment{}, globalLegalDataAssetRevisions),
        WIRED_KIND(dataAI, transfers, id, globalLegalDataTransfers, createGlobalLegalDataTransfer,
                   EnterpriseDataTransferCreate{}, reassessGlobalLegalDataTransfer,
                   EnterpriseDataTransferReassessment{}, globalLegalDataTransferRevisions),
        WIRED_KIND(dataAI, aiSystems, id, globalMirandelSystems, createGlobalMirandelSystem,
                   EnterpriseAISystemCreate{}, reassessGlobalMirandelSystem, EnterpriseAISystemReassessment{},
                   globalMirandelSystemRevisions),

        WIRED_KIND(workforce, engagements, id, globalLegalWorkforceEngagements,
                   createGlobalLegalWorkforceEngagement, EnterpriseWorkforceEngagementCreate{},
                   reassessGlobalLegalWorkforceEngagement, EnterpriseWorkforceEngagementReassessment{},
                   globalLegalWorkforceEngagementRevisions),
        WIRED_KIND(workforce, immigrationCases, id, globalLegalImmigrationCases,
                   createGlobalLegalImmigrationCase, EnterpriseImmigrationCaseCreate{},
                   reassessGlobalLegalImmigrationCase, EnterpriseImmigrationCaseReassessment{},
                   globalLegalImmigrationCaseRevisions),
        WIRED_KIND(workforce, safetyPlans, id, globalLegalPersonnelSafetyPlans,
                   createGlobalLegalPersonnelSafetyPlan, EnterprisePersonnelSafetyPlanCreate{},
                   reassessGlobalLegalPersonnelSafetyPlan, EnterprisePersonnelSafetyPlanReassessment{},
                   globalLegalPersonnelSafetyPlanRevisions),

        WIRED_KIND(taxFinance, exposures, id, globalLegalTaxExposureAssessments,
                   createGlobalLegalTaxExposureAssessment, EnterpriseTaxExposureAssessmentCreate{},
                   reassessGlobalLegalTaxExposureAssessment, EnterpriseTaxExposureAssessmentReassessment{},
                   globalLegalTaxExposureAssessmentRevisions),
        WIRED_KIND(taxFinance, obligations, id, globalLegalTaxComplianceObligations,
                   createGlobalLegalTaxComplianceObligation, EnterpriseTaxComplianceObligationCreate{},
                   reassessGlobalLegalTaxComplianceObligation,
                   EnterpriseTaxComplianceObligationReassessment{},
                   globalLegalTaxComplianceObligationRevisions),
        WIRED_KIND(taxFinance, arrangements, id, globalLegalTransferPricingArrangements,
                   createGlobalLegalTransferPricingArrangement, EnterpriseTransferPricingArrangementCreate{},
                   reassessGlobalLegalTransferPricingArrangement,
                   EnterpriseTransferPricingArrangementReassessment{},
                   globalLegalTransferPricingArrangementRevisions),
        WIRED_KIND(taxFinance, fundFlows, id, globalLegalFundFlowPlans, createGlobalLegalFundFlowPlan,
                   EnterpriseFundFlowPlanCreate{}, reassessGlobalLegalFundFlowPlan,
                   EnterpriseFundFlowPlanReassessment{}, globalLegalFundFlowPlanRevisions),
        WIRED(taxFinance, listEntities, globalLegalEntities, id),
        WIRED(taxFinance, listEngagements, globalLegalWorkforceEngagements, id),
        WIRED(taxFinance, listTransactions, globalLegalTradeTransactions, id),

        WIRED_KIND(ip, assets, id, globalLegalIPAssets, createGlobalLegalIPAsset, EnterpriseIPAssetCreate{},
                   reassessGlobalLegalIPAsset, EnterpriseIPAssetReassessment{}, globalLegalIPAssetRevisions),
        WIRED_KIND(ip, protectionActions, id, globalLegalIPProtectionActions,
                   createGlobalLegalIPProtectionAction, EnterpriseIPProtectionActionCreate{},
                   reassessGlobalLegalIPProtectionAction, EnterpriseIPProtectionActionReassessment{},
                   globalLegalIPProtectionActionRevisions),
        WIRED_KIND(ip, technologyReviews, id, globalLegalTechnologyLicenseReviews,
                   createGlobalLegalTechnologyLicenseReview, EnterpriseTechnologyLicenseReviewCreate{},
                   reassessGlobalLegalTechnologyLicenseReview,
                   EnterpriseTechnologyLicenseReviewReassessment{},
                   globalLegalTechnologyLicenseReviewRevisions),
        WIRED_KIND(ip, enforcementMatters, id, globalLegalIPEnforcementMatters,
                   createGlobalLegalIPEnforcementMatter, EnterpriseIPEnforcementMatterCreate{},
                   reassessGlobalLegalIPEnforcementMatter, EnterpriseIPEnforcementMatterReassessment{},
                   globalLegalIPEnforcementMatterRevisions),
        WIRED(ip, listEntities, globalLegalEntities, id),
        WIRED(ip, listContracts, globalLegalContracts, id),

        WIRED_KIND(productConsumer, launchReviews, id, globalLegalProductLaunchReviews,
                   createGlobalLegalProductLaunchReview, EnterpriseProductLaunchReviewCreate{},
                   reassessGlobalLegalProductLaunchReview, EnterpriseProductLaunchReviewReassessment{},
                   globalLegalProductLaunchReviewRevisions),
        WIRED_KIND(productConsumer, practiceReviews, id, globalLegalConsumerPracticeReviews,
                   createGlobalLegalConsumerPracticeReview, EnterpriseConsumerPracticeReviewCreate{},
                   reassessGlobalLegalConsumerPracticeReview, EnterpriseConsumerPracticeReviewReassessment{},
                   globalLegalConsumerPracticeReviewRevisions),
        WIRED_KIND(productConsumer, marketingReviews, id, globalLegalMarketingContentReviews,
                   createGlobalLegalMarketingContentReview, EnterpriseMarketingContentReviewCreate{},
                   reassessGlobalLegalMarketingContentReview, EnterpriseMarketingContentReviewReassessment{},
                   globalLegalMarketingContentReviewRevisions),
        WIRED_KIND(productConsumer, incidentCases, id, globalLegalProductIncidentCases,
                   createGlobalLegalProductIncidentCase, EnterpriseProductIncidentCaseCreate{},
                   reassessGlobalLegalProductIncidentCase, EnterpriseProductIncidentCaseReassessment{},
                   globalLegalProductIncidentCaseRevisions),
        WIRED(productConsumer, listEntities, globalLegalEntities, id),

        WIRED_KIND(integrityCompetition, thirdParties, id, globalLegalThirdPartyRiskAssessments,
                   createGlobalLegalThirdPartyRiskAssessment, EnterpriseThirdPartyRiskAssessmentCreate{},
                   reassessGlobalLegalThirdPartyRiskAssessment,
                   EnterpriseThirdPartyRiskAssessmentReassessment{},
                   globalLegalThirdPartyRiskAssessmentRevisions),
        WIRED_KIND(integrityCompetition, gifts, id, globalLegalGiftHospitalityRequests,
                   createGlobalLegalGiftHospitalityRequest, EnterpriseGiftHospitalityRequestCreate{},
                   reassessGlobalLegalGiftHospitalityRequest, EnterpriseGiftHospitalityRequestReassessment{},
                   globalLegalGiftHospitalityRequestRevisions),
        WIRED_KIND(integrityCompetition, competition, id, globalLegalCompetitionContactReviews,
                   createGlobalLegalCompetitionContactReview, EnterpriseCompetitionContactReviewCreate{},
                   reassessGlobalLegalCompetitionContactReview,
                   EnterpriseCompetitionContactReviewReassessment{},
                   globalLegalCompetitionContactReviewRevisions),
        WIRED_KIND(integrityCompetition, investigations, id, globalLegalInternalInvestigationCases,
                   createGlobalLegalInternalInvestigationCase, EnterpriseInternalInvestigationCaseCreate{},
                   reassessGlobalLegalInternalInvestigationCase,
                   EnterpriseInternalInvestigationCaseReassessment{},
                   globalLegalInternalInvestigationCaseRevisions),
        WIRED(integrityCompetition, listEntities, globalLegalEntities, id),
        WIRED(integrityCompetition, listScreenings, globalLegalScreeningCases, id),

        WIRED_KIND(esgSupplyChain, suppliers, id, globalLegalSupplierDueDiligenceAssessments,
                   createGlobalLegalSupplierDueDiligenceAssessment,
                   EnterpriseSupplierDueDiligenceAssessmentCreate{},
                   reassessGlobalLegalSupplierDueDiligenceAssessment,
                   EnterpriseSupplierDueDiligenceAssessmentReassessment{},
                   globalLegalSupplierDueDiligenceAssessmentRevisions),
        WIRED_KIND(esgSupplyChain, environmental, id, globalLegalEnvironmentalComplianceReviews,
                   createGlobalLegalEnvironmentalComplianceReview,
                   EnterpriseEnvironmentalComplianceReviewCreate{},
                   reassessGlobalLegalEnvironmentalComplianceReview,
                   EnterpriseEnvironmentalComplianceReviewReassessment{},
                   globalLegalEnvironmentalComplianceReviewRevisions),
        WIRED_KIND(esgSupplyChain, disclosures, id, globalLegalSustainabilityDisclosureReviews,
                   createGlobalLegalSustainabilityDisclosureReview,
                   EnterpriseSustainabilityDisclosureReviewCreate{},
                   reassessGlobalLegalSustainabilityDisclosureReview,
                   EnterpriseSustainabilityDisclosureReviewReassessment{},
                   globalLegalSustainabilityDisclosureReviewRevisions),
        WIRED_KIND(esgSupplyChain, remediations, id, globalLegalSupplyChainRemediationPlans,
                   createGlobalLegalSupplyChainRemediationPlan, EnterpriseSupplyChainRemediationPlanCreate{},
                   reassessGlobalLegalSupplyChainRemediationPlan,
                   EnterpriseSupplyChainRemediationPlanReassessment{},
                   globalLegalSupplyChainRemediationPlanRevisions),
        WIRED(esgSupplyChain, listThirdParties, globalLegalThirdPartyRiskAssessments, id),
        WIRED(esgSupplyChain, listEntities, globalLegalEntities, id),

        WIRED_KIND(investment, transactions, id, globalLegalInvestmentTransactions,
                   createGlobalLegalInvestmentTransaction, emptyTransactionCreate(),
                   reassessGlobalLegalInvestmentTransaction, emptyTransactionReassessment(),
                   globalLegalInvestmentTransactionRevisions),
        WIRED_KIND(investment, dueDiligence, id, globalLegalTransactionDueDiligenceReviews,
                   createGlobalLegalTransactionDueDiligenceReview, emptyReviewCreate(),
                   reassessGlobalLegalTransactionDueDiligenceReview, emptyReviewReassessment(),
                   globalLegalTransactionDueDiligenceReviewRevisions),
        WIRED(investment, listDueDiligenceCells, globalLegalDueDiligenceCells, id),
        WIRED(investment, createDueDiligenceCell, createGlobalLegalDueDiligenceCell, id,
              EnterpriseDueDiligenceCellCreate("DD-LEGAL-01", "公司批准", "legal", "evidence_missing",
                                               "medium", "deal_counsel", std::nullopt)),
        WIRED(investment, reassessDueDiligenceCell, reassessGlobalLegalDueDiligenceCell, id,
              EnterpriseDueDiligenceCellReassessment(cell, "evidence_present", "low", "deal_counsel",
                                                     std::nullopt, "RC-01")),
        WIRED(investment, bindDueDiligenceEvidence, bindGlobalLegalDueDiligenceEvidence, id,
              EnterpriseDueDiligenceEvidenceBindingCreate(
                  "EV-2024-017", "v3", std::nullopt, stand_in::globallegalfixtures::kDigest, "document_page",
                  12, std::nullopt, std::nullopt, "营业收入下降", "primary", "2024-05-01T08:00:00Z")),
        WIRED_KIND(investment, approvals, id, globalLegalInvestmentRegulatoryApprovalPlans,
                   createGlobalLegalInvestmentRegulatoryApprovalPlan, emptyApprovalCreate(),
                   reassessGlobalLegalInvestmentRegulatoryApprovalPlan, emptyApprovalReassessment(),
                   globalLegalInvestmentRegulatoryApprovalPlanRevisions),
        WIRED_KIND(investment, closings, id, globalLegalTransactionClosingPlans,
                   createGlobalLegalTransactionClosingPlan, emptyClosingCreate(),
                   reassessGlobalLegalTransactionClosingPlan, emptyClosingReassessment(),
                   globalLegalTransactionClosingPlanRevisions),
        WIRED(investment, listEntities, globalLegalEntities, id),

        WIRED_KIND(disputeCrisisExit, disputes, id, globalLegalCrossBorderDisputeCases,
                   createGlobalLegalCrossBorderDisputeCase, EnterpriseCrossBorderDisputeCaseCreate{},
                   reassessGlobalLegalCrossBorderDisputeCase, EnterpriseCrossBorderDisputeCaseReassessment{},
                   globalLegalCrossBorderDisputeCaseRevisions),
        WIRED_KIND(disputeCrisisExit, crises, id, globalLegalRegulatoryCrisisIncidents,
                   createGlobalLegalRegulatoryCrisisIncident, EnterpriseRegulatoryCrisisIncidentCreate{},
                   reassessGlobalLegalRegulatoryCrisisIncident,
                   EnterpriseRegulatoryCrisisIncidentReassessment{},
                   globalLegalRegulatoryCrisisIncidentRevisions),
        WIRED_KIND(disputeCrisisExit, recoveries, id, globalLegalEnforcementRecoveryPlans,
                   createGlobalLegalEnforcementRecoveryPlan, EnterpriseEnforcementRecoveryPlanCreate{},
                   reassessGlobalLegalEnforcementRecoveryPlan,
                   EnterpriseEnforcementRecoveryPlanReassessment{},
                   globalLegalEnforcementRecoveryPlanRevisions),
        WIRED_KIND(disputeCrisisExit, exits, id, globalLegalExitWindDownPlans,
                   createGlobalLegalExitWindDownPlan, EnterpriseExitWindDownPlanCreate{},
                   reassessGlobalLegalExitWindDownPlan, EnterpriseExitWindDownPlanReassessment{},
                   globalLegalExitWindDownPlanRevisions),
        WIRED(disputeCrisisExit, listEntities, globalLegalEntities, id),
        WIRED(disputeCrisisExit, listTransactions, globalLegalInvestmentTransactions, id),
        WIRED(disputeCrisisExit, listInvestigations, globalLegalInternalInvestigationCases, id),

        WIRED_WITHOUT_ID(localCounsel, listProfiles, globalLocalCounselProfiles),
        WIRED_WITHOUT_ID(localCounsel, listOfferings, globalLocalCounselServiceOfferings),
        WIRED_AT(localCounsel.engagements.list, globalLocalCounselEngagements, id),
        WIRED_AT(localCounsel.engagements.create, createGlobalLocalCounselEngagement, id,
                 EnterpriseLocalCounselEngagementCreate{}),
        WIRED_AT(localCounsel.opinions.list, globalLocalCounselOpinions, id),
        WIRED_AT(localCounsel.events.list, globalLocalCounselEvents, id),
        WIRED(localCounsel, createServiceOrder, createGlobalLocalCounselServiceOrder, id,
              EnterpriseLocalCounselServiceOrderCreate{}),
        WIRED(localCounsel, getServiceOrder, globalLocalCounselServiceOrder, id),
        WIRED(localCounsel, recoverServiceOrder, recoverGlobalLocalCounselServiceOrder, id),
        WIRED(localCounsel, reviewMilestone, reviewGlobalLocalCounselMilestone, id,
              std::string("milestone-2"), EnterpriseLocalCounselMilestoneReview{}),
        WIRED(localCounsel, listOrderEvents, globalLocalCounselOrderEvents, id),

        WIRED_WITHOUT_ID(legalKnowledge, listSources, globalLegalKnowledgeSources),
        WIRED_WITHOUT_ID(legalKnowledge, listChanges, globalLegalRegulatoryChanges),
        WIRED_WITHOUT_ID(legalKnowledge, listSubscriptions, globalRegulatoryChangeSubscriptions),
        WIRED_WITHOUT_ID(legalKnowledge, createSubscription, createGlobalRegulatoryChangeSubscription,
                         EnterpriseRegulatoryChangeSubscriptionCreate{}),
        WIRED(legalKnowledge, updateSubscription, updateGlobalRegulatoryChangeSubscription, id,
              EnterpriseRegulatoryChangeSubscriptionUpdate{}),
        WIRED_AT(legalKnowledge.candidates.list, globalRegulatoryChangeImpactCandidates, id),
        WIRED_AT(legalKnowledge.candidates.create, createGlobalRegulatoryChangeImpactCandidate, id,
                 EnterpriseRegulatoryChangeImpactCandidateCreate{}),
        WIRED_AT(legalKnowledge.candidates.change, createGlobalRegulatoryChangeRemediation, id,
                 EnterpriseRegulatoryChangeRemediationCreate{}),
        WIRED_AT(legalKnowledge.reports.list, globalLegalKnowledgeReports, id),
        WIRED_AT(legalKnowledge.reports.create, createGlobalLegalKnowledgeReport, id,
                 EnterpriseLegalKnowledgeReportCreate{}),
        WIRED_WITHOUT_ID(legalKnowledge, listCourses, globalLegalTrainingCourses),
        WIRED_AT(legalKnowledge.trainingRecords.list, globalLegalTrainingRecords, id),
        WIRED_AT(legalKnowledge.trainingRecords.create, createGlobalLegalTrainingRecord, id,
                 EnterpriseLegalTrainingRecordCreate{}),
        WIRED_AT(legalKnowledge.trainingRecords.change, submitGlobalLegalTrainingEvidence, id,
                 EnterpriseLegalTrainingEvidenceSubmit{}),
        WIRED(legalKnowledge, listEvents, globalLegalKnowledgeEvents, std::string("training_record"), id),

        WIRED_AT(fileDelivery.imports.list, globalFileImportRecords, id),
        WIRED_AT(fileDelivery.imports.create, createGlobalFileImportRecord, id,
                 EnterpriseFileImportRecordCreate{}),
        WIRED_AT(fileDelivery.imports.change, submitGlobalFileImportEvidence, id,
                 EnterpriseFileImportEvidenceSubmit{}),
        WIRED_AT(fileDelivery.jobs.list, globalTranslationJobs, id),
        WIRED_AT(fileDelivery.jobs.create, createGlobalTranslationJob, id, EnterpriseTranslationJobCreate{}),
        WIRED_AT(fileDelivery.jobs.change, submitGlobalTranslationProviderEvidence, id,
                 EnterpriseTranslationProviderEvidenceSubmit{}),
        WIRED_AT(fileDelivery.findings.list, globalTerminologyFindings, id),
        WIRED_AT(fileDelivery.findings.create, createGlobalTerminologyFinding, id,
                 EnterpriseTerminologyFindingCreate{}),
        WIRED_AT(fileDelivery.packages.list, globalDeliveryPackages, id),
        WIRED_AT(fileDelivery.packages.create, createGlobalDeliveryPackage, id,
                 EnterpriseDeliveryPackageCreate{}),
        WIRED_AT(fileDelivery.grants.list, globalDeliveryGrants, id),
        WIRED_AT(fileDelivery.grants.create, createGlobalDeliveryGrant, id, EnterpriseDeliveryGrantCreate{}),
        WIRED_AT(fileDelivery.grants.change, controlGlobalDeliveryGrant, id,
                 EnterpriseDeliveryGrantControl{}),
        WIRED(fileDelivery, listEvents, globalFileDeliveryEvents, id),

        WIRED_AT(assistant.sessions.list, globalAssistantSessions, id),
        WIRED_AT(assistant.sessions.create, createGlobalAssistantSession, id,
                 EnterpriseGlobalAssistantSessionCreate{}),
        WIRED(assistant, getSession, globalAssistantSession, id),
        WIRED_AT(assistant.requests.list, globalAssistantRequests, id),
        WIRED_AT(assistant.requests.create, createGlobalAssistantRequest, id,
                 EnterpriseGlobalAssistantRequestCreate{}),
        WIRED_AT(assistant.contexts.list, globalAssistantJurisdictionContexts, id),
        WIRED_AT(assistant.escalations.list, globalAssistantEscalations, id),
        WIRED_AT(assistant.escalations.create, createGlobalAssistantEscalation, id,
                 EnterpriseGlobalAssistantEscalationCreate{}),
        WIRED_AT(assistant.sessions.change, withdrawGlobalAssistantSession, id,
                 EnterpriseGlobalAssistantSessionWithdraw{}),
        WIRED(assistant, listEvents, globalAssistantEvents, id),

        WIRED_AT(integrationCommercial.applications.list, globalIntegrationApplications, id),
        WIRED_AT(integrationCommercial.applications.create, createGlobalIntegrationApplication, id,
                 EnterpriseIntegrationApplicationCreate{}),
        WIRED_AT(integrationCommercial.applications.change, revokeGlobalIntegrationApplication, id,
                 EnterpriseIntegrationCommercialVersionedReason{}),
        WIRED_AT(integrationCommercial.connectors.list, globalConnectorBindings, id),
        WIRED_AT(integrationCommercial.connectors.create, createGlobalConnectorBinding, id,
                 EnterpriseConnectorBindingCreate{}),
        WIRED_AT(integrationCommercial.connectors.change, disableGlobalConnectorBinding, id,
                 EnterpriseIntegrationCommercialVersionedReason{}),
        WIRED_AT(integrationCommercial.webhooks.list, globalWebhookSubscriptions, id),
        WIRED_AT(integrationCommercial.webhooks.create, createGlobalWebhookSubscription, id,
                 EnterpriseWebhookSubscriptionCreate{}),
        WIRED_AT(integrationCommercial.webhooks.change, disableGlobalWebhookSubscription, id,
                 EnterpriseIntegrationCommercialVersionedReason{}),
        WIRED_AT(integrationCommercial.receipts.list, globalIdempotentAPIReceipts, id),
        WIRED_AT(integrationCommercial.receipts.create, createGlobalIdempotentAPIReceipt, id,
                 EnterpriseIdempotentAPIReceiptCreate{}),
        WIRED_AT(integrationCommercial.entitlements.list, globalCommercialEntitlementRequests, id),
        WIRED_AT(integrationCommercial.entitlements.create, createGlobalCommercialEntitlementRequest, id,
                 EnterpriseCommercialEntitlementRequestCreate{}),
        WIRED_AT(integrationCommercial.entitlements.change, cancelGlobalCommercialEntitlementRequest, id,
                 EnterpriseIntegrationCommercialVersionedReason{}),
        WIRED(integrationCommercial, listEvents, globalIntegrationCommercialEvents, id),

        {"investment.sourceCheck.dueDiligenceSourceCheckImports",
         {[id](const ProjectActions &actions) {
              // Written out by hand because the closure takes a std::stop_token while
              // gl::dueDiligenceSourceCheckImports is called without one; both sides get the same
              // id and the same numbers, 200 and 0.
              actions.investment.sourceCheck.dueDiligenceSourceCheckImports(id, 200, 0, std::stop_token());
          },
          [id](WiredStore &workspace) { gl::dueDiligenceSourceCheckImports(workspace, id, 200, 0); }}},
    };
}

#undef WIRED_KIND
#undef WIRED_AT
#undef WIRED_WITHOUT_ID
#undef WIRED
#undef WIRING_OF

// What one call sent, reduced to four strings. When sentBy does not see exactly one request,
// method holds "requests: " and the count, and the other fields stay empty.
struct SentByWiring
{
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    // The defaulted comparison matches all four members, so a differing query or body alone fails
    // a case.
    bool operator==(const SentByWiring &) const = default;
};

} // namespace

class EnterpriseGlobalFamilyActionsTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Builds a fresh set of closures from the current model; callers keep that copy for the whole
    // test.
    ProjectActions actions() const { return projectActions(*m_store->model()); }

    /// The one request `call` sent, refused by the stand-in so that nothing is decoded.
    SentByWiring sentBy(const std::function<void()> &call)
    {
        // Clearing first leaves only the requests that call itself sends in the log.
        m_store->service().clearRequests();
        // Any exception from the call is dropped: only the recorded request is compared, not
        // whether or how an answer decoded.
        try {
            call();
        } catch (...) {
        }
        // Copied out, so the next sentBy call can clear the log without touching this result.
        const std::vector<stand_in::RecordedRequest> requests = m_store->service().requests();
        // Zero or several requests yield the count marker, so a closure that sends nothing and an
        // operation that sends one request compare unequal.
        if (requests.size() != 1)
            return {"requests: " + std::to_string(requests.size()), {}, {}, {}};
        // rawQuery is compared as sent, so parameter order and encoding must agree as well.
        return {requests[0].method, requests[0].path, requests[0].rawQuery, requests[0].body};
    }

private slots:
    // Signs in, builds the closures once and walks every case. It checks that the closure and its
    // operation send the same request and, unless the case is tenant-wide, that the sentinel
    // appears in it. QVERIFY2 reports a failure under the case's name.
    void everyBoundClosureSendsItsOperationsRequest()
    {
        QVERIFY(m_store->signIn());
        const ProjectActions wiring = actions();
        WiredStore &workspace = *m_store->workspace();
        const auto cases = wiringCases();
        // The count pins the case list: a dropped or duplicated entry changes it and fails here
        // before any request is compared.
        QCOMPARE(cases.size(), std::size_t(238));
        for (const auto &[name, wired] : cases) {
            // A structured binding cannot be captured by every compiler this builds with.
            const auto &row = wired;
            // Closure side first, then operation; each sentBy call clears the log, so neither
            // request leaks into the other's result.
            const SentByWiring byClosure = sentBy([&] { row.closure(wiring); });
            const SentByWiring byOperation = sentBy([&] { row.operation(workspace); });
            QVERIFY2(byClosure == byOperation, name);
            // Path and query are joined with "?" and searched together, so the check passes
            // whether the sentinel sits in a path segment or a query parameter.
            QVERIFY2(!row.namesTheSentinel ||
                         (byClosure.path + "?" + byClosure.query).find(kWiringSentinel) != std::string::npos,
                     name);
        }
    }

    // One scripted entity answer serves every family's entity lookup, and each lookup must return
    // the same decoded list. A 503 on the fund-flow list must then surface as an
    // EnterpriseAPIError of case Server carrying status 503.
    void aClosureHandsBackTheAnswerOrTheErrorUnchanged()
    {
        QVERIFY(m_store->signIn());
        const ProjectActions wiring = actions();
        // A single entity fixture answers the entity list of project proj-1.
        const json entity = stand_in::globallegalfixtures::kEntity;
        m_store->service().on("GET", stand_in::kAPI + "/company/global-legal/projects/proj-1/entities",
                              ScriptedResponse::json(json::array({entity})));
        // Decoding the fixture with EnterpriseGlobalEntity::decode gives the value each list must
        // return, compared with the entity type's ==.
        const auto expected = std::vector{brannoway::EnterpriseGlobalEntity::decode(entity)};
        // The entity register's list, and each register that borrows it, answer the same.
        for (const auto &list : {wiring.lifecycle.entities.list, wiring.taxFinance.listEntities,
                                 wiring.ip.listEntities, wiring.productConsumer.listEntities,
                                 wiring.integrityCompetition.listEntities, wiring.esgSupplyChain.listEntities,
                                 wiring.investment.listEntities, wiring.disputeCrisisExit.listEntities})
            QVERIFY(list("proj-1", {}) == expected);

        m_store->service().on("GET", stand_in::kAPI + "/company/global-legal/projects/proj-1/fund-flow-plans",
                              ScriptedResponse::json({{"detail", "服务暂不可用"}}, 503));
        try {
            // The fund-flow list for proj-1 is scripted to fail, so this call must throw; QFAIL is
            // reached only if it returns.
            wiring.taxFinance.fundFlows.list("proj-1", {});
            QFAIL("no error");
        } catch (const brannoway::EnterpriseAPIError &error) {
            QVERIFY(error.kind() == brannoway::EnterpriseAPIError::Case::Server);
            // serverFailure() is dereferenced only after the kind check has passed, and the status
            // is compared as std::int64_t.
            QCOMPARE(error.serverFailure()->status, std::int64_t(503));
        }
    }

    // Before sign-in, a closure fails as Unauthenticated without sending anything. After sign-in,
    // a 401 answer costs exactly one request, raises Unauthenticated, and leaves the session slice
    // signed out once the model catches up.
    void withoutASessionNothingIsSentAndA401SignsOutOnce()
    {
        const ProjectActions wiring = actions();
        try {
            wiring.trade.contracts.list("proj-1", {});
            QFAIL("no error");
        } catch (const brannoway::EnterpriseAPIError &error) {
            QVERIFY(error.kind() == brannoway::EnterpriseAPIError::Case::Unauthenticated);
        }
        // Zero requests shows that the session check comes before any send.
        QCOMPARE(m_store->service().requestCount(), std::size_t(0));

        QVERIFY(m_store->signIn());
        // Taken after sign-in, so only the revisions request counts toward sent + 1.
        const std::size_t sent = m_store->service().requestCount();
        m_store->service().on(
            "GET", stand_in::kAPI + "/company/global-legal/intellectual-property-assets/ip-1/revisions",
            ScriptedResponse::json({{"detail", "会话已失效"}}, 401));
        try {
            // The revisions path is keyed by the IP asset's id, not by the project, and answers
            // 401.
            wiring.ip.assets.revisions("ip-1", {});
            QFAIL("no error");
        } catch (const brannoway::EnterpriseAPIError &error) {
            QVERIFY(error.kind() == brannoway::EnterpriseAPIError::Case::Unauthenticated);
        }
        // Exactly one more request: the 401 is surfaced, not retried.
        QCOMPARE(m_store->service().requestCount(), sent + 1);
        // modelCaughtUp waits for the store's session change to reach the model before the slice
        // is read.
        QVERIFY(m_store->modelCaughtUp());
        QVERIFY(!m_store->model()->slice<brannoway::EnterpriseSessionSlice>().isAuthenticated);
    }

    // Signs in as the owner profile with is_company_owner false. The trade actions then have no
    // park mode, no park assignment or contract review closures, a company assignment closure, and
    // no right to create assignments. Publishing isCompanyOwner true and rebuilding the actions
    // grants that right.
    void theTradeRecordHasNoParkModeAndFollowsTheOwner()
    {
        QVERIFY(m_store->signIn(stand_in::patched(stand_in::ownerProfile(), {{"is_company_owner", false}})));
        EnterpriseGlobalTradeActions trade = enterpriseGlobalTradeActions(*m_store->model());
        QVERIFY(!trade.parkMode);
        QVERIFY(!trade.createParkProfessionalAssignment);
        QVERIFY(!trade.requestContractReview);
        QVERIFY(trade.createCompanyProfessionalAssignment);
        QVERIFY(!trade.canCreateProfessionalAssignment);

        // publish edits the session slice in place; the model reflects it only once modelCaughtUp
        // returns true.
        m_store->publish<brannoway::EnterpriseSessionSlice>(
            [](brannoway::EnterpriseSessionSlice &slice) { slice.profile->isCompanyOwner = true; });
        QVERIFY(m_store->modelCaughtUp());
        // Fresh actions are built after the change instead of rereading the earlier trade value.
        QVERIFY(enterpriseGlobalTradeActions(*m_store->model()).canCreateProfessionalAssignment);
        // The investment actions hold the very model they were built from, compared by pointer.
        QVERIFY(enterpriseGlobalInvestmentActions(*m_store->model()).sourceCheckModel == m_store->model());
    }
};

// Registers the class with the screen test runner; the .moc include supplies meta-object code for
// the Q_OBJECT class declared in this .cpp.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalFamilyActionsTest)
#include "EnterpriseGlobalFamilyActionsTest.moc"
