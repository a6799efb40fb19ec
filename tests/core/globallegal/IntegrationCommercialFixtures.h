/*
 * Builds each record answer with registertables::merged from three parts: a literal envelope
 * (identity, status, version, timestamps), then the create body of the same kind, then kClaims. A
 * record therefore repeats its create body's values exactly. The envelope, create and claim keys
 * never overlap, so no part overwrites another. kEvent stands alone as an audit event of the
 * application, with no create body or claims. Every constant is parsed from a raw string during
 * static initialization, so a malformed literal throws there, before any test runs.
 */
#pragma once

// Answers and bodies of the integration and commercial records, shared by the record tests and
// the tests of the store operations: one answer per record that sets every key of its table
// (claims false, lists not empty), one body per create as it must be written.

#include "tests/core/globallegal/RegisterTestTables.h"

#include <nlohmann/json.hpp>

namespace brannoway::testing::integrationfixtures {

// Each of the five record answers merges this same set; a test that needs one claim true should
// change its own copy of a record, never this shared constant.
inline const nlohmann::json kClaims = nlohmann::json::parse(R"({
    "credential_issued": false, "client_secret_generated": false, "sso_enabled": false, "scim_enabled": false,
    "mfa_configuration_changed": false, "connector_external_read_verified": false,
    "connector_external_write_performed": false, "webhook_verified": false, "webhook_secret_issued": false,
    "webhook_delivery_performed": false, "business_object_created": false,
    "commercial_entitlement_activated": false, "invoice_generated": false, "payment_collected": false,
    "billable_usage_recorded": false})");

// Holds only the keys a client sends; id, status, version and timestamps come from the envelope in
// kApplication.
inline const nlohmann::json kApplicationCreate = nlohmann::json::parse(R"({
    "application_reference": "APP-CRM-1", "application_type": "open_api",
    "client_subject_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "requested_scope_codes": ["CASES.READ", "CONTRACTS.READ"], "data_region_code": "CN",
    "rate_limit_band": "standard",
    "request_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"})");

// Must stay below kApplicationCreate and kClaims: inline variables defined earlier in a header are
// initialized first, so moving this up would read them before they are parsed. Its version 2 and
// id app-1 are the resource_version and resource_id that kEvent records.
inline const nlohmann::json kApplication =
    registertables::merged(registertables::merged(nlohmann::json::parse(R"({
    "id": "app-1", "enterprise_id": "ent-1", "project_id": "proj-1", "status": "review_required",
    "version": 2, "created_at": "2025-06-01T08:00:00Z", "updated_at": "2025-06-02T08:00:00Z"})"),
                                                  kApplicationCreate),
                           kClaims);

// application_id is app-1, the id of kApplication, so the binding belongs to that application.
inline const nlohmann::json kBindingCreate = nlohmann::json::parse(R"({
    "application_id": "app-1", "binding_reference": "BIND-ERP", "connector_type": "erp",
    "provider_profile_snapshot_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "configuration_snapshot_sha256": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "authorization_evidence_sha256": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb"})");

// provider_profile_id sits in the envelope rather than in kBindingCreate, so the record carries it
// while the create body does not.
inline const nlohmann::json kBinding =
    registertables::merged(registertables::merged(nlohmann::json::parse(R"({
    "id": "bind-4", "enterprise_id": "ent-1", "project_id": "proj-1", "provider_profile_id": "pp-9",
    "status": "provider_verification_required", "version": 1, "created_at": "2025-06-03T08:00:00Z",
    "updated_at": "2025-06-03T08:00:00Z"})"),
                                                  kBindingCreate),
                           kClaims);

// Also points at app-1; the endpoint appears only as separate digests of host and path.
inline const nlohmann::json kWebhookCreate = nlohmann::json::parse(R"({
    "application_id": "app-1", "subscription_reference": "WH-CASES", "event_type_codes": ["CASE.CREATED"],
    "endpoint_host_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "endpoint_path_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "contract_snapshot_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"})");

inline const nlohmann::json kWebhook =
    registertables::merged(registertables::merged(nlohmann::json::parse(R"({
    "id": "wh-2", "enterprise_id": "ent-1", "project_id": "proj-1", "status": "endpoint_verification_required",
    "version": 1, "created_at": "2025-06-04T08:00:00Z", "updated_at": "2025-06-04T08:00:00Z"})"),
                                                  kWebhookCreate),
                           kClaims);

// Has no application key of its own; the receipt's application_id comes from its envelope in
// kReceipt.
inline const nlohmann::json kReceiptCreate = nlohmann::json::parse(R"({
    "idempotency_key_sha256": "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
    "request_payload_sha256": "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
    "object_type": "customer", "operation_type": "create"})");

// Unlike the other envelopes, this one has received_at and no created_at or updated_at.
inline const nlohmann::json kReceipt =
    registertables::merged(registertables::merged(nlohmann::json::parse(R"({
    "id": "rcpt-6", "enterprise_id": "ent-1", "project_id": "proj-1", "application_id": "app-1",
    "status": "received_review_required", "version": 1, "received_at": "2025-06-05T08:00:00Z"})"),
                                                  kReceiptCreate),
                           kClaims);

inline const nlohmann::json kEntitlementCreate = nlohmann::json::parse(R"({
    "entitlement_reference": "ENT-SG-1", "product_type": "country_pack", "billing_unit": "country_pack",
    "country_pack_codes": ["SG", "MY"], "industry_pack_codes": ["FINTECH"], "quantity_band": "small",
    "period_code": "yearly",
    "eligibility_snapshot_sha256": "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"})");

inline const nlohmann::json kEntitlement =
    registertables::merged(registertables::merged(nlohmann::json::parse(R"({
    "id": "cer-3", "enterprise_id": "ent-1", "project_id": "proj-1", "status": "review_required",
    "version": 1, "created_at": "2025-06-06T08:00:00Z", "updated_at": "2025-06-06T08:00:00Z"})"),
                                                  kEntitlementCreate),
                           kClaims);

// Its nine keys are exactly those of kAuditEventTable; it points at kApplication by resource_id
// and resource_version, and takes no claims.
inline const nlohmann::json kEvent = nlohmann::json::parse(R"({
    "resource_type": "integration_application", "resource_id": "app-1", "resource_version": 2,
    "event_type": "application_revoked",
    "actor_subject_sha256": "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
    "snapshot_sha256": "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
    "previous_hash": "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
    "event_hash": "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb",
    "created_at": "2025-06-07T08:00:00Z"})");

} // namespace brannoway::testing::integrationfixtures
