#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The tax and finance family: tax exposure assessments, tax compliance obligations, transfer
// pricing arrangements and fund-flow plans of an outbound project. Amounts are bands, never
// figures. The client calculates no tax, files no return, approves no identity check, obtains
// no foreign-exchange approval, transfers no funds and grants no legal clearance; a record
// whose boundary states any of these crosses the decision boundary.
//
// Each record is one flat JSON object: the boundary's keys beside the kind's own. The
// boundary is read first, so an answer missing keys of both reports the boundary's.

using EnterpriseTaxFinanceRuleSourceReference =
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
using EnterpriseTaxFinanceEvidenceReference = EnterpriseRegisterEvidenceReference;
/// `change_types` may be missing; `change_reason` stands in for a missing `reason`.
using EnterpriseTaxFinanceRevision = EnterpriseRegisterRevision<EnterpriseRevisionStyle{
    .separator = '-', .resourceFields = true, .changeTypesMayBeMissing = true, .changeReasonFallback = true}>;

/// Every JSON key that the four records, their boundary and the revision row read.
struct EnterpriseTaxFinanceResponseKeys
{
    static const std::array<std::string_view, 55> kAll;
};

/// The envelope of every tax and finance record, decoded from the record's own object.
/// Its three lists read as [] when missing or null; its six flags are required.
struct EnterpriseTaxFinanceBoundary : EnterpriseRegisterEnvelope<EnterpriseTaxFinanceRuleSourceReference,
                                                                 EnterpriseTaxFinanceEvidenceReference>
{
    std::string currencyCode;
    std::string amountBand;
    bool taxAmountCalculated = false;
    bool returnFiled = false;
    bool kycApproved = false;
    bool fxApprovalObtained = false;
    bool fundsTransferred = false;
    bool legalClearanceGranted = false;

    /// True when any of the six flags is true.
    [[nodiscard]] bool violatesDecisionBoundary() const;
    BRANNOWAY_RECORD(EnterpriseTaxFinanceBoundary);
};

/// What every tax and finance body sends after its kind's own terms: the jurisdiction, the
/// banded amount and the rules it rests on.
struct EnterpriseTaxFinanceBodyBasis
{
    std::string jurisdictionCode;
    std::string currencyCode;
    std::string amountBand;
    std::optional<std::string> rulePackID;
    std::optional<std::string> ruleVersion;
    std::vector<EnterpriseTaxFinanceRuleSourceReference> ruleSourceReferences;
    std::vector<EnterpriseTaxFinanceEvidenceReference> evidenceReferences;

    BRANNOWAY_RECORD(EnterpriseTaxFinanceBodyBasis);
};

// Each kind's own terms, written once: its create body adds its reference and title, its
// reassessment the expected version and the reason (both with the body basis, never the
// reference and title), and its record the boundary, reference and title.

struct EnterpriseTaxExposureTerms
{
    std::string exposureType;
    std::string taxPeriodStart;
    std::optional<std::string> taxPeriodEnd;
    std::optional<std::string> entityID;
    std::optional<std::string> workforceEngagementID;
    std::optional<std::string> tradeTransactionID;

    BRANNOWAY_RECORD(EnterpriseTaxExposureTerms);
};

struct EnterpriseTaxComplianceObligationTerms
{
    /// The `id` of the tax exposure assessment of the same project that the obligation serves.
    std::string taxExposureID;
    std::string obligationType;
    std::string periodStart;
    std::optional<std::string> periodEnd;

    BRANNOWAY_RECORD(EnterpriseTaxComplianceObligationTerms);
};

struct EnterpriseTransferPricingArrangementTerms
{
    std::string sourceEntityID;
    std::string counterpartyEntityID;
    std::string arrangementType;
    /// Carried as the service sends it.
    std::string pricingMethodCategory;
    std::string periodStart;
    std::optional<std::string> periodEnd;

    BRANNOWAY_RECORD(EnterpriseTransferPricingArrangementTerms);
};

struct EnterpriseFundFlowPlanTerms
{
    std::string sourceEntityID;
    std::string destinationEntityID;
    std::string flowType;
    std::string bankingChannelCategory;
    std::string plannedDate;

    BRANNOWAY_RECORD(EnterpriseFundFlowPlanTerms);
};

struct EnterpriseTaxExposureAssessmentCreate : EnterpriseTaxExposureTerms, EnterpriseTaxFinanceBodyBasis
{
    std::string assessmentReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTaxExposureAssessmentCreate);
};

using EnterpriseTaxExposureAssessmentReassessment =
    EnterpriseRegisterReassessment<EnterpriseTaxExposureTerms, EnterpriseTaxFinanceBodyBasis>;

struct EnterpriseTaxExposureAssessment : EnterpriseComposedRecord<EnterpriseTaxFinanceBoundary>,
                                         EnterpriseTaxExposureTerms
{
    static constexpr std::string_view kResourceName = "tax-exposure-assessments";

    std::string assessmentReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTaxExposureAssessment);
};

struct EnterpriseTaxComplianceObligationCreate : EnterpriseTaxComplianceObligationTerms,
                                                 EnterpriseTaxFinanceBodyBasis
{
    std::string obligationReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTaxComplianceObligationCreate);
};

using EnterpriseTaxComplianceObligationReassessment =
    EnterpriseRegisterReassessment<EnterpriseTaxComplianceObligationTerms, EnterpriseTaxFinanceBodyBasis>;

struct EnterpriseTaxComplianceObligation : EnterpriseComposedRecord<EnterpriseTaxFinanceBoundary>,
                                           EnterpriseTaxComplianceObligationTerms
{
    static constexpr std::string_view kResourceName = "tax-compliance-obligations";

    std::string obligationReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTaxComplianceObligation);
};

struct EnterpriseTransferPricingArrangementCreate : EnterpriseTransferPricingArrangementTerms,
                                                    EnterpriseTaxFinanceBodyBasis
{
    std::string arrangementReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTransferPricingArrangementCreate);
};

using EnterpriseTransferPricingArrangementReassessment =
    EnterpriseRegisterReassessment<EnterpriseTransferPricingArrangementTerms, EnterpriseTaxFinanceBodyBasis>;

struct EnterpriseTransferPricingArrangement : EnterpriseComposedRecord<EnterpriseTaxFinanceBoundary>,
                                              EnterpriseTransferPricingArrangementTerms
{
    static constexpr std::string_view kResourceName = "transfer-pricing-arrangements";

    std::string arrangementReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseTransferPricingArrangement);
};

struct EnterpriseFundFlowPlanCreate : EnterpriseFundFlowPlanTerms, EnterpriseTaxFinanceBodyBasis
{
    std::string planReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseFundFlowPlanCreate);
};

using EnterpriseFundFlowPlanReassessment =
    EnterpriseRegisterReassessment<EnterpriseFundFlowPlanTerms, EnterpriseTaxFinanceBodyBasis>;

struct EnterpriseFundFlowPlan : EnterpriseComposedRecord<EnterpriseTaxFinanceBoundary>,
                                EnterpriseFundFlowPlanTerms
{
    static constexpr std::string_view kResourceName = "fund-flow-plans";

    std::string planReference;
    std::string title;

    BRANNOWAY_RECORD(EnterpriseFundFlowPlan);
};

} // namespace brannoway
