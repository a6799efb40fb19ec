/*
 * Builds the JSON field schemas of the IP family: the shared boundary envelope, each kind's terms,
 * its create body and its record, and instantiates each kind's reassessment body. A create body is
 * title, reference, terms and the body basis. A record is the embedded boundary, then reference,
 * title and terms. The asset and licence rows come from templates taking the record type, so the
 * same rows decode a body strictly and a record leniently; only the reading of code lists differs.
 * The boundary schema also answers violatesDecisionBoundary through its flag rows.
 */
#include "EnterpriseIntellectualProperty.h"

#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

// Grouped as boundary keys, then each kind's keys, then the revision row's resource and change
// keys; a sixty-first entry fails to compile, while fewer entries would leave empty string_views
// at the end.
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

// The terms of the asset and the licence review, in the order their bodies send them and their
// records read them after the title; their rows name the record type, so that a body and a record
// extending the terms place them alike, each with its own reading of the lists.
namespace ip_rows {

/// How a list of codes is read: a body requires it, a record takes missing or null as [].
enum class IPListRead
{
    Required,
    OrEmpty
};

// Owner is deduced from the member pointer, so a list declared in a terms base class still binds
// when R is the derived create or record type; the choice between the two codec rows is made while
// the schema is built.
template <typename R, typename Owner>
FieldRow<R> ipList(IPListRead read, std::string_view key, std::vector<std::string> Owner::*member)
{
    return read == IPListRead::Required ? required<R>(key, member) : listOrEmpty<R>(key, member);
}

// Only the classification list varies with lists. The terms schema passes Required and the record
// passes OrEmpty, so a record omitting classification_categories decodes with an empty vector,
// while a create body with the same omission fails.
template <typename R> FieldRows<R> assetFacts(IPListRead lists)
{
    return FieldRows<R>{
        required<R>("asset_type", &R::assetType),
        required<R>("asset_subject_sha256", &R::assetSubjectSHA256),
        optional<R>("owner_entity_id", &R::ownerEntityID),
        required<R>("asset_status_category", &R::assetStatusCategory),
        ipList<R>(lists, "classification_categories", &R::classificationCategories),
        optional<R>("registry_reference", &R::registryReference),
    };
}

// Eight rows: contract_id is the only optional one, export_technology_candidate is a required
// boolean, and open_source_license_identifiers follows lists.
template <typename R> FieldRows<R> licenseFacts(IPListRead lists)
{
    return FieldRows<R>{
        required<R>("licensor_entity_id", &R::licensorEntityID),
        required<R>("licensee_entity_id", &R::licenseeEntityID),
        optional<R>("contract_id", &R::contractID),
        required<R>("arrangement_type", &R::arrangementType),
        required<R>("technology_subject_sha256", &R::technologySubjectSHA256),
        required<R>("license_scope_category", &R::licenseScopeCategory),
        ipList<R>(lists, "open_source_license_identifiers", &R::openSourceLicenseIdentifiers),
        required<R>("export_technology_candidate", &R::exportTechnologyCandidate),
    };
}

/// A create body: the title, its reference, its kind's terms, the jurisdiction and rule basis.
template <typename Terms, typename R>
FieldRows<R> createRows(std::string_view referenceKey, std::string R::*reference)
{
    // Title and reference are read before the terms and the basis; Terms::schema() for assets and
    // licences is built with Required lists, so a create body never takes a missing list as empty.
    return FieldRows<R>{
        required("title", &R::title),
        required(referenceKey, reference),
        inherited<R>(Terms::schema()),
        inherited<R>(EnterpriseIPBodyBasis::schema()),
    };
}

/// A record: the boundary's keys, then its reference, title and facts.
template <typename R>
FieldRows<R> recordRows(std::string_view referenceKey, std::string R::*reference, FieldRows<R> facts)
{
    // facts is taken by value and moved in as the last group, so each record builds its own rows
    // for its own type.
    return FieldRows<R>{
        embedded<R>(&R::boundary, EnterpriseIPBoundary::schema()),
        required(referenceKey, reference),
        required("title", &R::title),
        std::move(facts),
    };
}

} // namespace ip_rows

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPBoundary)
{
    // The rule-pack and state lists are read as empty when missing. The seven act flags use flag
    // rather than required, and violatesDecisionBoundary reads them through this schema's anyFlag.
    return RecordSchema<R>{
        required<R>("id", &R::id),
        required<R>("project_id", &R::projectID),
        required<R>("jurisdiction_code", &R::jurisdictionCode),
        registerrows::rulePackAndStateListsOrEmpty<R>(),
        flag("official_search_performed", &R::officialSearchPerformed),
        flag("application_submitted", &R::applicationSubmitted),
        flag("registration_or_renewal_confirmed", &R::registrationOrRenewalConfirmed),
        flag("customs_recordal_completed", &R::customsRecordalCompleted),
        flag("license_or_assignment_effective", &R::licenseOrAssignmentEffective),
        flag("takedown_or_remedy_confirmed", &R::takedownOrRemedyConfirmed),
        flag("legal_clearance_granted", &R::legalClearanceGranted),
        registerrows::decisionVersionAndTimes<R>(),
    };
}

bool EnterpriseIPBoundary::violatesDecisionBoundary() const
{
    // Delegates to the boundary schema's anyFlag over this object rather than testing the seven
    // members one by one.
    return schema().anyFlag(*this);
}

// What every body sends after its kind's terms.

// IP assets.

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPAssetTerms)
{
    // Strict list reading; the create body inherits this schema through createRows and so requires
    // classification_categories.
    return RecordSchema<R>{ip_rows::assetFacts<R>(ip_rows::IPListRead::Required)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPAssetCreate)
{
    // Asset create body: title, asset_reference, the asset terms, then the body basis.
    return RecordSchema<R>{
        ip_rows::createRows<EnterpriseIPAssetTerms>("asset_reference", &R::assetReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPAsset)
{
    // The record rebuilds the asset rows for its own type with OrEmpty instead of inheriting the
    // terms schema, which requires the list.
    return RecordSchema<R>{ip_rows::recordRows("asset_reference", &R::assetReference,
                                               ip_rows::assetFacts<R>(ip_rows::IPListRead::OrEmpty))};
}

// IP protection actions.

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPProtectionActionTerms)
{
    // Protection-action terms have no lists, so one schema serves both body and record;
    // ip_asset_id, action_type and action_status_category are required.
    return RecordSchema<R>{
        required("ip_asset_id", &R::ipAssetID),
        required("action_type", &R::actionType),
        required("action_status_category", &R::actionStatusCategory),
        optional("target_date", &R::targetDate),
        optional("external_provider_reference", &R::externalProviderReference),
    };
}

// Same shape as the asset body; only the reference key and the terms differ.
BRANNOWAY_RECORD_DEFINITION(EnterpriseIPProtectionActionCreate)
{
    return RecordSchema<R>{
        ip_rows::createRows<EnterpriseIPProtectionActionTerms>("action_reference", &R::actionReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPProtectionAction)
{
    // With no list to relax, the record inherits the terms schema after the boundary, reference
    // and title.
    return RecordSchema<R>{
        ip_rows::recordRows("action_reference", &R::actionReference,
                            FieldRows<R>{inherited<R>(EnterpriseIPProtectionActionTerms::schema())})};
}

// Technology licence reviews.

BRANNOWAY_RECORD_DEFINITION(EnterpriseTechnologyLicenseReviewTerms)
{
    // A licence body without open_source_license_identifiers fails even when it has none to send;
    // it must send [].
    return RecordSchema<R>{ip_rows::licenseFacts<R>(ip_rows::IPListRead::Required)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTechnologyLicenseReviewCreate)
{
    return RecordSchema<R>{
        ip_rows::createRows<EnterpriseTechnologyLicenseReviewTerms>("review_reference", &R::reviewReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseTechnologyLicenseReview)
{
    // The record side reads open_source_license_identifiers as [] when it is missing or null.
    return RecordSchema<R>{ip_rows::recordRows("review_reference", &R::reviewReference,
                                               ip_rows::licenseFacts<R>(ip_rows::IPListRead::OrEmpty))};
}

// IP enforcement matters.

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPEnforcementMatterTerms)
{
    // No lists, so one schema serves body and record; incident_date is the only optional term.
    return RecordSchema<R>{
        required("ip_asset_id", &R::ipAssetID),
        required("issue_type", &R::issueType),
        required("channel_category", &R::channelCategory),
        required("target_reference_sha256", &R::targetReferenceSHA256),
        required("action_category", &R::actionCategory),
        optional("incident_date", &R::incidentDate),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPEnforcementMatterCreate)
{
    return RecordSchema<R>{
        ip_rows::createRows<EnterpriseIPEnforcementMatterTerms>("matter_reference", &R::matterReference)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseIPEnforcementMatter)
{
    // Like protection actions, the record inherits the terms schema unchanged.
    return RecordSchema<R>{
        ip_rows::recordRows("matter_reference", &R::matterReference,
                            FieldRows<R>{inherited<R>(EnterpriseIPEnforcementMatterTerms::schema())})};
}

// The reassessment body of each kind above, from the shared template.

template struct EnterpriseRegisterReassessment<EnterpriseIPAssetTerms, EnterpriseIPBodyBasis>;
// Explicit instantiation, as for assets just above, compiles each reassessment body's members
// here, beside the terms schemas it is built from.
template struct EnterpriseRegisterReassessment<EnterpriseIPProtectionActionTerms, EnterpriseIPBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseTechnologyLicenseReviewTerms, EnterpriseIPBodyBasis>;
template struct EnterpriseRegisterReassessment<EnterpriseIPEnforcementMatterTerms, EnterpriseIPBodyBasis>;

} // namespace brannoway
