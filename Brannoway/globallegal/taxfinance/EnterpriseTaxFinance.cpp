#include "EnterpriseTaxFinance.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;
using registerrows::createOverTerms;
using registerrows::ruleBasis;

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
    return FieldRows<R>{
        embedded<R>(&R::boundary, EnterpriseTaxFinanceBoundary::schema()),
        required(referenceKey, reference),
        required("title", &R::title),
        inherited<R>(Terms::schema()),
    };
}

} // namespace tax_rows

// The boundary, in its decoding order.

const RecordSchema<EnterpriseTaxFinanceBoundary> &EnterpriseTaxFinanceBoundary::schema()
{
    using R = EnterpriseTaxFinanceBoundary;
    static const RecordSchema<R> kSchema{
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
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseTaxFinanceBoundary)

bool EnterpriseTaxFinanceBoundary::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

const RecordSchema<EnterpriseTaxFinanceBodyBasis> &EnterpriseTaxFinanceBodyBasis::schema()
{
    using R = EnterpriseTaxFinanceBodyBasis;
    static const RecordSchema<R> kSchema{
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        ruleBasis<R>(),
    };
    return kSchema;
}

// Tax exposure assessments.

const RecordSchema<EnterpriseTaxExposureTerms> &EnterpriseTaxExposureTerms::schema()
{
    using R = EnterpriseTaxExposureTerms;
    static const RecordSchema<R> kSchema{
        required("exposure_type", &R::exposureType),
        required("tax_period_start", &R::taxPeriodStart),
        optional("tax_period_end", &R::taxPeriodEnd),
        optional("entity_id", &R::entityID),
        optional("workforce_engagement_id", &R::workforceEngagementID),
        optional("trade_transaction_id", &R::tradeTransactionID),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTaxExposureAssessmentCreate> &EnterpriseTaxExposureAssessmentCreate::schema()
{
    using R = EnterpriseTaxExposureAssessmentCreate;
    static const RecordSchema<R> kSchema{
        createOverTerms<R, EnterpriseTaxExposureTerms, EnterpriseTaxFinanceBodyBasis>(
            "assessment_reference", &R::assessmentReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTaxExposureAssessment> &EnterpriseTaxExposureAssessment::schema()
{
    using R = EnterpriseTaxExposureAssessment;
    static const RecordSchema<R> kSchema{
        tax_rows::recordRows<EnterpriseTaxExposureTerms>("assessment_reference", &R::assessmentReference)};
    return kSchema;
}

// Tax compliance obligations.

const RecordSchema<EnterpriseTaxComplianceObligationTerms> &EnterpriseTaxComplianceObligationTerms::schema()
{
    using R = EnterpriseTaxComplianceObligationTerms;
    static const RecordSchema<R> kSchema{
        required("tax_exposure_id", &R::taxExposureID),
        required("obligation_type", &R::obligationType),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTaxComplianceObligationCreate> &EnterpriseTaxComplianceObligationCreate::schema()
{
    using R = EnterpriseTaxComplianceObligationCreate;
    static const RecordSchema<R> kSchema{
        createOverTerms<R, EnterpriseTaxComplianceObligationTerms, EnterpriseTaxFinanceBodyBasis>(
            "obligation_reference", &R::obligationReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTaxComplianceObligation> &EnterpriseTaxComplianceObligation::schema()
{
    using R = EnterpriseTaxComplianceObligation;
    static const RecordSchema<R> kSchema{tax_rows::recordRows<EnterpriseTaxComplianceObligationTerms>(
        "obligation_reference", &R::obligationReference)};
    return kSchema;
}

// Transfer pricing arrangements.

const RecordSchema<EnterpriseTransferPricingArrangementTerms> &
EnterpriseTransferPricingArrangementTerms::schema()
{
    using R = EnterpriseTransferPricingArrangementTerms;
    static const RecordSchema<R> kSchema{
        required("source_entity_id", &R::sourceEntityID),
        required("counterparty_entity_id", &R::counterpartyEntityID),
        required("arrangement_type", &R::arrangementType),
        required("pricing_method_category", &R::pricingMethodCategory),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTransferPricingArrangementCreate> &
EnterpriseTransferPricingArrangementCreate::schema()
{
    using R = EnterpriseTransferPricingArrangementCreate;
    static const RecordSchema<R> kSchema{
        createOverTerms<R, EnterpriseTransferPricingArrangementTerms, EnterpriseTaxFinanceBodyBasis>(
            "arrangement_reference", &R::arrangementReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTransferPricingArrangement> &EnterpriseTransferPricingArrangement::schema()
{
    using R = EnterpriseTransferPricingArrangement;
    static const RecordSchema<R> kSchema{tax_rows::recordRows<EnterpriseTransferPricingArrangementTerms>(
        "arrangement_reference", &R::arrangementReference)};
    return kSchema;
}

// Fund-flow plans.

const RecordSchema<EnterpriseFundFlowPlanTerms> &EnterpriseFundFlowPlanTerms::schema()
{
    using R = EnterpriseFundFlowPlanTerms;
    static const RecordSchema<R> kSchema{
        required("source_entity_id", &R::sourceEntityID),
        required("destination_entity_id", &R::destinationEntityID),
        required("flow_type", &R::flowType),
        required("banking_channel_category", &R::bankingChannelCategory),
        required("planned_date", &R::plannedDate),
    };
    return kSchema;
}

const RecordSchema<EnterpriseFundFlowPlanCreate> &EnterpriseFundFlowPlanCreate::schema()
{
    using R = EnterpriseFundFlowPlanCreate;
    static const RecordSchema<R> kSchema{
        createOverTerms<R, EnterpriseFundFlowPlanTerms, EnterpriseTaxFinanceBodyBasis>("plan_reference",
                                                                                       &R::planReference),
    };
    return kSchema;
}

const RecordSchema<EnterpriseFundFlowPlan> &EnterpriseFundFlowPlan::schema()
{
    using R = EnterpriseFundFlowPlan;
    static const RecordSchema<R> kSchema{
        tax_rows::recordRows<EnterpriseFundFlowPlanTerms>("plan_reference", &R::planReference)};
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseTaxFinanceBodyBasis)
BRANNOWAY_RECORD_CODEC(EnterpriseTaxExposureTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseTaxComplianceObligationTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseTransferPricingArrangementTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseFundFlowPlanTerms)
BRANNOWAY_RECORD_CODEC(EnterpriseTaxExposureAssessmentCreate)
template struct EnterpriseRegisterReassessment<EnterpriseTaxExposureTerms, EnterpriseTaxFinanceBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseTaxExposureAssessment)
BRANNOWAY_RECORD_CODEC(EnterpriseTaxComplianceObligationCreate)
template struct EnterpriseRegisterReassessment<EnterpriseTaxComplianceObligationTerms,
                                               EnterpriseTaxFinanceBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseTaxComplianceObligation)
BRANNOWAY_RECORD_CODEC(EnterpriseTransferPricingArrangementCreate)
template struct EnterpriseRegisterReassessment<EnterpriseTransferPricingArrangementTerms,
                                               EnterpriseTaxFinanceBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseTransferPricingArrangement)
BRANNOWAY_RECORD_CODEC(EnterpriseFundFlowPlanCreate)
template struct EnterpriseRegisterReassessment<EnterpriseFundFlowPlanTerms, EnterpriseTaxFinanceBodyBasis>;
BRANNOWAY_RECORD_CODEC(EnterpriseFundFlowPlan)

} // namespace brannoway
