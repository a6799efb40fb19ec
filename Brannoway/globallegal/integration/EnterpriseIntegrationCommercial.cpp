/*
 * Builds the field tables that encode the integration and commercial create bodies and decode
 * their records, claims and audit events. The row groups in integration_rows are templates over
 * the target type, so one list of keys serves both a create body and the record it returns. Each
 * request record's table puts the owner rows first, then the request rows, then status, version,
 * times and the embedded claims. The claims schema also drives violatesBoundary, and label maps a
 * free-text status to a screen label.
 */
#include "EnterpriseIntegrationCommercial.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

#include <algorithm>

namespace brannoway {

using namespace codec;

namespace integration_rows {

// Rows that a create body sends and its record returns, written once and placed in each table.

template <typename R> FieldRows<R> applicationRequest()
{
    // Shared by the create body and the decoded application, so renaming or adding a key here
    // changes both what is sent and what must come back; all seven rows are required.
    return FieldRows<R>{
        required("application_reference", &R::applicationReference),
        required("application_type", &R::applicationType),
        required("client_subject_sha256", &R::clientSubjectSHA256),
        required("requested_scope_codes", &R::requestedScopeCodes),
        required("data_region_code", &R::dataRegionCode),
        required("rate_limit_band", &R::rateLimitBand),
        required("request_snapshot_sha256", &R::requestSnapshotSHA256),
    };
}

/// The application a binding attaches, the binding's reference and the outside system's kind.
template <typename R> FieldRows<R> bindingSubject()
{
    // Kept apart from bindingDigests because the binding record puts provider_profile_id between
    // the two groups, while the create body joins them directly.
    return FieldRows<R>{
        required("application_id", &R::applicationID),
        required("binding_reference", &R::bindingReference),
        required("connector_type", &R::connectorType),
    };
}

/// The digests of a binding's provider profile, configuration and authorisation evidence.
template <typename R> FieldRows<R> bindingDigests()
{
    return FieldRows<R>{
        required("provider_profile_snapshot_sha256", &R::providerProfileSnapshotSHA256),
        required("configuration_snapshot_sha256", &R::configurationSnapshotSHA256),
        required("authorization_evidence_sha256", &R::authorizationEvidenceSHA256),
    };
}

template <typename R> FieldRows<R> webhookRequest()
{
    // The endpoint exists only as host and path digests; there is no URL key to send or read.
    return FieldRows<R>{
        required("application_id", &R::applicationID),
        required("subscription_reference", &R::subscriptionReference),
        required("event_type_codes", &R::eventTypeCodes),
        required("endpoint_host_sha256", &R::endpointHostSHA256),
        required("endpoint_path_sha256", &R::endpointPathSHA256),
        required("contract_snapshot_sha256", &R::contractSnapshotSHA256),
    };
}

template <typename R> FieldRows<R> receiptRequest()
{
    // The receipt record adds application_id before these rows; the create body carries no such
    // key.
    return FieldRows<R>{
        required("idempotency_key_sha256", &R::idempotencyKeySHA256),
        required("request_payload_sha256", &R::requestPayloadSHA256),
        required("object_type", &R::objectType),
        required("operation_type", &R::operationType),
    };
}

template <typename R> FieldRows<R> entitlementRequest()
{
    return FieldRows<R>{
        required("entitlement_reference", &R::entitlementReference),
        required("product_type", &R::productType),
        required("billing_unit", &R::billingUnit),
        required("country_pack_codes", &R::countryPackCodes),
        required("industry_pack_codes", &R::industryPackCodes),
        required("quantity_band", &R::quantityBand),
        required("period_code", &R::periodCode),
        required("eligibility_snapshot_sha256", &R::eligibilitySnapshotSHA256),
    };
}

/// How a record closes: its review state, version and times, then the claims, read from the
/// same object after every key of the record's own.
template <typename R> FieldRows<R> reviewStateAndClaims()
{
    // Closes every request record except the receipt, which has received_at in place of the two
    // times and so lists its closing rows itself. The claims are embedded, meaning they are read
    // from the record's own object rather than from a nested one.
    return FieldRows<R>{
        required<R>("status", &R::status),
        required<R>("version", &R::version),
        required<R>("created_at", &R::createdAt),
        required<R>("updated_at", &R::updatedAt),
        embedded<R>(&R::externalClaims, EnterpriseF22ExternalClaims::schema()),
    };
}

} // namespace integration_rows

// The claims block and the versioned reason.

BRANNOWAY_RECORD_SCHEMA(EnterpriseF22ExternalClaims)
{
    // Fifteen flags, one per claim member. violatesBoundary asks this schema for any set flag, so
    // a flag added here is counted there with no further change.
    return RecordSchema<R>{
        flag("credential_issued", &R::credentialIssued),
        flag("client_secret_generated", &R::clientSecretGenerated),
        flag("sso_enabled", &R::ssoEnabled),
        flag("scim_enabled", &R::scimEnabled),
        flag("mfa_configuration_changed", &R::mfaConfigurationChanged),
        flag("connector_external_read_verified", &R::connectorExternalReadVerified),
        flag("connector_external_write_performed", &R::connectorExternalWritePerformed),
        flag("webhook_verified", &R::webhookVerified),
        flag("webhook_secret_issued", &R::webhookSecretIssued),
        flag("webhook_delivery_performed", &R::webhookDeliveryPerformed),
        flag("business_object_created", &R::businessObjectCreated),
        flag("commercial_entitlement_activated", &R::commercialEntitlementActivated),
        flag("invoice_generated", &R::invoiceGenerated),
        flag("payment_collected", &R::paymentCollected),
        flag("billable_usage_recorded", &R::billableUsageRecorded),
    };
}

bool EnterpriseF22ExternalClaims::violatesBoundary() const
{
    // Example: with all fifteen flags false this gives false; a record whose only true claim is
    // payment_collected gives true, and it still decodes.
    return schema().anyFlag(*this);
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseIntegrationCommercialVersionedReason)
{
    // Encode-only body for withdrawing transitions; both keys are always written, and the plain
    // reason never appears.
    return RecordSchema<R>{
        required("expected_version", &R::expectedVersion),
        required("reason_sha256", &R::reasonSHA256),
    };
}

// Exact, case-sensitive match against the two lists, checking withdrawn first. Examples:
// "disabled" gives kWithdrawnLabel, "endpoint_verification_required" gives kReviewRequiredLabel,
// and "approved", "Revoked" or an empty status all fall through to kPendingLabel. The lists share
// no entry, so the check order matters only if one is added to both.
std::string_view EnterpriseIntegrationCommercialStatusLabels::label(std::string_view status)
{
    // Linear std::find over either constexpr array.
    const auto holds = [status](const auto &statuses) {
        return std::find(statuses.begin(), statuses.end(), status) != statuses.end();
    };
    if (holds(kWithdrawnStatuses))
        return kWithdrawnLabel;
    if (holds(kReviewRequiredStatuses))
        return kReviewRequiredLabel;
    return kPendingLabel;
}

// Integration applications and connector bindings.

BRANNOWAY_RECORD_SCHEMA(EnterpriseIntegrationApplicationCreate)
{
    // The body holds only the request rows: no owner, status, version, times or claims.
    return RecordSchema<R>{integration_rows::applicationRequest<R>()};
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseIntegrationApplication)
{
    // Owner rows, the same request rows the body sends, then review state and claims.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        integration_rows::applicationRequest<R>(),
        integration_rows::reviewStateAndClaims<R>(),
    };
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseConnectorBindingCreate)
{
    return RecordSchema<R>{
        integration_rows::bindingSubject<R>(),
        integration_rows::bindingDigests<R>(),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseConnectorBinding)
{
    // The family's only optional row; when the key is absent, providerProfileID stays empty.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        integration_rows::bindingSubject<R>(),
        optional("provider_profile_id", &R::providerProfileID),
        integration_rows::bindingDigests<R>(),
        integration_rows::reviewStateAndClaims<R>(),
    };
}

// Webhook subscriptions and idempotent API receipts.

BRANNOWAY_RECORD_SCHEMA(EnterpriseWebhookSubscriptionCreate)
{
    return RecordSchema<R>{integration_rows::webhookRequest<R>()};
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseWebhookSubscription)
{
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        integration_rows::webhookRequest<R>(),
        integration_rows::reviewStateAndClaims<R>(),
    };
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseIdempotentAPIReceiptCreate)
{
    return RecordSchema<R>{integration_rows::receiptRequest<R>()};
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseIdempotentAPIReceipt)
{
    // Built by hand rather than from reviewStateAndClaims. application_id, which the create body
    // lacks, comes before the request rows, and received_at replaces created_at and updated_at.
    // The claims are still embedded, so receipts get the boundary test too.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        required("application_id", &R::applicationID),
        integration_rows::receiptRequest<R>(),
        required("status", &R::status),
        required("version", &R::version),
        required("received_at", &R::receivedAt),
        embedded(&R::externalClaims, EnterpriseF22ExternalClaims::schema()),
    };
}

// Commercial entitlement requests and events.

BRANNOWAY_RECORD_SCHEMA(EnterpriseCommercialEntitlementRequestCreate)
{
    return RecordSchema<R>{integration_rows::entitlementRequest<R>()};
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseCommercialEntitlementRequest)
{
    // Owner rows, entitlement rows, then review state and claims.
    return RecordSchema<R>{
        registerrows::recordOwner<R>(),
        integration_rows::entitlementRequest<R>(),
        integration_rows::reviewStateAndClaims<R>(),
    };
}

BRANNOWAY_DECODED_RECORD_DEFINITION(EnterpriseIntegrationCommercialEvent)
{
    // Events reuse the shared audit rows from registerrows, with no owner rows and no claims, so
    // they have no boundary test.
    return RecordSchema<R>{registerrows::auditEvent<R>()};
}

// What each type offers of the record surface: bodies encode, records and events decode and
// compare, the claims block decodes (it compares as plain Booleans).

BRANNOWAY_RECORD_DECODE(EnterpriseF22ExternalClaims)
BRANNOWAY_RECORD_ENCODE(EnterpriseIntegrationCommercialVersionedReason)
BRANNOWAY_RECORD_ENCODE(EnterpriseIntegrationApplicationCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseConnectorBindingCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseWebhookSubscriptionCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseIdempotentAPIReceiptCreate)
BRANNOWAY_RECORD_ENCODE(EnterpriseCommercialEntitlementRequestCreate)

} // namespace brannoway
