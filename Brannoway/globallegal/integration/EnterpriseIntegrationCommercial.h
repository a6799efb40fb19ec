#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway {

// The integration and commercial family: integration applications, connector bindings, webhook
// subscriptions, idempotent API receipts and commercial entitlement requests of an outbound
// project, and the audit events over them. The client only files these requests and reads
// their review state; it issues no credential, calls no connector, sends no webhook, creates no
// business object and activates no entitlement, invoice, payment or usage record. Bodies are
// only sent (every key always written, never null); records and events are only read (every
// key required but `provider_profile_id`, unknown keys ignored). Digests and timestamps are
// carried as text, unchecked. A returned record whose claims say an outside effect took place
// still decodes; its `violatesExternalOrCommercialBoundary()` is true.

/// What the service says took place outside, read from the record's own object after the
/// record's keys: fifteen required Booleans at its top level, never in an object of their own.
struct EnterpriseF22ExternalClaims
{
    bool credentialIssued = false;
    bool clientSecretGenerated = false;
    bool ssoEnabled = false;
    bool scimEnabled = false;
    bool mfaConfigurationChanged = false;
    bool connectorExternalReadVerified = false;
    bool connectorExternalWritePerformed = false;
    bool webhookVerified = false;
    bool webhookSecretIssued = false;
    bool webhookDeliveryPerformed = false;
    bool businessObjectCreated = false;
    bool commercialEntitlementActivated = false;
    bool invoiceGenerated = false;
    bool paymentCollected = false;
    bool billableUsageRecorded = false;

    /// True when any of the fifteen claims is true.
    [[nodiscard]] bool violatesBoundary() const;
    static EnterpriseF22ExternalClaims decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseF22ExternalClaims &) const = default;
    static const codec::RecordSchema<EnterpriseF22ExternalClaims> &schema();
};

/// The body of every withdrawing transition (revoke, disable, cancel): the version the user saw
/// and the digest of the reason; the reason itself never travels.
struct EnterpriseIntegrationCommercialVersionedReason
{
    std::int64_t expectedVersion = 0;
    std::string reasonSHA256;

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseIntegrationCommercialVersionedReason> &schema();
};

/// What the four request records share around their own keys: whose the record is (its
/// identifier, the owning enterprise and the project), its review status, version and times,
/// and the claims.
struct EnterpriseIntegrationCommercialRecord
{
    std::string id;
    std::string enterpriseID;
    std::string projectID;
    /// Free text; each kind names its end state.
    std::string status;
    std::int64_t version = 0;
    std::string createdAt;
    std::string updatedAt;
    EnterpriseF22ExternalClaims externalClaims;

    [[nodiscard]] bool violatesExternalOrCommercialBoundary() const
    {
        return externalClaims.violatesBoundary();
    }
};

/// How the register screen labels a record's free-text `status`; the records accept any text.
struct EnterpriseIntegrationCommercialStatusLabels
{
    /// The end states: an application's "revoked", a binding's or subscription's "disabled", an
    /// entitlement request's "cancelled".
    static constexpr std::array<std::string_view, 3> kWithdrawnStatuses{"revoked", "disabled", "cancelled"};
    static constexpr std::array<std::string_view, 4> kReviewRequiredStatuses{
        "review_required", "provider_verification_required", "endpoint_verification_required",
        "received_review_required"};
    static constexpr std::string_view kWithdrawnLabel = "已撤销或停用";
    static constexpr std::string_view kReviewRequiredLabel = "申请待复核";
    /// Any other status.
    static constexpr std::string_view kPendingLabel = "待复核";

    static std::string_view label(std::string_view status);
};

// Integration applications and connector bindings.

struct EnterpriseIntegrationApplicationCreate
{
    std::string applicationReference;
    std::string applicationType;
    std::string clientSubjectSHA256;
    std::vector<std::string> requestedScopeCodes;
    std::string dataRegionCode;
    std::string rateLimitBand;
    std::string requestSnapshotSHA256;

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseIntegrationApplicationCreate> &schema();
};

/// "revoked" is the end state.
struct EnterpriseIntegrationApplication : EnterpriseIntegrationCommercialRecord
{
    std::string applicationReference;
    std::string applicationType;
    std::string clientSubjectSHA256;
    std::vector<std::string> requestedScopeCodes;
    std::string dataRegionCode;
    std::string rateLimitBand;
    std::string requestSnapshotSHA256;

    static EnterpriseIntegrationApplication decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseIntegrationApplication &other) const;
    static const codec::RecordSchema<EnterpriseIntegrationApplication> &schema();
};

/// The connector types the register form offers, in its order; a binding carries any text.
struct EnterpriseConnectorBindingCodes
{
    static constexpr std::array<std::string_view, 15> kConnectorTypes{"crm",
                                                                      "erp",
                                                                      "procurement",
                                                                      "hris",
                                                                      "tax_finance",
                                                                      "ticketing",
                                                                      "dms",
                                                                      "e_signature",
                                                                      "data_catalog",
                                                                      "sanctions",
                                                                      "company_registry",
                                                                      "regulatory_update",
                                                                      "fx_rate",
                                                                      "calendar",
                                                                      "professional_database"};
};

struct EnterpriseConnectorBindingCreate
{
    std::string applicationID;
    std::string bindingReference;
    std::string connectorType;
    std::string providerProfileSnapshotSHA256;
    std::string configurationSnapshotSHA256;
    std::string authorizationEvidenceSHA256;

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseConnectorBindingCreate> &schema();
};

/// "disabled" is the end state.
struct EnterpriseConnectorBinding : EnterpriseIntegrationCommercialRecord
{
    std::string applicationID;
    std::string bindingReference;
    std::string connectorType;
    /// Assigned by the service; the family's one optional member.
    std::optional<std::string> providerProfileID;
    std::string providerProfileSnapshotSHA256;
    std::string configurationSnapshotSHA256;
    std::string authorizationEvidenceSHA256;

    static EnterpriseConnectorBinding decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseConnectorBinding &other) const;
    static const codec::RecordSchema<EnterpriseConnectorBinding> &schema();
};

// Webhook subscriptions and idempotent API receipts.

/// The endpoint travels only as the digests of its host and path.
struct EnterpriseWebhookSubscriptionCreate
{
    std::string applicationID;
    std::string subscriptionReference;
    std::vector<std::string> eventTypeCodes;
    std::string endpointHostSHA256;
    std::string endpointPathSHA256;
    std::string contractSnapshotSHA256;

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseWebhookSubscriptionCreate> &schema();
};

/// "disabled" is the end state.
struct EnterpriseWebhookSubscription : EnterpriseIntegrationCommercialRecord
{
    std::string applicationID;
    std::string subscriptionReference;
    std::vector<std::string> eventTypeCodes;
    std::string endpointHostSHA256;
    std::string endpointPathSHA256;
    std::string contractSnapshotSHA256;

    static EnterpriseWebhookSubscription decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseWebhookSubscription &other) const;
    static const codec::RecordSchema<EnterpriseWebhookSubscription> &schema();
};

/// Files a write received by the open API for review; the application is named by the path
/// alone, and the idempotency key whose digest this holds is the outside caller's.
struct EnterpriseIdempotentAPIReceiptCreate
{
    std::string idempotencyKeySHA256;
    std::string requestPayloadSHA256;
    std::string objectType;
    std::string operationType;

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseIdempotentAPIReceiptCreate> &schema();
};

/// A receipt has no creation or update time: `received_at` stands in their place.
struct EnterpriseIdempotentAPIReceipt
{
    std::string id;
    std::string enterpriseID;
    std::string projectID;
    std::string applicationID;
    std::string idempotencyKeySHA256;
    std::string requestPayloadSHA256;
    std::string objectType;
    std::string operationType;
    std::string status;
    std::int64_t version = 0;
    std::string receivedAt;
    EnterpriseF22ExternalClaims externalClaims;

    [[nodiscard]] bool violatesExternalOrCommercialBoundary() const
    {
        return externalClaims.violatesBoundary();
    }
    static EnterpriseIdempotentAPIReceipt decode(const nlohmann::json &json, const CodingPath &path = {});
    bool operator==(const EnterpriseIdempotentAPIReceipt &other) const;
    static const codec::RecordSchema<EnterpriseIdempotentAPIReceipt> &schema();
};

// Commercial entitlement requests and the family's events.

/// Both pack lists are always sent, empty or not.
struct EnterpriseCommercialEntitlementRequestCreate
{
    std::string entitlementReference;
    std::string productType;
    std::string billingUnit;
    std::vector<std::string> countryPackCodes;
    std::vector<std::string> industryPackCodes;
    std::string quantityBand;
    std::string periodCode;
    std::string eligibilitySnapshotSHA256;

    [[nodiscard]] nlohmann::json encode() const;
    static const codec::RecordSchema<EnterpriseCommercialEntitlementRequestCreate> &schema();
};

/// No feature of the client reads an entitlement request: it grants nothing.
/// "cancelled" is the end state.
struct EnterpriseCommercialEntitlementRequest : EnterpriseIntegrationCommercialRecord
{
    std::string entitlementReference;
    std::string productType;
    std::string billingUnit;
    std::vector<std::string> countryPackCodes;
    std::vector<std::string> industryPackCodes;
    std::string quantityBand;
    std::string periodCode;
    std::string eligibilitySnapshotSHA256;

    static EnterpriseCommercialEntitlementRequest decode(const nlohmann::json &json,
                                                         const CodingPath &path = {});
    bool operator==(const EnterpriseCommercialEntitlementRequest &other) const;
    static const codec::RecordSchema<EnterpriseCommercialEntitlementRequest> &schema();
};

/// An audit event over the family's records. It has no identity of its own (a list tells its
/// events apart by position) and no claims; the chain fields are carried, never checked, and a
/// list keeps the service's order.
struct EnterpriseIntegrationCommercialEvent
{
    std::string resourceType;
    std::string resourceID;
    std::int64_t resourceVersion = 0;
    std::string eventType;
    std::string actorSubjectSHA256;
    std::string snapshotSHA256;
    std::string previousHash;
    std::string eventHash;
    std::string createdAt;

    static EnterpriseIntegrationCommercialEvent decode(const nlohmann::json &json,
                                                       const CodingPath &path = {});
    bool operator==(const EnterpriseIntegrationCommercialEvent &other) const;
    static const codec::RecordSchema<EnterpriseIntegrationCommercialEvent> &schema();
};

} // namespace brannoway
