/*
 * Product and consumer register records built from one shared boundary, plus the register's action
 * table wired to in-memory answers. `boundary` writes the keys that all four review kinds share:
 * status "inventory_only", every name in kFlags false, and empty reference and trigger lists.
 * `launch`, `practice`, `marketing` and `incident` then add their own kind's keys and finally the
 * caller's `extra`. Practice, marketing and incident records point at launch review "L1", so
 * launch("L1") is the record they link to. `inMemoryProductConsumer` fills every slot of the
 * action table from one InMemoryRegister, keyed by the answer names listed at that function.
 */
#pragma once

// Product and consumer records as the service sends them and the register's actions answering
// from memory: the tables and screens of the register share them.

#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerActions.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"

#include <string>

namespace calderwick::f11test {

using InMemoryRegister = registertest::InMemoryAnswers;
using registertest::json;
using registertest::Sent;
using registertest::withKeys;

// One digest fills every subject and snapshot field the builders write, so a test compares against
// this single value.
inline const std::string kDigest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// The eight approval and execution flags. `boundary` sets each one false, and tests can loop over
// this array to check each flag without naming it.
inline const char *const kFlags[] = {"product_certification_confirmed",
                                     "label_or_instruction_approved",
                                     "consumer_terms_approved",
                                     "marketing_claim_approved",
                                     "platform_or_store_acceptance_confirmed",
                                     "recall_or_refund_executed",
                                     "regulator_notification_submitted",
                                     "legal_clearance_granted"};

/// The boundary's keys of a record: status "inventory_only", the eight flags false, no
/// references.
inline json boundary(const std::string &id, std::int64_t version = 1)
{
    // Version defaults to 1. Review and reassessment are both off, and the record carries no
    // triggers or references, which is the state of a record that is only inventoried.
    json record = {{"id", id},
                   {"project_id", "proj-1"},
                   {"jurisdiction_code", "DE"},
                   {"rule_source_references", json::array()},
                   {"evidence_references", json::array()},
                   {"status", "inventory_only"},
                   {"review_required", false},
                   {"reassessment_required", false},
                   {"reassessment_triggers", json::array()},
                   {"version", version}};
    // The flags are added after the initializer list, so kFlags stays the one list of their names.
    for (const char *flag : kFlags)
        record[flag] = false;
    return record;
}

// The kind's keys are layered onto the boundary first and `extra` last, so the caller's keys are
// applied after both. For example, id "L1" gives review_reference "PLR-L1" and a title ending in
// "L1".
inline json launch(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"review_reference", "PLR-" + id},
                                            {"title", "上市 " + id},
                                            {"product_subject_sha256", kDigest},
                                            {"product_category", "software_hardware"},
                                            {"channel_category", "ecommerce"},
                                            {"launch_stage", "pre_launch"},
                                            {"regulated_sector_categories", json::array()},
                                            {"certification_categories", json::array()},
                                            {"label_language_codes", json::array()}}),
                    extra);
}

// Links to launch review "L1" and takes the prefix "CPR-" for practice_reference.
inline json practice(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"practice_reference", "CPR-" + id},
                                            {"title", "实践 " + id},
                                            {"product_launch_review_id", "L1"},
                                            {"practice_type", "auto_renewal"},
                                            {"delivery_channel", "app"},
                                            {"consumer_audience_category", "adult"},
                                            {"terms_snapshot_sha256", kDigest},
                                            {"cancellation_flow_category", "self_service"},
                                            {"price_disclosure_category", "recurring"}}),
                    extra);
}

// Links to launch review "L1", uses the prefix "MCR-" and has an environmental claim aimed at a
// minor audience.
inline json marketing(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"campaign_reference", "MCR-" + id},
                                            {"title", "营销 " + id},
                                            {"product_launch_review_id", "L1"},
                                            {"content_subject_sha256", kDigest},
                                            {"marketing_channel", "social"},
                                            {"claim_category", "environmental"},
                                            {"audience_category", "minor"},
                                            {"promotion_mechanism", "discount"},
                                            {"evidence_basis_category", "test_report"}}),
                    extra);
}

// Links to launch review "L1", uses the prefix "PIC-" and lists two affected market codes, so code
// that reads this list meets more than one entry.
inline json incident(const std::string &id, const json &extra = json::object())
{
    return withKeys(withKeys(boundary(id), {{"incident_reference", "PIC-" + id},
                                            {"title", "事件 " + id},
                                            {"product_launch_review_id", "L1"},
                                            {"incident_type", "safety_event"},
                                            {"incident_subject_sha256", kDigest},
                                            {"severity_category", "high"},
                                            {"affected_market_codes", {"AT", "DE"}},
                                            {"response_category", "investigate"},
                                            {"incident_status_category", "investigating"}}),
                    extra);
}

// Copies the core fixture entity and changes only its id, reference and name, so several distinct
// entities can share all other fields.
inline json entity(const std::string &id)
{
    return withKeys(brannoway::testing::globallegalfixtures::kEntity,
                    {{"id", id}, {"entity_reference", "E-" + id}, {"entity_name", "实体 " + id}});
}

/// The register's actions over `service`, whose answers are keyed "launches", "practices",
/// "marketing", "incidents", "revisions" and "entities".
inline EnterpriseGlobalProductConsumerActions inMemoryProductConsumer(const InMemoryRegister &service)
{
    using namespace brannoway;
    // A default-built table that the lines below fill slot by slot; each write names its action
    // and the answer key that its result is stored under or read from.
    EnterpriseGlobalProductConsumerActions actions;
    actions.launchReviews.list = service.list<EnterpriseProductLaunchReview>("launches");
    actions.launchReviews.create =
        service.write<EnterpriseProductLaunchReview, EnterpriseProductLaunchReviewCreate>(
            "createLaunchReview", "launches");
    actions.launchReviews.reassess =
        service.write<EnterpriseProductLaunchReview, EnterpriseProductLaunchReviewReassessment>(
            "reassessLaunchReview", "launches");
    // All four kinds' revision slots read the same "revisions" answers, so a test sees the same
    // revision list whichever kind it asks about.
    actions.launchReviews.revisions = service.list<EnterpriseProductConsumerRevision>("revisions");
    actions.practiceReviews.list = service.list<EnterpriseConsumerPracticeReview>("practices");
    actions.practiceReviews.create =
        service.write<EnterpriseConsumerPracticeReview, EnterpriseConsumerPracticeReviewCreate>(
            "createPracticeReview", "practices");
    actions.practiceReviews.reassess =
        service.write<EnterpriseConsumerPracticeReview, EnterpriseConsumerPracticeReviewReassessment>(
            "reassessPracticeReview", "practices");
    actions.practiceReviews.revisions = service.list<EnterpriseProductConsumerRevision>("revisions");
    actions.marketingReviews.list = service.list<EnterpriseMarketingContentReview>("marketing");
    actions.marketingReviews.create =
        service.write<EnterpriseMarketingContentReview, EnterpriseMarketingContentReviewCreate>(
            "createMarketingReview", "marketing");
    actions.marketingReviews.reassess =
        service.write<EnterpriseMarketingContentReview, EnterpriseMarketingContentReviewReassessment>(
            "reassessMarketingReview", "marketing");
    actions.marketingReviews.revisions = service.list<EnterpriseProductConsumerRevision>("revisions");
    actions.incidentCases.list = service.list<EnterpriseProductIncidentCase>("incidents");
    actions.incidentCases.create =
        service.write<EnterpriseProductIncidentCase, EnterpriseProductIncidentCaseCreate>(
            "createIncidentCase", "incidents");
    actions.incidentCases.reassess =
        service.write<EnterpriseProductIncidentCase, EnterpriseProductIncidentCaseReassessment>(
            "reassessIncidentCase", "incidents");
    actions.incidentCases.revisions = service.list<EnterpriseProductConsumerRevision>("revisions");
    // Entities come from the "entities" answers and have no create or reassess slots here.
    actions.listEntities = service.list<EnterpriseGlobalEntity>("entities");
    return actions;
}

} // namespace calderwick::f11test
