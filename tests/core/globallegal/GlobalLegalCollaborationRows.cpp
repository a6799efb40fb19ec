// The wire tables of local counsel and its service orders, legal knowledge, the legal assistant,
// file delivery and integration, one per family, written as GlobalLegalWireRows.h says. The
// legal knowledge events are asked for an impact candidate, whose identifier is the row's.

#include "tests/core/globallegal/GlobalLegalWireRows.h"

namespace brannoway::testing {

namespace {

namespace gl = globallegal;

// Fixed body for the service-order write row, set field by field so that the encoded body is the
// same on every run.
EnterpriseLocalCounselServiceOrderCreate serviceOrderCreate()
{
    EnterpriseLocalCounselServiceOrderCreate create;
    // A constant idempotency key keeps the expected request body stable.
    create.idempotencyKey = "company-order-1b4e28ba-2fa1-41d2-883f-0016d3cca427";
    create.orderReference = "SO-2025-001";
    create.currencyCode = "CNY";
    // Amounts are in minor units of CNY; the 1200 cap sits above the 1000 total.
    create.totalAmountMinor = 1000;
    create.budgetCapMinor = 1200;
    // A single milestone whose 1000 equals totalAmountMinor; the last value is a UTC timestamp.
    create.milestones = {{1, "Entry memo", 1000, {}, {}, "2025-06-10T08:00:00Z"}};
    return create;
}

// Positional review body for the milestone-review row, carrying a Returned decision and leaving
// its last member empty.
EnterpriseLocalCounselMilestoneReview milestoneReview()
{
    return {4,
            2,
            "company-review-6f9619ff-8b86-4d11-b42d-00c04fc964ff",
            EnterpriseLocalCounselReviewDecision::Returned,
            {}};
}

// Local counsel rows: profiles and offerings, per-project engagements and their opinions and
// events, then the v2 service-order calls. Each row names the operation, the workspace function it
// exercises and the request line expected, with {name} placeholders for identifiers.
std::vector<GlobalLegalOperation> localCounselOperations()
{
    // List reads expect limit=200&offset=0. Single-resource reads such as one service order, or
    // the recovery of an engagement's one service order, carry no query.
    return {
        readCall("globalLocalCounselProfiles", gl::globalLocalCounselProfiles,
                 "GET /company/global-legal/local-counsel/profiles?limit=200&offset=0"),
        readCall("globalLocalCounselServiceOfferings", gl::globalLocalCounselServiceOfferings,
                 "GET /company/global-legal/local-counsel/service-offerings?limit=200&offset=0"),
        readCall(
            "globalLocalCounselEngagements", gl::globalLocalCounselEngagements,
            "GET /company/global-legal/projects/{projectID}/local-counsel-engagements?limit=200&offset=0"),
        writeCall("createGlobalLocalCounselEngagement", gl::createGlobalLocalCounselEngagement,
                  "POST /company/global-legal/projects/{projectID}/local-counsel-engagements"),
        readCall(
            "globalLocalCounselOpinions", gl::globalLocalCounselOpinions,
            "GET /company/global-legal/local-counsel/engagements/{engagementID}/opinions?limit=200&offset=0"),
        readCall(
            "globalLocalCounselEvents", gl::globalLocalCounselEvents,
            "GET /company/global-legal/local-counsel/engagements/{engagementID}/events?limit=200&offset=0"),
        writeCall("createGlobalLocalCounselServiceOrder", gl::createGlobalLocalCounselServiceOrder,
                  "POST /company/global-legal/local-counsel/v2/engagements/{engagementID}/service-orders",
                  serviceOrderCreate()),
        readCall("globalLocalCounselServiceOrder", gl::globalLocalCounselServiceOrder,
                 "GET /company/global-legal/local-counsel/v2/service-orders/{orderID}"),
        readCall("recoverGlobalLocalCounselServiceOrder", gl::recoverGlobalLocalCounselServiceOrder,
                 "GET /company/global-legal/local-counsel/v2/engagements/{engagementID}/service-order"),
        writeCall(
            "reviewGlobalLocalCounselMilestone", gl::reviewGlobalLocalCounselMilestone,
            "PATCH "
            "/company/global-legal/local-counsel/v2/service-orders/{orderID}/milestones/{milestoneID}/review",
            milestoneReview()),
        readCall(
            "globalLocalCounselOrderEvents", gl::globalLocalCounselOrderEvents,
            "GET /company/global-legal/local-counsel/v2/service-orders/{orderID}/events?limit=200&offset=0"),
    };
}

// Legal knowledge rows: sources, regulatory changes, subscriptions, impact candidates and their
// remediation, reports, training courses and records, and the events of one impact candidate.
std::vector<GlobalLegalOperation> legalKnowledgeOperations()
{
    // Adjacent string literals join into one request line, so the space after "GET " in the first
    // piece must be kept.
    return {
        readCall("globalLegalKnowledgeSources", gl::globalLegalKnowledgeSources,
                 "GET /company/global-legal/legal-knowledge/sources?limit=200&offset=0"),
        readCall("globalLegalRegulatoryChanges", gl::globalLegalRegulatoryChanges,
                 "GET /company/global-legal/legal-knowledge/regulatory-changes?limit=200&offset=0"),
        readCall("globalRegulatoryChangeSubscriptions", gl::globalRegulatoryChangeSubscriptions,
                 "GET /company/global-legal/legal-knowledge/subscriptions?limit=200&offset=0"),
        writeCall("createGlobalRegulatoryChangeSubscription", gl::createGlobalRegulatoryChangeSubscription,
                  "POST /company/global-legal/legal-knowledge/subscriptions"),
        writeCall("updateGlobalRegulatoryChangeSubscription", gl::updateGlobalRegulatoryChangeSubscription,
                  "PATCH /company/global-legal/legal-knowledge/subscriptions/{subscriptionID}"),
        readCall("globalRegulatoryChangeImpactCandidates", gl::globalRegulatoryChangeImpactCandidates,
                 "GET "
                 "/company/global-legal/projects/{projectID}/"
                 "regulatory-change-impact-candidates?limit=200&offset=0"),
        writeCall("createGlobalRegulatoryChangeImpactCandidate",
                  gl::createGlobalRegulatoryChangeImpactCandidate,
                  "POST /company/global-legal/projects/{projectID}/regulatory-change-impact-candidates"),
        writeCall(
            "createGlobalRegulatoryChangeRemediation", gl::createGlobalRegulatoryChangeRemediation,
            "POST "
            "/company/global-legal/regulatory-change-impact-candidates/{candidateID}/remediation-obligation"),
        readCall("globalLegalKnowledgeReports", gl::globalLegalKnowledgeReports,
                 "GET /company/global-legal/projects/{projectID}/legal-knowledge-reports?limit=200&offset=0"),
        writeCall("createGlobalLegalKnowledgeReport", gl::createGlobalLegalKnowledgeReport,
                  "POST /company/global-legal/projects/{projectID}/legal-knowledge-reports"),
        readCall("globalLegalTrainingCourses", gl::globalLegalTrainingCourses,
                 "GET /company/global-legal/legal-knowledge/training-courses?limit=200&offset=0"),
        readCall("globalLegalTrainingRecords", gl::globalLegalTrainingRecords,
                 "GET /company/global-legal/projects/{projectID}/legal-training-records?limit=200&offset=0"),
        writeCall("createGlobalLegalTrainingRecord", gl::createGlobalLegalTrainingRecord,
                  "POST /company/global-legal/projects/{projectID}/legal-training-records"),
        writeCall("submitGlobalLegalTrainingEvidence", gl::submitGlobalLegalTrainingEvidence,
                  "PATCH /company/global-legal/legal-training-records/{recordID}/evidence"),
        readCall(
            "globalLegalKnowledgeEvents",
            [](EnterpriseWorkspace &w, const std::string &id) {
                // Fixes the resource type to impact_candidate and passes the row's identifier as
                // resource id, fitting the three-argument call to the two-argument shape readCall
                // takes.
                return gl::globalLegalKnowledgeEvents(w, "impact_candidate", id);
            },
            "GET "
            "/company/global-legal/legal-knowledge/"
            "events?resource_type=impact_candidate&resource_id={resourceID}&limit=200&offset=0"),
    };
}

// Assistant rows: sessions, their requests, jurisdiction contexts and human escalations,
// withdrawal, and the project's assistant events.
std::vector<GlobalLegalOperation> legalAssistantOperations()
{
    // The events list filters by project_id in the query rather than by a path segment; the
    // file-delivery and integration event rows do the same.
    return {
        readCall("globalAssistantSessions", gl::globalAssistantSessions,
                 "GET /company/global-legal/projects/{projectID}/assistant-sessions?limit=200&offset=0"),
        writeCall("createGlobalAssistantSession", gl::createGlobalAssistantSession,
                  "POST /company/global-legal/projects/{projectID}/assistant-sessions"),
        readCall("globalAssistantSession", gl::globalAssistantSession,
                 "GET /company/global-legal/assistant-sessions/{id}"),
        readCall("globalAssistantRequests", gl::globalAssistantRequests,
                 "GET /company/global-legal/assistant-sessions/{sessionID}/requests?limit=200&offset=0"),
        writeCall("createGlobalAssistantRequest", gl::createGlobalAssistantRequest,
                  "POST /company/global-legal/assistant-sessions/{sessionID}/requests"),
        readCall(
            "globalAssistantJurisdictionContexts", gl::globalAssistantJurisdictionContexts,
            "GET "
            "/company/global-legal/assistant-requests/{requestID}/jurisdiction-contexts?limit=200&offset=0"),
        readCall(
            "globalAssistantEscalations", gl::globalAssistantEscalations,
            "GET /company/global-legal/assistant-requests/{requestID}/human-escalations?limit=200&offset=0"),
        writeCall("createGlobalAssistantEscalation", gl::createGlobalAssistantEscalation,
                  "POST /company/global-legal/assistant-requests/{requestID}/human-escalations"),
        writeCall("withdrawGlobalAssistantSession", gl::withdrawGlobalAssistantSession,
                  "PATCH /company/global-legal/assistant-sessions/{id}/withdraw"),
        readCall("globalAssistantEvents", gl::globalAssistantEvents,
                 "GET /company/global-legal/assistant-events?project_id={projectID}&limit=200&offset=0"),
    };
}

// File delivery rows: import records and their evidence, translation jobs with provider evidence
// and terminology findings, delivery packages, grants and grant controls, then project events.
std::vector<GlobalLegalOperation> fileDeliveryOperations()
{
    // Evidence submissions and grant controls are PATCH calls on the single resource, while
    // creation is a POST under its parent.
    return {
        readCall("globalFileImportRecords", gl::globalFileImportRecords,
                 "GET /company/global-legal/projects/{projectID}/file-import-records?limit=200&offset=0"),
        writeCall("createGlobalFileImportRecord", gl::createGlobalFileImportRecord,
                  "POST /company/global-legal/projects/{projectID}/file-import-records"),
        writeCall("submitGlobalFileImportEvidence", gl::submitGlobalFileImportEvidence,
                  "PATCH /company/global-legal/file-import-records/{recordID}/external-evidence"),
        readCall("globalTranslationJobs", gl::globalTranslationJobs,
                 "GET /company/global-legal/projects/{projectID}/translation-jobs?limit=200&offset=0"),
        writeCall("createGlobalTranslationJob", gl::createGlobalTranslationJob,
                  "POST /company/global-legal/projects/{projectID}/translation-jobs"),
        writeCall("submitGlobalTranslationProviderEvidence", gl::submitGlobalTranslationProviderEvidence,
                  "PATCH /company/global-legal/translation-jobs/{jobID}/provider-evidence"),
        readCall(
            "globalTerminologyFindings", gl::globalTerminologyFindings,
            "GET /company/global-legal/translation-jobs/{jobID}/terminology-findings?limit=200&offset=0"),
        writeCall("createGlobalTerminologyFinding", gl::createGlobalTerminologyFinding,
                  "POST /company/global-legal/translation-jobs/{jobID}/terminology-findings"),
        readCall("globalDeliveryPackages", gl::globalDeliveryPackages,
                 "GET /company/global-legal/projects/{projectID}/delivery-packages?limit=200&offset=0"),
        writeCall("createGlobalDeliveryPackage", gl::createGlobalDeliveryPackage,
                  "POST /company/global-legal/projects/{projectID}/delivery-packages"),
        readCall("globalDeliveryGrants", gl::globalDeliveryGrants,
                 "GET /company/global-legal/delivery-packages/{packageID}/grants?limit=200&offset=0"),
        writeCall("createGlobalDeliveryGrant", gl::createGlobalDeliveryGrant,
                  "POST /company/global-legal/delivery-packages/{packageID}/grants"),
        writeCall("controlGlobalDeliveryGrant", gl::controlGlobalDeliveryGrant,
                  "PATCH /company/global-legal/delivery-grants/{grantID}/controls"),
        readCall("globalFileDeliveryEvents", gl::globalFileDeliveryEvents,
                 "GET /company/global-legal/file-delivery/events?project_id={projectID}&limit=200&offset=0"),
    };
}

// Integration rows: applications and their revocation, connector bindings, webhook subscriptions,
// idempotent receipts per application, commercial entitlement requests, and project events.
std::vector<GlobalLegalOperation> integrationOperations()
{
    // Revoke, disable and cancel are PATCH calls on a path ending in the action, each addressed by
    // {id}.
    return {
        readCall(
            "globalIntegrationApplications", gl::globalIntegrationApplications,
            "GET /company/global-legal/projects/{projectID}/integration-applications?limit=200&offset=0"),
        writeCall("createGlobalIntegrationApplication", gl::createGlobalIntegrationApplication,
                  "POST /company/global-legal/projects/{projectID}/integration-applications"),
        writeCall("revokeGlobalIntegrationApplication", gl::revokeGlobalIntegrationApplication,
                  "PATCH /company/global-legal/integration-applications/{id}/revoke"),
        readCall("globalConnectorBindings", gl::globalConnectorBindings,
                 "GET /company/global-legal/projects/{projectID}/connector-bindings?limit=200&offset=0"),
        writeCall("createGlobalConnectorBinding", gl::createGlobalConnectorBinding,
                  "POST /company/global-legal/projects/{projectID}/connector-bindings"),
        writeCall("disableGlobalConnectorBinding", gl::disableGlobalConnectorBinding,
                  "PATCH /company/global-legal/connector-bindings/{id}/disable"),
        readCall("globalWebhookSubscriptions", gl::globalWebhookSubscriptions,
                 "GET /company/global-legal/projects/{projectID}/webhook-subscriptions?limit=200&offset=0"),
        writeCall("createGlobalWebhookSubscription", gl::createGlobalWebhookSubscription,
                  "POST /company/global-legal/projects/{projectID}/webhook-subscriptions"),
        writeCall("disableGlobalWebhookSubscription", gl::disableGlobalWebhookSubscription,
                  "PATCH /company/global-legal/webhook-subscriptions/{id}/disable"),
        readCall("globalIdempotentAPIReceipts", gl::globalIdempotentAPIReceipts,
                 "GET "
                 "/company/global-legal/integration-applications/{applicationID}/"
                 "idempotent-api-receipts?limit=200&offset=0"),
        writeCall(
            "createGlobalIdempotentAPIReceipt", gl::createGlobalIdempotentAPIReceipt,
            "POST /company/global-legal/integration-applications/{applicationID}/idempotent-api-receipts"),
        readCall(
            "globalCommercialEntitlementRequests", gl::globalCommercialEntitlementRequests,
            "GET "
            "/company/global-legal/projects/{projectID}/commercial-entitlement-requests?limit=200&offset=0"),
        writeCall("createGlobalCommercialEntitlementRequest", gl::createGlobalCommercialEntitlementRequest,
                  "POST /company/global-legal/projects/{projectID}/commercial-entitlement-requests"),
        writeCall("cancelGlobalCommercialEntitlementRequest", gl::cancelGlobalCommercialEntitlementRequest,
                  "PATCH /company/global-legal/commercial-entitlement-requests/{id}/cancel"),
        readCall(
            "globalIntegrationCommercialEvents", gl::globalIntegrationCommercialEvents,
            "GET "
            "/company/global-legal/integration-commercial-events?project_id={projectID}&limit=200&offset=0"),
    };
}

} // namespace

// Gathers the five families into one list in a fixed order: local counsel (11 rows), legal
// knowledge (15), assistant (10), file delivery (14) and integration (15), 65 in all.
std::vector<GlobalLegalOperation> collaborationOperations()
{
    std::vector<GlobalLegalOperation> rows;
    // The braced list holds function pointers, since every family has the same signature; each
    // call builds a fresh vector.
    for (auto family : {localCounselOperations, legalKnowledgeOperations, legalAssistantOperations,
                        fileDeliveryOperations, integrationOperations}) {
        // The range-for keeps the returned vector alive through the loop, and rows are moved out
        // of it because it is discarded afterwards.
        for (GlobalLegalOperation &row : family())
            rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace brannoway::testing
