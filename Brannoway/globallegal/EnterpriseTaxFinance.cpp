/*
 * Declares the JSON tables of the tax-and-finance register family and routes each type's record
 * surface through them. One boundary table holds the keys every returned record shares: identity,
 * jurisdiction, rule basis, assessment state, six decision-boundary flags, version and times. Four
 * kinds each add a create body, a reassessment body and a returned record that embeds that
 * boundary table. Every schema() builds its table in a function-local static on its first call and
 * returns a reference to it. The macros at the end make decode, encode and operator== read those
 * tables, with encode defined only for the bodies.
 */
#include "EnterpriseTaxFinance.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

// The keys a response of this family may carry, kept as one flat list. The array's size is fixed
// at 55 and matches the entries, so adding a key without raising the count fails to compile.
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

// The boundary, in its decoding order.

const RecordSchema<EnterpriseTaxFinanceBoundary> &EnterpriseTaxFinanceBoundary::schema()
{
    using R = EnterpriseTaxFinanceBoundary;
    // Rows run in decoding order: identifier, project, jurisdiction, currency and amount band.
    // Then come the rows of registerrows::rulePackAndStateListsOrEmpty in the same order, the six
    // flags, and the rows of registerrows::decisionVersionAndTimes. The three listOrEmpty rows
    // accept a missing or null list as empty, while the bodies below require both reference lists.
    static const RecordSchema<R> kSchema{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_pack_version", &R::rulePackVersion),
        optional("rule_version", &R::ruleVersion),
        listOrEmpty("rule_source_references", &R::ruleSourceReferences),
        listOrEmpty("evidence_references", &R::evidenceReferences),
        required("status", &R::status),
        required("review_required", &R::reviewRequired),
        required("reassessment_required", &R::reassessmentRequired),
        listOrEmpty("reassessment_triggers", &R::reassessmentTriggers),
        required("input_snapshot_sha256", &R::inputSnapshotSHA256),
        optional("previous_input_snapshot_sha256", &R::previousInputSnapshotSHA256),
        flag("tax_amount_calculated", &R::taxAmountCalculated),
        flag("return_filed", &R::returnFiled),
        flag("kyc_approved", &R::kycApproved),
        flag("fx_approval_obtained", &R::fxApprovalObtained),
        flag("funds_transferred", &R::fundsTransferred),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        required("decision_boundary", &R::decisionBoundary),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
    // The static is built once, on the first call, and lives until the program ends, so the
    // reference returned here and the one each record table below embeds stay valid.
    return kSchema;
}

// Decoding goes row by row through the table above, so whether a key may be absent is set by its
// row: required, optional, listOrEmpty or flag.
BRANNOWAY_RECORD_DECODE(EnterpriseTaxFinanceBoundary)

bool EnterpriseTaxFinanceBoundary::violatesDecisionBoundary() const
{
    // Asks the table whether any flag row is set on this record. Only the six flag rows count;
    // review_required and reassessment_required are plain required rows and take no part. Example:
    // a boundary with only funds_transferred true gives true, and one with all six false gives
    // false.
    return schema().anyFlag(*this);
}

// Equality is decided through the same table, so a member given no row there takes no part in it.
BRANNOWAY_RECORD_EQUAL(EnterpriseTaxFinanceBoundary)

// Tax exposure assessments.

const RecordSchema<EnterpriseTaxExposureAssessmentCreate> &EnterpriseTaxExposureAssessmentCreate::schema()
{
    using R = EnterpriseTaxExposureAssessmentCreate;
    // The create body of a tax exposure assessment. Unlike registerrows::createBody, the
    // jurisdiction sits among the facts, after the exposure type, and currency and amount band
    // follow the period. The body then closes with the rows of registerrows::ruleBasis. The period
    // end and the entity, workforce engagement and trade transaction identifiers are optional, so
    // a body may name any, all or none of the three.
    static const RecordSchema<R> kSchema{
        required("assessment_reference", &R::assessmentReference),
        required("title", &R::title),
        required("exposure_type", &R::exposureType),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("tax_period_start", &R::taxPeriodStart),
        optional("tax_period_end", &R::taxPeriodEnd),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("entity_id", &R::entityID),
        optional("workforce_engagement_id", &R::workforceEngagementID),
        optional("trade_transaction_id", &R::tradeTransactionID),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

// The reassessment beside that create body: the rows of registerrows::reassessmentOpening, then
// the same facts in the same order, with no assessment reference and no title.
const RecordSchema<EnterpriseTaxExposureAssessmentReassessment> &
EnterpriseTaxExposureAssessmentReassessment::schema()
{
    using R = EnterpriseTaxExposureAssessmentReassessment;
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        required("reassessment_reason", &R::reassessmentReason),
        required("exposure_type", &R::exposureType),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("tax_period_start", &R::taxPeriodStart),
        optional("tax_period_end", &R::taxPeriodEnd),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("entity_id", &R::entityID),
        optional("workforce_engagement_id", &R::workforceEngagementID),
        optional("trade_transaction_id", &R::tradeTransactionID),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTaxExposureAssessment> &EnterpriseTaxExposureAssessment::schema()
{
    using R = EnterpriseTaxExposureAssessment;
    // The returned assessment puts the embedded boundary first, which supplies identifier,
    // project, jurisdiction, currency, amount band, rule basis, state, flags, version and times.
    // The kind's reference, title and facts follow, and no row here repeats a boundary key.
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::boundary, EnterpriseTaxFinanceBoundary::schema()),
        required("assessment_reference", &R::assessmentReference),
        required("title", &R::title),
        required("exposure_type", &R::exposureType),
        required("tax_period_start", &R::taxPeriodStart),
        optional("tax_period_end", &R::taxPeriodEnd),
        optional("entity_id", &R::entityID),
        optional("workforce_engagement_id", &R::workforceEngagementID),
        optional("trade_transaction_id", &R::tradeTransactionID),
    };
    return kSchema;
}

// Tax compliance obligations.

const RecordSchema<EnterpriseTaxComplianceObligationCreate> &EnterpriseTaxComplianceObligationCreate::schema()
{
    using R = EnterpriseTaxComplianceObligationCreate;
    // The create body of a compliance obligation: reference and title, then a required
    // tax_exposure_id, the obligation type and the period, whose end may be absent. The
    // jurisdiction, currency, amount band and the same rule basis as the other bodies close it.
    static const RecordSchema<R> kSchema{
        required("obligation_reference", &R::obligationReference),
        required("title", &R::title),
        required("tax_exposure_id", &R::taxExposureID),
        required("obligation_type", &R::obligationType),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTaxComplianceObligationReassessment> &
EnterpriseTaxComplianceObligationReassessment::schema()
{
    using R = EnterpriseTaxComplianceObligationReassessment;
    // tax_exposure_id is a required row here too, so every reassessment restates it; the
    // obligation reference and title are not carried.
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        required("reassessment_reason", &R::reassessmentReason),
        required("tax_exposure_id", &R::taxExposureID),
        required("obligation_type", &R::obligationType),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTaxComplianceObligation> &EnterpriseTaxComplianceObligation::schema()
{
    using R = EnterpriseTaxComplianceObligation;
    // Same layout as the other returned records: the boundary, then the reference, title and the
    // create body's facts that the boundary does not hold.
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::boundary, EnterpriseTaxFinanceBoundary::schema()),
        required("obligation_reference", &R::obligationReference),
        required("title", &R::title),
        required("tax_exposure_id", &R::taxExposureID),
        required("obligation_type", &R::obligationType),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
    };
    return kSchema;
}

// Transfer pricing arrangements.

const RecordSchema<EnterpriseTransferPricingArrangementCreate> &
EnterpriseTransferPricingArrangementCreate::schema()
{
    using R = EnterpriseTransferPricingArrangementCreate;
    // Transfer pricing create body: both entity identifiers, the arrangement type and the pricing
    // method category are required. Only the period end, rule pack and rule version may be left
    // out.
    static const RecordSchema<R> kSchema{
        required("arrangement_reference", &R::arrangementReference),
        required("title", &R::title),
        required("source_entity_id", &R::sourceEntityID),
        required("counterparty_entity_id", &R::counterpartyEntityID),
        required("arrangement_type", &R::arrangementType),
        required("pricing_method_category", &R::pricingMethodCategory),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTransferPricingArrangementReassessment> &
EnterpriseTransferPricingArrangementReassessment::schema()
{
    using R = EnterpriseTransferPricingArrangementReassessment;
    // Both entity identifiers are required again, so a reassessment that keeps the same parties
    // still sends them.
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        required("reassessment_reason", &R::reassessmentReason),
        required("source_entity_id", &R::sourceEntityID),
        required("counterparty_entity_id", &R::counterpartyEntityID),
        required("arrangement_type", &R::arrangementType),
        required("pricing_method_category", &R::pricingMethodCategory),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

const RecordSchema<EnterpriseTransferPricingArrangement> &EnterpriseTransferPricingArrangement::schema()
{
    using R = EnterpriseTransferPricingArrangement;
    // The returned arrangement: the boundary first, then reference, title, the two entities, type,
    // pricing method and period.
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::boundary, EnterpriseTaxFinanceBoundary::schema()),
        required("arrangement_reference", &R::arrangementReference),
        required("title", &R::title),
        required("source_entity_id", &R::sourceEntityID),
        required("counterparty_entity_id", &R::counterpartyEntityID),
        required("arrangement_type", &R::arrangementType),
        required("pricing_method_category", &R::pricingMethodCategory),
        required("period_start", &R::periodStart),
        optional("period_end", &R::periodEnd),
    };
    return kSchema;
}

// Fund-flow plans.

const RecordSchema<EnterpriseFundFlowPlanCreate> &EnterpriseFundFlowPlanCreate::schema()
{
    using R = EnterpriseFundFlowPlanCreate;
    // Fund-flow plan create body: a single required planned_date stands where the other kinds have
    // a period. Every fact row is therefore required, and only the rule pack and rule version rows
    // are optional.
    static const RecordSchema<R> kSchema{
        required("plan_reference", &R::planReference),
        required("title", &R::title),
        required("source_entity_id", &R::sourceEntityID),
        required("destination_entity_id", &R::destinationEntityID),
        required("flow_type", &R::flowType),
        required("banking_channel_category", &R::bankingChannelCategory),
        required("planned_date", &R::plannedDate),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

const RecordSchema<EnterpriseFundFlowPlanReassessment> &EnterpriseFundFlowPlanReassessment::schema()
{
    using R = EnterpriseFundFlowPlanReassessment;
    // After the reassessment opening, the same facts follow with the same requiredness; the plan
    // reference and title are not carried.
    static const RecordSchema<R> kSchema{
        required("expected_version", &R::expectedVersion),
        required("reassessment_reason", &R::reassessmentReason),
        required("source_entity_id", &R::sourceEntityID),
        required("destination_entity_id", &R::destinationEntityID),
        required("flow_type", &R::flowType),
        required("banking_channel_category", &R::bankingChannelCategory),
        required("planned_date", &R::plannedDate),
        required("jurisdiction_code", &R::jurisdictionCode),
        required("currency_code", &R::currencyCode),
        required("amount_band", &R::amountBand),
        optional("rule_pack_id", &R::rulePackID),
        optional("rule_version", &R::ruleVersion),
        required("rule_source_references", &R::ruleSourceReferences),
        required("evidence_references", &R::evidenceReferences),
    };
    return kSchema;
}

const RecordSchema<EnterpriseFundFlowPlan> &EnterpriseFundFlowPlan::schema()
{
    using R = EnterpriseFundFlowPlan;
    // The returned plan: the boundary first, then the reference, title and the five facts of the
    // create body.
    static const RecordSchema<R> kSchema{
        embedded<R>(&R::boundary, EnterpriseTaxFinanceBoundary::schema()),
        required("plan_reference", &R::planReference),
        required("title", &R::title),
        required("source_entity_id", &R::sourceEntityID),
        required("destination_entity_id", &R::destinationEntityID),
        required("flow_type", &R::flowType),
        required("banking_channel_category", &R::bankingChannelCategory),
        required("planned_date", &R::plannedDate),
    };
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_DECODE(EnterpriseTaxExposureAssessmentCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseTaxExposureAssessmentCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseTaxExposureAssessmentCreate)

BRANNOWAY_RECORD_DECODE(EnterpriseTaxExposureAssessmentReassessment)
BRANNOWAY_RECORD_ENCODE(EnterpriseTaxExposureAssessmentReassessment)
BRANNOWAY_RECORD_EQUAL(EnterpriseTaxExposureAssessmentReassessment)

BRANNOWAY_RECORD_DECODE(EnterpriseTaxExposureAssessment)
BRANNOWAY_RECORD_EQUAL(EnterpriseTaxExposureAssessment)

BRANNOWAY_RECORD_DECODE(EnterpriseTaxComplianceObligationCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseTaxComplianceObligationCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseTaxComplianceObligationCreate)

BRANNOWAY_RECORD_DECODE(EnterpriseTaxComplianceObligationReassessment)
BRANNOWAY_RECORD_ENCODE(EnterpriseTaxComplianceObligationReassessment)
BRANNOWAY_RECORD_EQUAL(EnterpriseTaxComplianceObligationReassessment)

BRANNOWAY_RECORD_DECODE(EnterpriseTaxComplianceObligation)
BRANNOWAY_RECORD_EQUAL(EnterpriseTaxComplianceObligation)

BRANNOWAY_RECORD_DECODE(EnterpriseTransferPricingArrangementCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseTransferPricingArrangementCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseTransferPricingArrangementCreate)

BRANNOWAY_RECORD_DECODE(EnterpriseTransferPricingArrangementReassessment)
BRANNOWAY_RECORD_ENCODE(EnterpriseTransferPricingArrangementReassessment)
BRANNOWAY_RECORD_EQUAL(EnterpriseTransferPricingArrangementReassessment)

BRANNOWAY_RECORD_DECODE(EnterpriseTransferPricingArrangement)
BRANNOWAY_RECORD_EQUAL(EnterpriseTransferPricingArrangement)

BRANNOWAY_RECORD_DECODE(EnterpriseFundFlowPlanCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseFundFlowPlanCreate)
BRANNOWAY_RECORD_EQUAL(EnterpriseFundFlowPlanCreate)

BRANNOWAY_RECORD_DECODE(EnterpriseFundFlowPlanReassessment)
BRANNOWAY_RECORD_ENCODE(EnterpriseFundFlowPlanReassessment)
BRANNOWAY_RECORD_EQUAL(EnterpriseFundFlowPlanReassessment)

BRANNOWAY_RECORD_DECODE(EnterpriseFundFlowPlan)
BRANNOWAY_RECORD_EQUAL(EnterpriseFundFlowPlan)

} // namespace brannoway
