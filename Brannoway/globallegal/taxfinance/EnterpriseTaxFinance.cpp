/*
 * Defines the JSON schemas of the tax and finance family: the shared boundary, the basis that
 * every body sends, and for each of the four kinds its terms, its create body and its record. A
 * record schema is built by recordRows: the embedded boundary first, then the kind's reference and
 * title, then the kind's terms read into the record's own terms base. A create body is built by
 * createOverTerms from the kind's terms, the body basis and the reference key. The key list
 * gathers every key these schemas and the revision row read. The four reassessment bodies are
 * instantiated at the end.
 */
#include "EnterpriseTaxFinance.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;
using registerrows::createOverTerms;
using registerrows::ruleBasis;

// The array's size is part of its type: more initializers than 55 fail to compile, and fewer leave
// trailing empty views.
const std::array<std::string_view, 55> EnterpriseTaxFinanceResponseKeys::kAll = {
    "id",
    "title",
    "status",
    "version",
    "reason",
    "project_id",
    "jurisdiction_code",
    "currency_code",
    "amount_band",
    "rule_pack_id",
    "rule_pack_version",
    "rule_version",
    "rule_source_references",
    "evidence_references",
    "review_required",
    "reassessment_required",
    "reassessment_triggers",
    "input_snapshot_sha256",
    "previous_input_snapshot_sha256",
    "tax_amount_calculated",
    "return_filed",
    "kyc_approved",
    "fx_approval_obtained",
    "funds_transferred",
    "legal_clearance_granted",
    "decision_boundary",
    "created_at",
    "updated_at",
    "assessment_reference",
    "exposure_type",
    "tax_period_start",
    "tax_period_end",
    "entity_id",
    "workforce_engagement_id",
    "trade_transaction_id",
    "obligation_reference",
    "tax_exposure_id",
    "obligation_type",
    "period_start",
    "period_end",
    "arrangement_reference",
    "source_entity_id",
    "counterparty_entity_id",
    "arrangement_type",
    "pricing_method_category",
    "plan_reference",
    "destination_entity_id",
    "flow_type",
    "banking_channel_category",
    "planned_date",
    "resource_type",
    "resource_id",
    "change_types",
    "snapshot_sha256",
    "change_reason",
};

namespace tax_rows {

/// A record: the boundary's keys, then its reference, its title and its kind's terms.
template <typename Terms, typename R>
FieldRows<R> recordRows(std::string_view referenceKey, std::string R::*reference)
{
    // Terms is named explicitly and R is deduced from the reference member. For the fund-flow plan
    // that is ("plan_reference", &R::planReference). The boundary comes first, so its keys are
    // decoded before the kind's.
    return FieldRows<R>{
        embedded<R>(&R::boundary, EnterpriseTaxFinanceBoundary::schema()),
        required(referenceKey, reference),
        required("title", &R::title),
        inherited<R>(Terms::schema()),
    };
}

} // namespace tax_rows

// The boundary, in its decoding order.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxFinanceBoundary)
{
    // The first three rows name R explicitly because id, project and jurisdiction are members of
    // the envelope base, and &R::id then has the base's member-pointer type; currency and band are
    // declared on the boundary itself, so R is deduced for them.
    return RecordSchema<R>{
        required<R>("id", &R::id),
        required<R>("project_id", &R::projectID),
        required<R>("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        registerrows::rulePackAndStateListsOrEmpty<R>(),
        flag("tax_amount_calculated", &R::taxAmountCalculated),
        flag("return_filed", &R::returnFiled),
        flag("kyc_approved", &R::kycApproved),
        flag("fx_approval_obtained", &R::fxApprovalObtained),
        flag("funds_transferred", &R::fundsTransferred),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        registerrows::decisionVersionAndTimes<R>(),
    };
}

bool EnterpriseTaxFinanceBoundary::violatesDecisionBoundary() const
{
    // The test covers whichever rows this schema marks as flags, so a flag row added to the
    // boundary schema also joins the decision test.
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxFinanceBodyBasis)
{
    // Unlike the boundary, the basis has no flag rows, so a body can never state a decision;
    // ruleBasis adds the optional rule pack and version and the two reference lists.
    return RecordSchema<R>{
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        ruleBasis<R>(),
    };
}

// Tax exposure assessments.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxExposureTerms)
{
    // Only the exposure type and the period start are required; the period end and the three
    // linked identifiers may be absent and then stay nullopt.
    return RecordSchema<R>{
        required("exposure_type", &R::exposureType),
        required("tax_period_start", &R::taxPeriodStart),
        optional("tax_period_end", &R::taxPeriodEnd),
        optional("entity_id", &R::entityID),
        optional("workforce_engagement_id", &R::workforceEngagementID),
        optional("trade_transaction_id", &R::tradeTransactionID),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxExposureAssessmentCreate)
{
    // Uses the same "assessment_reference" key as the record schema below, so a created body and
    // its returned record name the reference alike.
    return RecordSchema<R>{
        createOverTerms<R, EnterpriseTaxExposureTerms, EnterpriseTaxFinanceBodyBasis>(
            "assessment_reference", &R::assessmentReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxExposureAssessment)
{
    // The record adds no basis rows: its jurisdiction, currency, band and rules come from the
    // embedded boundary.
    return RecordSchema<R>{
        tax_rows::recordRows<EnterpriseTaxExposureTerms>("assessment_reference", &R::assessmentReference)};
}

// Tax compliance obligations.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxComplianceObligationTerms)
{
    // The exposure identifier is required, so every obligation must name an assessment.
    return RecordSchema<R>{
        required("tax_exposure_id", &R::taxExposureID),
        required("obligation_type", &R::obligationType),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxComplianceObligationCreate)
{
    return RecordSchema<R>{
        createOverTerms<R, EnterpriseTaxComplianceObligationTerms, EnterpriseTaxFinanceBodyBasis>(
            "obligation_reference", &R::obligationReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTaxComplianceObligation)
{
    return RecordSchema<R>{tax_rows::recordRows<EnterpriseTaxComplianceObligationTerms>(
        "obligation_reference", &R::obligationReference)};
}

// Transfer pricing arrangements.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTransferPricingArrangementTerms)
{
    // Shares the "period_start" and "period_end" keys with obligations; the key list holds each of
    // them once.
    return RecordSchema<R>{
        required("source_entity_id", &R::sourceEntityID),
        required("counterparty_entity_id", &R::counterpartyEntityID),
        required("arrangement_type", &R::arrangementType),
        required("pricing_method_category", &R::pricingMethodCategory),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTransferPricingArrangementCreate)
{
    return RecordSchema<R>{
        createOverTerms<R, EnterpriseTransferPricingArrangementTerms, EnterpriseTaxFinanceBodyBasis>(
            "arrangement_reference", &R::arrangementReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTransferPricingArrangement)
{
    return RecordSchema<R>{tax_rows::recordRows<EnterpriseTransferPricingArrangementTerms>(
        "arrangement_reference", &R::arrangementReference)};
}

// Fund-flow plans.

BRANNOWAY_RECORD_DEFINITION(EnterpriseFundFlowPlanTerms)
{
    // Every term of a fund-flow plan is required; unlike the other three kinds it has no optional
    // period end.
    return RecordSchema<R>{
        required("source_entity_id", &R::sourceEntityID),
        required("destination_entity_id", &R::destinationEntityID),
        required("flow_type", &R::flowType),
        required("banking_channel_category", &R::bankingChannelCategory),
        required("planned_date", &R::plannedDate),
    };
}

// The reference key is "plan_reference", matching the record at 326.
BRANNOWAY_RECORD_DEFINITION(EnterpriseFundFlowPlanCreate)
{
    return RecordSchema<R>{
        createOverTerms<R, EnterpriseFundFlowPlanTerms, EnterpriseTaxFinanceBodyBasis>("plan_reference",
                                                                                       &R::planReference),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseFundFlowPlan)
{
    return RecordSchema<R>{
        tax_rows::recordRows<EnterpriseFundFlowPlanTerms>("plan_reference", &R::planReference)};
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseTaxExposureTerms, EnterpriseTaxFinanceBodyBasis>;
// Each instantiation pairs one kind's terms with the same body basis, matching the reassessment
// aliases in the header.
template struct EnterpriseRegisterReassessment<EnterpriseTaxComplianceObligationTerms,
                                               EnterpriseTaxFinanceBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseTransferPricingArrangementTerms,
                                               EnterpriseTaxFinanceBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseFundFlowPlanTerms, EnterpriseTaxFinanceBodyBasis>;

} // namespace brannoway
