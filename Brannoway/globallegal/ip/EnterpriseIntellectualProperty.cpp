#include "EnterpriseIntellectualProperty.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

const std::array<std::string_view, 60> EnterpriseIPResponseKeys::kAll = {
    "id",
    "title",
    "status",
    "version",
    "reason",
    "project_id",
    "jurisdiction_code",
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
    "official_search_performed",
    "application_submitted",
    "registration_or_renewal_confirmed",
    "customs_recordal_completed",
    "license_or_assignment_effective",
    "takedown_or_remedy_confirmed",
    "legal_clearance_granted",
    "decision_boundary",
    "created_at",
    "updated_at",
    "asset_reference",
    "asset_type",
    "asset_subject_sha256",
    "owner_entity_id",
    "asset_status_category",
    "classification_categories",
    "registry_reference",
    "action_reference",
    "ip_asset_id",
    "action_type",
    "action_status_category",
    "target_date",
    "external_provider_reference",
    "review_reference",
    "licensor_entity_id",
    "licensee_entity_id",
    "contract_id",
    "arrangement_type",
    "technology_subject_sha256",
    "license_scope_category",
    "open_source_license_identifiers",
    "export_technology_candidate",
    "matter_reference",
    "issue_type",
    "channel_category",
    "target_reference_sha256",
    "action_category",
    "incident_date",
    "resource_type",
    "resource_id",
    "change_types",
    "snapshot_sha256",
    "change_reason",
};

// The facts of each register, in the order its bodies send them and its record reads them after
// the title.
namespace ip_rows {

/// How a list of codes is read: a body requires it, a record takes missing or null as [].
enum class IPListRead
{
    Required,
    OrEmpty
};

template <typename R>
FieldRow<R> ipList(IPListRead read, std::string_view key, std::vector<std::string> R::*member)
{
    return read == IPListRead::Required ? required(key, member) : listOrEmpty(key, member);
}

template <typename R> FieldRows<R> assetFacts(IPListRead lists)
{
    return FieldRows<R>{
        required("asset_type", &R::assetType),
        required("asset_subject_sha256", &R::assetSubjectSHA256),
        optional("owner_entity_id", &R::ownerEntityID),
        required("asset_status_category", &R::assetStatusCategory),
        ipList(lists, "classification_categories", &R::classificationCategories),
        optional("registry_reference", &R::registryReference),
    };
}

template <typename R> FieldRows<R> protectionFacts()
{
    return FieldRows<R>{
        required("ip_asset_id", &R::ipAssetID),
        required("action_type", &R::actionType),
        required("action_status_category", &R::actionStatusCategory),
        optional("target_date", &R::targetDate),
        optional("external_provider_reference", &R::externalProviderReference),
    };
}

template <typename R> FieldRows<R> licenseFacts(IPListRead lists)
{
    return FieldRows<R>{
        required("licensor_entity_id", &R::licensorEntityID),
        required("licensee_entity_id", &R::licenseeEntityID),
        optional("contract_id", &R::contractID),
        required("arrangement_type", &R::arrangementType),
        required("technology_subject_sha256", &R::technologySubjectSHA256),
        required("license_scope_category", &R::licenseScopeCategory),
        ipList(lists, "open_source_license_identifiers", &R::openSourceLicenseIdentifiers),
        required("export_technology_candidate", &R::exportTechnologyCandidate),
    };
}

template <typename R> FieldRows<R> enforcementFacts()
{
    return FieldRows<R>{
        required("ip_asset_id", &R::ipAssetID),
        required("issue_type", &R::issueType),
        required("channel_category", &R::channelCategory),
        required("target_reference_sha256", &R::targetReferenceSHA256),
        required("action_category", &R::actionCategory),
        optional("incident_date", &R::incidentDate),
    };
}

/// A create body: the title, its reference, its facts, the jurisdiction and rule basis.
template <typename R>
FieldRows<R> createRows(std::string_view referenceKey, std::string R::*reference, FieldRows<R> facts)
{
    return FieldRows<R>{
        required("title", &R::title),
        required(referenceKey, reference),
        std::move(facts),
        registerrows::jurisdictionAndRuleBasis<R>(),
    };
}

/// A record: the boundary's keys, then its reference, title and facts.
template <typename R>
FieldRows<R> recordRows(std::string_view referenceKey, std::string R::*reference, FieldRows<R> facts)
{
    return FieldRows<R>{
        embedded<R>(&R::boundary, EnterpriseIPBoundary::schema()),
        required(referenceKey, reference),
        required("title", &R::title),
        std::move(facts),
    };
}

} // namespace ip_rows

const RecordSchema<EnterpriseIPBoundary> &EnterpriseIPBoundary::schema()
{
    using R = EnterpriseIPBoundary;
    static const RecordSchema<R> kSchema{
        required("id", &R::id),
        required("project_id", &R::projectID),
        required("jurisdiction_code", &R::jurisdictionCode),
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
        flag("official_search_performed", &R::officialSearchPerformed),
        flag("application_submitted", &R::applicationSubmitted),
        flag("registration_or_renewal_confirmed", &R::registrationOrRenewalConfirmed),
        flag("customs_recordal_completed", &R::customsRecordalCompleted),
        flag("license_or_assignment_effective", &R::licenseOrAssignmentEffective),
        flag("takedown_or_remedy_confirmed", &R::takedownOrRemedyConfirmed),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        required("decision_boundary", &R::decisionBoundary),
        required("version", &R::version),
        required("created_at", &R::createdAt),
        required("updated_at", &R::updatedAt),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseIPBoundary)

bool EnterpriseIPBoundary::violatesDecisionBoundary() const
{
    return schema().anyFlag(*this);
}

// IP assets.

const RecordSchema<EnterpriseIPAssetCreate> &EnterpriseIPAssetCreate::schema()
{
    using R = EnterpriseIPAssetCreate;
    static const RecordSchema<R> kSchema{ip_rows::createRows(
        "asset_reference", &R::assetReference, ip_rows::assetFacts<R>(ip_rows::IPListRead::Required))};
    return kSchema;
}

const RecordSchema<EnterpriseIPAssetReassessment> &EnterpriseIPAssetReassessment::schema()
{
    using R = EnterpriseIPAssetReassessment;
    static const RecordSchema<R> kSchema{
        registerrows::reassessmentBody(ip_rows::assetFacts<R>(ip_rows::IPListRead::Required))};
    return kSchema;
}

const RecordSchema<EnterpriseIPAsset> &EnterpriseIPAsset::schema()
{
    using R = EnterpriseIPAsset;
    static const RecordSchema<R> kSchema{ip_rows::recordRows(
        "asset_reference", &R::assetReference, ip_rows::assetFacts<R>(ip_rows::IPListRead::OrEmpty))};
    return kSchema;
}

// IP protection actions.

const RecordSchema<EnterpriseIPProtectionActionCreate> &EnterpriseIPProtectionActionCreate::schema()
{
    using R = EnterpriseIPProtectionActionCreate;
    static const RecordSchema<R> kSchema{
        ip_rows::createRows("action_reference", &R::actionReference, ip_rows::protectionFacts<R>())};
    return kSchema;
}

const RecordSchema<EnterpriseIPProtectionActionReassessment> &
EnterpriseIPProtectionActionReassessment::schema()
{
    using R = EnterpriseIPProtectionActionReassessment;
    static const RecordSchema<R> kSchema{registerrows::reassessmentBody(ip_rows::protectionFacts<R>())};
    return kSchema;
}

const RecordSchema<EnterpriseIPProtectionAction> &EnterpriseIPProtectionAction::schema()
{
    using R = EnterpriseIPProtectionAction;
    static const RecordSchema<R> kSchema{
        ip_rows::recordRows("action_reference", &R::actionReference, ip_rows::protectionFacts<R>())};
    return kSchema;
}

// Technology licence reviews.

const RecordSchema<EnterpriseTechnologyLicenseReviewCreate> &EnterpriseTechnologyLicenseReviewCreate::schema()
{
    using R = EnterpriseTechnologyLicenseReviewCreate;
    static const RecordSchema<R> kSchema{ip_rows::createRows(
        "review_reference", &R::reviewReference, ip_rows::licenseFacts<R>(ip_rows::IPListRead::Required))};
    return kSchema;
}

const RecordSchema<EnterpriseTechnologyLicenseReviewReassessment> &
EnterpriseTechnologyLicenseReviewReassessment::schema()
{
    using R = EnterpriseTechnologyLicenseReviewReassessment;
    static const RecordSchema<R> kSchema{
        registerrows::reassessmentBody(ip_rows::licenseFacts<R>(ip_rows::IPListRead::Required))};
    return kSchema;
}

const RecordSchema<EnterpriseTechnologyLicenseReview> &EnterpriseTechnologyLicenseReview::schema()
{
    using R = EnterpriseTechnologyLicenseReview;
    static const RecordSchema<R> kSchema{ip_rows::recordRows(
        "review_reference", &R::reviewReference, ip_rows::licenseFacts<R>(ip_rows::IPListRead::OrEmpty))};
    return kSchema;
}

// IP enforcement matters.

const RecordSchema<EnterpriseIPEnforcementMatterCreate> &EnterpriseIPEnforcementMatterCreate::schema()
{
    using R = EnterpriseIPEnforcementMatterCreate;
    static const RecordSchema<R> kSchema{
        ip_rows::createRows("matter_reference", &R::matterReference, ip_rows::enforcementFacts<R>())};
    return kSchema;
}

const RecordSchema<EnterpriseIPEnforcementMatterReassessment> &
EnterpriseIPEnforcementMatterReassessment::schema()
{
    using R = EnterpriseIPEnforcementMatterReassessment;
    static const RecordSchema<R> kSchema{registerrows::reassessmentBody(ip_rows::enforcementFacts<R>())};
    return kSchema;
}

const RecordSchema<EnterpriseIPEnforcementMatter> &EnterpriseIPEnforcementMatter::schema()
{
    using R = EnterpriseIPEnforcementMatter;
    static const RecordSchema<R> kSchema{
        ip_rows::recordRows("matter_reference", &R::matterReference, ip_rows::enforcementFacts<R>())};
    return kSchema;
}

// The record surface of every type above, each on its own table.

BRANNOWAY_RECORD_CODEC(EnterpriseIPAssetCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseIPAssetReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseIPAsset)
BRANNOWAY_RECORD_CODEC(EnterpriseIPProtectionActionCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseIPProtectionActionReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseIPProtectionAction)
BRANNOWAY_RECORD_CODEC(EnterpriseTechnologyLicenseReviewCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseTechnologyLicenseReviewReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseTechnologyLicenseReview)
BRANNOWAY_RECORD_CODEC(EnterpriseIPEnforcementMatterCreate)
BRANNOWAY_RECORD_CODEC(EnterpriseIPEnforcementMatterReassessment)
BRANNOWAY_RECORD_CODEC(EnterpriseIPEnforcementMatter)

} // namespace brannoway
