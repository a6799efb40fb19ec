// Every record type's decoder over any JSON text: a record either decodes or is refused with
// one of the tree's errors, and a decoded record encodes again without failing.

#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadCommands.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadGovernance.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPayloadReceipts.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "Brannoway/agents/EnterpriseGovernedAgentProcessingConsent.h"
#include "Brannoway/agents/EnterpriseGovernedAgentProcessorDisclosure.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"
#include "Brannoway/ai/EnterpriseAIRouting.h"
#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/cases/EnterpriseCaseAccess.h"
#include "Brannoway/client/EnterprisePage.h"
#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractAnalysisSnapshot.h"
#include "Brannoway/contractreview/EnterpriseContractDualAxis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "Brannoway/dashboard/EnterpriseDashboardRecords.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceMarkers.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"
#include "Brannoway/dlp/EnterpriseDLPPreflight.h"
#include "Brannoway/dlp/EnterpriseEvidenceStepUp.h"
#include "Brannoway/dlp/EnterpriseVisualDLP.h"
#include "Brannoway/documents/EnterpriseDocument.h"
#include "Brannoway/employees/EnterpriseEmployee.h"
#include "Brannoway/errors/EnterpriseErrorPayloads.h"
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalCore.h"
#include "Brannoway/globallegal/taxfinance/EnterpriseTaxFinance.h"
#include "Brannoway/legalide/EnterpriseLegalIDE.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/session/EnterpriseSession.h"
#include "Brannoway/support/StrictJson.h"
#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace brannoway::fuzz {
namespace {

// An empty tag type that only carries the pack of record types, so `decodeAll` can deduce them
// from one argument.
template <typename... Records> struct RecordList
{
};

/// One line a record type.
using Records = RecordList<
    EnterpriseGovernedAgentCatalog, EnterpriseGovernedAgentCatalogItem,
    EnterpriseGovernedAgentExecutionConsent, EnterpriseGovernedAgentExecutionConsentRequest,
    EnterpriseGovernedAgentExecutionConsentRevokeRequest, EnterpriseGovernedAgentExecutionRuntime,
    EnterpriseGovernedAgentHumanReview, EnterpriseGovernedAgentHumanReviewRequest,
    EnterpriseGovernedAgentPayloadEnvelope, EnterpriseGovernedAgentPayloadEnvelopeRequest,
    EnterpriseGovernedAgentPayloadGovernanceResponse, EnterpriseGovernedAgentPayloadGovernanceTask,
    EnterpriseGovernedAgentPersistence, EnterpriseGovernedAgentPlan, EnterpriseGovernedAgentPlanLimits,
    EnterpriseGovernedAgentPlanNode, EnterpriseGovernedAgentPlanReceiptRequest,
    EnterpriseGovernedAgentPlanReceiptResponse, EnterpriseGovernedAgentPreview,
    EnterpriseGovernedAgentPreviewReceipt, EnterpriseGovernedAgentPreviewRequest,
    EnterpriseGovernedAgentProcessingConsent, EnterpriseGovernedAgentProcessingConsentRequest,
    EnterpriseGovernedAgentProcessingConsentRevokeRequest, EnterpriseGovernedAgentProcessingConsentTask,
    EnterpriseGovernedAgentProcessingDisclosure, EnterpriseGovernedAgentProcessingDisclosureRequest,
    EnterpriseGovernedAgentProcessingDisclosureResponse, EnterpriseGovernedAgentProcessorCandidate,
    EnterpriseGovernedAgentProcessorDisclosure, EnterpriseGovernedAgentResource,
    EnterpriseGovernedAgentResourceRequest, EnterpriseGovernedAgentScope,
    EnterpriseGovernedAgentTaskCancelRequest, EnterpriseGovernedAgentTaskCreateRequest,
    EnterpriseGovernedAgentTaskLifecycleEvent, EnterpriseGovernedAgentTaskListResponse,
    EnterpriseGovernedAgentTaskProcessingDisclosure, EnterpriseGovernedAgentTaskResponse,
    EnterpriseEntityDiligenceAuthorization, EnterpriseEntityDiligenceCorrection,
    EnterpriseEntityDiligenceEvent, EnterpriseEntityDiligenceRelationship, EnterpriseEntityDiligenceSnapshot,
    EnterpriseEntityDiligenceSubject, EnterpriseEntityRequiredFalse, EnterpriseEntityRequiredNotConnected,
    EnterpriseEntityRequiredNull, EnterpriseEntityRequiredTrue, EnterpriseFundFlowPlan,
    EnterpriseFundFlowPlanCreate, EnterpriseFundFlowPlanReassessment, EnterpriseGlobalEntity,
    EnterpriseGlobalEntityCreate, EnterpriseGlobalJurisdiction, EnterpriseGlobalLegalDashboard,
    EnterpriseGlobalLicense, EnterpriseGlobalLicenseCreate, EnterpriseGlobalLicenseTransition,
    EnterpriseGlobalObligation, EnterpriseGlobalScope, EnterpriseGlobalStatusTransition,
    EnterpriseOutboundProject, EnterpriseOutboundProjectCreate, EnterprisePreflightAssessment,
    EnterprisePreflightAssessmentCreate, EnterprisePreflightAssessmentTransition,
    EnterpriseRegisterEvidenceReference, EnterpriseTaxComplianceObligation,
    EnterpriseTaxComplianceObligationCreate, EnterpriseTaxComplianceObligationReassessment,
    EnterpriseTaxExposureAssessment, EnterpriseTaxExposureAssessmentCreate,
    EnterpriseTaxExposureAssessmentReassessment, EnterpriseTaxFinanceBoundary, EnterpriseTaxFinanceRevision,
    EnterpriseTransferPricingArrangement, EnterpriseTransferPricingArrangementCreate,
    EnterpriseTransferPricingArrangementReassessment, AIGeneratedContract, AIRouteRequest, AIUsage,
    CompanyDocumentGenerationMetadata, ContractGenerationRequest, ContractTypesResponse,
    DocumentDownloadPreflight, DocumentDownloadPreflightRequest, DocumentGenerationRequest, DocumentOptions,
    DocumentRepresentationPreflight, DocumentStage, DocumentType, EnterpriseCase,
    EnterpriseCaseAccessAssignment, EnterpriseCaseAccessPrincipal, EnterpriseCaseAccessPrincipals,
    EnterpriseCaseDraft, EnterpriseContract, EnterpriseContractAnalysis, EnterpriseContractAnalysisSnapshot,
    EnterpriseContractAxisSummary, EnterpriseContractAxisValue, EnterpriseContractDraft,
    EnterpriseContractDualAxisAssessment, EnterpriseContractDualAxisFinding,
    EnterpriseContractDualAxisMethodology, EnterpriseContractPracticeProfile, EnterpriseContractReviewAnswer,
    EnterpriseContractReviewQuestion, EnterpriseContractReviewStart, EnterpriseContractSignature,
    EnterpriseDLPException, EnterpriseDocumentDetail, EnterpriseEmployee, EnterpriseEmployeeCreatePayload,
    EnterpriseEmployeeDraft, EnterpriseEvidence, EnterpriseEvidenceOriginalPreflight,
    EnterpriseEvidenceTextStepUpChallenge, EnterpriseEvidenceTextStepUpGrant, EnterpriseLegalIDECapability,
    EnterpriseLegalIDECapabilityEnvelope, EnterpriseLegalIDEChatAnswer, EnterpriseLegalIDEChatRequest,
    EnterpriseMFAEnrollmentStart, EnterpriseMFAVerifyRequest, EnterpriseManagedSession, EnterpriseMetrics,
    EnterprisePage<EnterpriseCase>, EnterprisePage<EnterpriseEmployee>, EnterprisePage<EnterpriseEvidence>,
    EnterpriseProfile, EnterpriseQALegalSourceRegistryReceipt, EnterpriseRegistration,
    EnterpriseServiceHealth, EnterpriseSessionActionResponse, EnterpriseSessionLoginRequest,
    EnterpriseSessionOutcome, EnterpriseSessionsEnvelope, EnterpriseVisualDLPClearanceRequired,
    EnterpriseVisualDLPRequest, JSONValue>;

/// A record that encodes must read back from its encoding as the same record.
template <typename Record> void readBack(const Record &record)
{
    // Types with no `encode()` are skipped here, so for them only decoding is exercised.
    if constexpr (requires { record.encode(); }) {
        // Encoding runs outside any handler, so an exception it throws escapes and is reported as
        // a crash.
        const nlohmann::json encoded = record.encode();
        // The read-back comparison needs `==`; types without it still get encoded but are not
        // compared.
        if constexpr (requires { record == record; }) {
            bool same = false;
            try {
                // Any `std::exception` from decoding the record's own encoding leaves `same`
                // false, so a refusal of its own output counts as a broken rule just like a
                // changed value.
                same = Record::decode(encoded, CodingPath{}) == record;
            } catch (const std::exception &) {
            }
            require(same, "a decoded record reads back from its encoding");
        }
    }
}

// Tries one record type on the parsed tree: a refusal derived from `EnterpriseError` leaves
// `record` empty and skips the read-back, while any other exception escapes and is reported.
template <typename Record> void decodeAndEncode(const nlohmann::json &json)
{
    // Stays empty until a decode succeeds; that emptiness is what tells a refused input from a
    // decoded one.
    std::optional<Record> record;
    allowingRefusals([&] { record = Record::decode(json, CodingPath{}); });
    if (record)
        readBack(*record);
}

// The comma fold calls `decodeAndEncode` once per listed type, in list order, each on the same
// tree.
template <typename... Each> void decodeAll(const nlohmann::json &json, RecordList<Each...>)
{
    (decodeAndEncode<Each>(json), ...);
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace brannoway;
    nlohmann::json json;
    try {
        // Only text the strict reader accepts goes on; every record decoder then sees the same
        // tree.
        json = parseJson(fuzz::bytes(data, size));
    } catch (const DecodingError &) {
        // Text the strict reader rejects is no finding here; any other exception from the parser
        // is not caught and escapes.
        return 0;
    }
    // One input reaches every decoder, so a single JSON text can find a fault in any record type.
    fuzz::decodeAll(json, fuzz::Records{});
    return 0;
}
