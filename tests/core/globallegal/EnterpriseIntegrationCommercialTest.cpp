/*
 * Tests the integration and commercial records: applications, connector bindings, webhook
 * subscriptions, idempotent API receipts, entitlement requests and their audit events. Each
 * record's expected keys are assembled with joined from shared parts (owner keys, the record's own
 * keys, review state and the fifteen claim flags) and checked over fixtures from the shared
 * fixture header. For records, the key-rule driver also receives the record's boundary check as a
 * predicate. Later tests pin down how claims decode and decide the boundary, that create bodies
 * write every key, how optional and replaced keys behave, how event lists decode, and how status
 * strings map to display labels.
 */
#include "Brannoway/globallegal/integration/EnterpriseIntegrationCommercial.h"

#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/support/RecordCodec.h"
#include "tests/core/globallegal/IntegrationCommercialFixtures.h"
#include "tests/core/globallegal/RegisterTestTables.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The helpers' own namespace keeps their names apart from other tests compiled in one unity batch.
namespace brannoway::integration_commercial_test {
namespace {

using IntegrationKind = DecodingError::Kind;
using testing::KeyExpectation;
using testing::KeyRule;
using testing::withKey;
using testing::withoutKey;
using testing::registertables::joined;
using testing::registertables::kAuditEventTable;
using testing::registertables::merged;
using namespace testing::integrationfixtures;

// Short aliases keep each table row on one short line.
constexpr KeyRule Req = KeyRule::Required;
constexpr KeyRule Opt = KeyRule::Optional;
constexpr KeyRule Flag = KeyRule::Flag;

// Each table as the family's documentation gives it; the answers and bodies it is checked over are
// the shared fixtures.

const std::vector<KeyExpectation> kClaimsTable = {
    {"credential_issued", Flag},
    {"client_secret_generated", Flag},
    {"sso_enabled", Flag},
    {"scim_enabled", Flag},
    {"mfa_configuration_changed", Flag},
    {"connector_external_read_verified", Flag},
    {"connector_external_write_performed", Flag},
    {"webhook_verified", Flag},
    {"webhook_secret_issued", Flag},
    {"webhook_delivery_performed", Flag},
    {"business_object_created", Flag},
    {"commercial_entitlement_activated", Flag},
    {"invoice_generated", Flag},
    {"payment_collected", Flag},
    {"billable_usage_recorded", Flag},
};

// Every stored record in this family leads with these three ownership keys, all required.
const std::vector<KeyExpectation> kOwnerTable = {{"id", Req}, {"enterprise_id", Req}, {"project_id", Req}};
// Review state shared by applications, bindings, webhooks and entitlements; receipts list their
// own status, version and received_at instead and have no created_at or updated_at.
const std::vector<KeyExpectation> kReviewStateTable = {
    {"status", Req}, {"version", Req}, {"created_at", Req}, {"updated_at", Req}};

// The keys a client sends when asking for an application; the same names reappear in the create
// body tested below.
const std::vector<KeyExpectation> kApplicationRequestTable = {
    {"application_reference", Req},   {"application_type", Req}, {"client_subject_sha256", Req},
    {"requested_scope_codes", Req},   {"data_region_code", Req}, {"rate_limit_band", Req},
    {"request_snapshot_sha256", Req},
};

// An application is its owner keys, its request keys, its review state and the claims, joined in
// that order.
const std::vector<KeyExpectation> kApplicationTable =
    joined({kOwnerTable, kApplicationRequestTable, kReviewStateTable, kClaimsTable});

// In a binding, provider_profile_id is the only optional key; every other key must be present.
const std::vector<KeyExpectation> kBindingTable = joined({
    kOwnerTable,
    {{"application_id", Req},
     {"binding_reference", Req},
     {"connector_type", Req},
     {"provider_profile_id", Opt},
     {"provider_profile_snapshot_sha256", Req},
     {"configuration_snapshot_sha256", Req},
     {"authorization_evidence_sha256", Req}},
    kReviewStateTable,
    kClaimsTable,
});

// Webhook endpoints are identified only by digests of host and path, each required.
const std::vector<KeyExpectation> kWebhookTable = joined({
    kOwnerTable,
    {{"application_id", Req},
     {"subscription_reference", Req},
     {"event_type_codes", Req},
     {"endpoint_host_sha256", Req},
     {"endpoint_path_sha256", Req},
     {"contract_snapshot_sha256", Req}},
    kReviewStateTable,
    kClaimsTable,
});

// Receipts take status, version and received_at in place of kReviewStateTable, so missing
// created_at or updated_at is not checked for them.
const std::vector<KeyExpectation> kReceiptTable = joined({
    kOwnerTable,
    {{"application_id", Req},
     {"idempotency_key_sha256", Req},
     {"request_payload_sha256", Req},
     {"object_type", Req},
     {"operation_type", Req},
     {"status", Req},
     {"version", Req},
     {"received_at", Req}},
    kClaimsTable,
});

// Both pack code lists are required keys, though later tests show lists may be empty.
const std::vector<KeyExpectation> kEntitlementTable = joined({
    kOwnerTable,
    {{"entitlement_reference", Req},
     {"product_type", Req},
     {"billing_unit", Req},
     {"country_pack_codes", Req},
     {"industry_pack_codes", Req},
     {"quantity_band", Req},
     {"period_code", Req},
     {"eligibility_snapshot_sha256", Req}},
    kReviewStateTable,
    kClaimsTable,
});

/// The key rules of a record over its full fixture, with the claims as its boundary rule.
template <typename T>
void checkRecord(const char *name, const nlohmann::json &fixture, const std::vector<KeyExpectation> &table)
{
    // The trace labels any failure with the record's name, since this one helper runs for every
    // record type.
    SCOPED_TRACE(name);
    // The lambda hands the driver the record's combined boundary check as the rule that tells a
    // crossing value from one inside.
    testing::checkKeyRules<T>(fixture, table,
                              [](const T &value) { return value.violatesExternalOrCommercialBoundary(); });
}

TEST(EnterpriseIntegrationCommercial, RecordsReadTheirOwnKeysThenTheClaimsFromTheSameObject)
{
    {
        SCOPED_TRACE("claims alone");
        // The claims type alone is checked over the bare claims fixture with its own
        // violatesBoundary member.
        testing::checkKeyRules<EnterpriseF22ExternalClaims>(
            kClaims, kClaimsTable,
            [](const EnterpriseF22ExternalClaims &value) { return value.violatesBoundary(); });
    }
    checkRecord<EnterpriseIntegrationApplication>("application", kApplication, kApplicationTable);
    checkRecord<EnterpriseConnectorBinding>("binding", kBinding, kBindingTable);
    checkRecord<EnterpriseWebhookSubscription>("webhook", kWebhook, kWebhookTable);
    checkRecord<EnterpriseIdempotentAPIReceipt>("receipt", kReceipt, kReceiptTable);
    checkRecord<EnterpriseCommercialEntitlementRequest>("entitlement", kEntitlement, kEntitlementTable);
    {
        SCOPED_TRACE("event");
        // Events use the shared audit-event table and pass no boundary rule.
        testing::checkKeyRules<EnterpriseIntegrationCommercialEvent>(kEvent, kAuditEventTable);
    }

    // An answer missing keys of both reports the record's own first.
    testing::expectDecodingFailure<EnterpriseIntegrationApplication>(
        withoutKey(withoutKey(kApplication, "credential_issued"), "updated_at"), IntegrationKind::KeyNotFound,
        "updated_at");
}

TEST(EnterpriseIntegrationCommercial, ClaimsStandAtTheTopLevelAsBooleans)
{
    // Nested under a key of their own, the top-level claim keys are missing.
    nlohmann::json nested = kApplication;
    // Erasing every claim key leaves the application with no claims at its top level.
    for (const KeyExpectation &row : kClaimsTable)
        nested.erase(row.key);
    // Putting the claims under external_claims does not satisfy the decoder: it reports the first
    // claim in the table, credential_issued, as missing.
    nested["external_claims"] = kClaims;
    testing::expectDecodingFailure<EnterpriseIntegrationApplication>(nested, IntegrationKind::KeyNotFound,
                                                                     "credential_issued");
    // A claim given as the number 1 is a type mismatch, not read as true.
    testing::expectDecodingFailure<EnterpriseWebhookSubscription>(
        withKey(kWebhook, "webhook_verified", 1), IntegrationKind::TypeMismatch, "webhook_verified");

    // Status plays no part: a revoked application claiming nothing stays inside the boundary.
    const auto revoked = EnterpriseIntegrationApplication::decode(withKey(kApplication, "status", "revoked"));
    // The revoked application still has every claim false, so it stays inside the boundary.
    EXPECT_FALSE(revoked.violatesExternalOrCommercialBoundary());
    // Status is still decoded and compared: the revoked record differs from the fixture's.
    EXPECT_FALSE(revoked == EnterpriseIntegrationApplication::decode(kApplication));
    const auto created =
        EnterpriseIntegrationApplication::decode(withKey(kApplication, "business_object_created", true));
    // One true claim is read into externalClaims, and that alone puts the application outside the
    // boundary.
    EXPECT_TRUE(created.externalClaims.businessObjectCreated);
    EXPECT_TRUE(created.violatesExternalOrCommercialBoundary());
    // An entitlement request behaves the same with commercial_entitlement_activated set.
    EXPECT_TRUE(EnterpriseCommercialEntitlementRequest::decode(
                    withKey(kEntitlement, "commercial_entitlement_activated", true))
                    .violatesExternalOrCommercialBoundary());

    // One record that breaks the claims fails its list.
    testing::expectDecodeOutcome(
        [](const nlohmann::json &json) {
            (void)EnterpriseResponseDecoder<std::vector<EnterpriseConnectorBinding>>::decode(json);
        },
        nlohmann::json::array({kBinding, withKey(kBinding, "sso_enabled", nullptr)}),
        {testing::DecodeOutcome::Kind::ValueNotFound, "[1].sso_enabled"});
}

TEST(EnterpriseIntegrationCommercial, BodiesWriteEveryKeyAlways)
{
    {
        SCOPED_TRACE("application create");
        // Every field is set, given in the body's declaration order, which is also the key order
        // of kApplicationRequestTable.
        const EnterpriseIntegrationApplicationCreate full{
            "APP-CRM-1",
            "open_api",
            "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
            {"CASES.READ", "CONTRACTS.READ"},
            "CN",
            "standard",
            "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"};
        // checkGoldenBody gets the full body with its golden fixture, then a second body with the
        // JSON it must encode to. A default application body still writes all seven keys, strings
        // as "" and lists as [].
        testing::checkGoldenBody(
            full, kApplicationCreate, EnterpriseIntegrationApplicationCreate{},
            nlohmann::json::parse(R"({"application_reference": "", "application_type": "",
                                     "client_subject_sha256": "", "requested_scope_codes": [],
                                     "data_region_code": "", "rate_limit_band": "",
                                     "request_snapshot_sha256": ""})"));
    }
    {
        SCOPED_TRACE("binding create");
        const EnterpriseConnectorBindingCreate full{
            "app-1",
            "BIND-ERP",
            "erp",
            "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9",
            "486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7",
            "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb"};
        // The binding body has no provider_profile_id key at all, even as an empty string.
        testing::checkGoldenBody(full, kBindingCreate, EnterpriseConnectorBindingCreate{},
                                 nlohmann::json::parse(R"({"application_id": "", "binding_reference": "",
                                     "connector_type": "", "provider_profile_snapshot_sha256": "",
                                     "configuration_snapshot_sha256": "", "authorization_evidence_sha256": ""})"));
    }
    {
        SCOPED_TRACE("webhook create");
        const EnterpriseWebhookSubscriptionCreate full{
            "app-1",
            "WH-CASES",
            {"CASE.CREATED"},
            "3e23e8160039594a33894f6564e1b1348bbd7a0088d42c4acb73eeaed59c009d",
            "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6",
            "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"};
        // An empty event list is written as [] rather than left out.
        testing::checkGoldenBody(full, kWebhookCreate, EnterpriseWebhookSubscriptionCreate{},
                                 nlohmann::json::parse(R"({"application_id": "", "subscription_reference": "",
                                     "event_type_codes": [], "endpoint_host_sha256": "",
                                     "endpoint_path_sha256": "", "contract_snapshot_sha256": ""})"));
    }
    {
        SCOPED_TRACE("receipt create");
        const EnterpriseIdempotentAPIReceiptCreate full{
            "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
            "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9", "customer", "create"};
        testing::checkGoldenBody(full, kReceiptCreate, EnterpriseIdempotentAPIReceiptCreate{},
                                 nlohmann::json::parse(R"({"idempotency_key_sha256": "",
                                     "request_payload_sha256": "", "object_type": "", "operation_type": ""})"));
        // A receipt body has exactly four keys; owner keys, status, version and claims are not
        // part of what a client sends.
        EXPECT_EQ(full.encode().size(), 4U);
    }
    {
        SCOPED_TRACE("entitlement create");
        const EnterpriseCommercialEntitlementRequestCreate full{
            "ENT-SG-1",     "country_pack",
            "country_pack", {"SG", "MY"},
            {"FINTECH"},    "small",
            "yearly",       "2c26b46b68ffc68ff99b453c1d30413413422d706483bfa0f98a5e886266e7ae"};
        // This second body is filled with short values rather than defaulted, and its empty pack
        // lists must still be written as [].
        const EnterpriseCommercialEntitlementRequestCreate base{"ENT-1", "global_base", "seat",    {},
                                                                {},      "one",         "monthly", "ab"};
        testing::checkGoldenBody(full, kEntitlementCreate, base,
                                 nlohmann::json::parse(R"({"entitlement_reference": "ENT-1",
                                     "product_type": "global_base", "billing_unit": "seat",
                                     "country_pack_codes": [], "industry_pack_codes": [], "quantity_band": "one",
                                     "period_code": "monthly", "eligibility_snapshot_sha256": "ab"})"));
    }
    // The body for a versioned change carries the expected version and a digest of the reason.
    const nlohmann::json reason =
        EnterpriseIntegrationCommercialVersionedReason{
            3, "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"}
            .encode();
    EXPECT_EQ(reason, nlohmann::json::parse(R"({"expected_version": 3,
        "reason_sha256": "18ac3e7343f016890c510e93f935261169d9e3f565436429830faf0934f4f8e4"})"));
    // expected_version must be written as a JSON integer, not a string or float.
    EXPECT_TRUE(reason.at("expected_version").is_number_integer());
}

TEST(EnterpriseIntegrationCommercial, RecordsKeepWhatTheirPartsMakeOptionalOrRename)
{
    // A binding with no provider profile decodes with the identifier empty.
    const auto unassigned = EnterpriseConnectorBinding::decode(withoutKey(kBinding, "provider_profile_id"));
    EXPECT_EQ(unassigned.providerProfileID, std::nullopt);
    // An explicit null for provider_profile_id decodes to the same value as an absent key.
    EXPECT_TRUE(unassigned ==
                EnterpriseConnectorBinding::decode(withKey(kBinding, "provider_profile_id", nullptr)));

    // A receipt is timed by `received_at` alone; the usual times do not stand in for it.
    const nlohmann::json timedAsOthers =
        withoutKey(withKey(withKey(kReceipt, "created_at", "2025-06-05T08:00:00Z"), "updated_at",
                           "2025-06-05T08:00:00Z"),
                   "received_at");
    // Even with created_at and updated_at present, a receipt without received_at fails to decode
    // and names that key.
    testing::expectDecodingFailure<EnterpriseIdempotentAPIReceipt>(
        timedAsOthers, IntegrationKind::KeyNotFound, "received_at");

    // An empty event list decodes to an empty vector without error.
    EXPECT_TRUE(
        EnterpriseWebhookSubscription::decode(withKey(kWebhook, "event_type_codes", nlohmann::json::array()))
            .eventTypeCodes.empty());
    // A number inside the scope list fails, and the error path names the element by index:
    // requested_scope_codes[1].
    testing::expectDecodingFailure<EnterpriseIntegrationApplication>(
        withKey(kApplication, "requested_scope_codes", nlohmann::json::array({"CASES.READ", 3})),
        IntegrationKind::TypeMismatch, "requested_scope_codes[1]");
}

TEST(EnterpriseIntegrationCommercial, EventsDecodeInOrderWithTheChainUnchecked)
{
    using EventList = EnterpriseResponseDecoder<std::vector<EnterpriseIntegrationCommercialEvent>>;
    // The second event's previous_hash does not match the first event's hash; decoding keeps both,
    // since the list decoder does not check the chain.
    const nlohmann::json second =
        withKey(withKey(kEvent, "event_hash", "e2"), "previous_hash", "not-the-first");
    const auto events = EventList::decode(nlohmann::json::array({kEvent, second}));
    // ASSERT stops the test before indexing if the count is wrong.
    ASSERT_EQ(events.size(), 2U);
    // Events come back in input order: the first element carries the fixture's own hash.
    EXPECT_EQ(events[0].eventHash, "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb");
    EXPECT_EQ(events[1].previousHash, "not-the-first");
    // Two events alike in every member are equal: position alone tells them apart.
    EXPECT_TRUE(EventList::decode(nlohmann::json::array({kEvent, kEvent}))[1] == events[0]);

    // A string resource_version in the second element fails, and the path is prefixed with the
    // array index, [1].
    testing::expectDecodeOutcome([](const nlohmann::json &json) { (void)EventList::decode(json); },
                                 nlohmann::json::array({kEvent, withKey(second, "resource_version", "3")}),
                                 {testing::DecodeOutcome::Kind::TypeMismatch, "[1].resource_version"});
}

// Three statuses share one label and four share a second. Anything else falls to a default label,
// including the empty string and "Revoked", so matching is case-sensitive.
TEST(EnterpriseIntegrationCommercial, StatusLabelsFollowOneRule)
{
    using Labels = EnterpriseIntegrationCommercialStatusLabels;
    struct Case
    {
        const char *status;
        const char *label;
    };
    const Case cases[] = {
        {"revoked", "已撤销或停用"},
        {"disabled", "已撤销或停用"},
        {"cancelled", "已撤销或停用"},
        {"review_required", "申请待复核"},
        {"provider_verification_required", "申请待复核"},
        {"endpoint_verification_required", "申请待复核"},
        {"received_review_required", "申请待复核"},
        {"active", "待复核"},
        {"", "待复核"},
        {"Revoked", "待复核"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // Each case is traced by its status so a failure names the input that gave the wrong
        // label.
        EXPECT_EQ(Labels::label(c.status), c.label);
    }
}

} // namespace
} // namespace brannoway::integration_commercial_test
