/*
 * Builds tax and finance records in the service's JSON form and wires an action table that answers
 * from memory. boundary gives the keys that every kind shares. exposure, obligation, arrangement
 * and fundFlow each add their own reference, title and type keys on top, then the caller's extra
 * keys. InMemoryTaxFinance::actions turns the answer lists held by its base into the list, create,
 * reassess and revisions closures of the four kinds, plus three lookups of related records. A test
 * fills the answers, calls actions, and hands the result to the table or screen under test.
 */
#pragma once

// Tax and finance records as the service sends them, and actions that answer from memory and
// keep what they were sent: the tables and screens of the register share them.

#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"

#include <string>

namespace calderwick::taxfinancetest {

using registertest::decoded;
using registertest::json;
using registertest::Sent;
using registertest::withKeys;

// A 64-character hex text set as every record's input_snapshot_sha256; the trade and workforce
// records use the same text.
inline const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

/// The boundary's keys of a record: status "inventory_only", the six flags false, no references.
inline json boundary(const std::string &id, std::int64_t version = 1)
{
    // Every value except id and version is fixed, so two records built here differ only in those
    // keys and in whatever the kind builders and callers add on top; version defaults to 1.
    return {{"id", id},
            {"project_id", "proj-1"},
            {"jurisdiction_code", "SG"},
            {"currency_code", "SGD"},
            {"amount_band", "under_50k"},
            {"status", "inventory_only"},
            {"review_required", false},
            {"reassessment_required", false},
            {"input_snapshot_sha256", kDigest},
            {"tax_amount_calculated", false},
            {"return_filed", false},
            {"kyc_approved", false},
            {"fx_approval_obtained", false},
            {"funds_transferred", false},
            {"legal_clearance_granted", false},
            {"decision_boundary", "inventory_only_no_tax_decision"},
            {"version", version},
            {"created_at", "2024-05-01T08:00:00Z"},
            {"updated_at", "2024-05-02T09:30:00Z"}};
}

inline json exposure(const std::string &id, const json &extra = json::object())
{
    // Three layers of keys are applied in order: the boundary, then the exposure's reference
    // "TX-<id>", title, type and period start, and last the caller's extra keys.
    return withKeys(withKeys(boundary(id), {{"assessment_reference", "TX-" + id},
                                            {"title", "暴露 " + id},
                                            {"exposure_type", "withholding_tax"},
                                            {"tax_period_start", "2024-01-01"}}),
                    extra);
}

inline json obligation(const std::string &id, const json &extra = json::object())
{
    // The obligation always names tax_exposure_id "x1", whatever its own id, so an exposure built
    // as exposure("x1") is the one it points at.
    return withKeys(withKeys(boundary(id), {{"obligation_reference", "OB-" + id},
                                            {"title", "义务 " + id},
                                            {"tax_exposure_id", "x1"},
                                            {"obligation_type", "filing"},
                                            {"period_start", "2024-04-01"}}),
                    extra);
}

inline json arrangement(const std::string &id, const json &extra = json::object())
{
    // The parties are fixed as source entity "e1" and counterparty "e2", so entities answered
    // under those two ids match every arrangement built here.
    return withKeys(withKeys(boundary(id), {{"arrangement_reference", "TP-" + id},
                                            {"title", "安排 " + id},
                                            {"source_entity_id", "e1"},
                                            {"counterparty_entity_id", "e2"},
                                            {"arrangement_type", "services"},
                                            {"pricing_method_category", "cost_plus"},
                                            {"period_start", "2024-01-01"}}),
                    extra);
}

inline json fundFlow(const std::string &id, const json &extra = json::object())
{
    // A fund flow uses the same pair, source "e1" to destination "e2", so one pair of entity
    // records serves arrangements and fund flows alike.
    return withKeys(withKeys(boundary(id), {{"plan_reference", "FF-" + id},
                                            {"title", "资金流 " + id},
                                            {"source_entity_id", "e1"},
                                            {"destination_entity_id", "e2"},
                                            {"flow_type", "dividend"},
                                            {"banking_channel_category", "escrow"},
                                            {"planned_date", "2024-09-15"}}),
                    extra);
}

/// Actions that answer from `answers` (by kind: "exposures", "obligations", "arrangements",
/// "fundFlows", "entities", "engagements", "transactions") and record every write in `sent`.
/// A write answers the first record of its kind's list.
struct InMemoryTaxFinance : registertest::InMemoryAnswers
{
    // Each kind's closures come from the base's list and write helpers. list and revisions read an
    // answer key. create and reassess both answer from the kind's own key, but each carries its
    // own name, such as createExposure and reassessExposure.
    EnterpriseGlobalTaxFinanceActions actions() const
    {
        using namespace brannoway;
        EnterpriseGlobalTaxFinanceActions result;
        result.exposures.list = list<EnterpriseTaxExposureAssessment>("exposures");
        result.exposures.create =
            write<EnterpriseTaxExposureAssessment, EnterpriseTaxExposureAssessmentCreate>("createExposure",
                                                                                          "exposures");
        result.exposures.reassess =
            write<EnterpriseTaxExposureAssessment, EnterpriseTaxExposureAssessmentReassessment>(
                "reassessExposure", "exposures");
        // All four kinds read their history from the one "revisions" key, so revisions set for a
        // test appear under whichever kind's history is opened.
        result.exposures.revisions = list<EnterpriseTaxFinanceRevision>("revisions");
        result.obligations.list = list<EnterpriseTaxComplianceObligation>("obligations");
        result.obligations.create =
            write<EnterpriseTaxComplianceObligation, EnterpriseTaxComplianceObligationCreate>(
                "createObligation", "obligations");
        result.obligations.reassess =
            write<EnterpriseTaxComplianceObligation, EnterpriseTaxComplianceObligationReassessment>(
                "reassessObligation", "obligations");
        result.obligations.revisions = list<EnterpriseTaxFinanceRevision>("revisions");
        result.arrangements.list = list<EnterpriseTransferPricingArrangement>("arrangements");
        result.arrangements.create =
            write<EnterpriseTransferPricingArrangement, EnterpriseTransferPricingArrangementCreate>(
                "createArrangement", "arrangements");
        result.arrangements.reassess =
            write<EnterpriseTransferPricingArrangement, EnterpriseTransferPricingArrangementReassessment>(
                "reassessArrangement", "arrangements");
        result.arrangements.revisions = list<EnterpriseTaxFinanceRevision>("revisions");
        result.fundFlows.list = list<EnterpriseFundFlowPlan>("fundFlows");
        result.fundFlows.create =
            write<EnterpriseFundFlowPlan, EnterpriseFundFlowPlanCreate>("createFundFlow", "fundFlows");
        result.fundFlows.reassess = write<EnterpriseFundFlowPlan, EnterpriseFundFlowPlanReassessment>(
            "reassessFundFlow", "fundFlows");
        result.fundFlows.revisions = list<EnterpriseTaxFinanceRevision>("revisions");
        // The three lookups of related records read their own keys and have no create or reassess.
        result.listEntities = list<EnterpriseGlobalEntity>("entities");
        result.listEngagements = list<EnterpriseWorkforceEngagement>("engagements");
        result.listTransactions = list<EnterpriseTradeTransaction>("transactions");
        return result;
    }
};

} // namespace calderwick::taxfinancetest
