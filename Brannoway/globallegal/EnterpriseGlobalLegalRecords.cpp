/*
 * Defines the JSON key schemas of the shared register shapes (rule source and evidence references,
 * body basis, revision rows, audit events) and explicitly instantiates each template for the
 * parameter combinations families use. Because the template members are defined only here, a
 * combination that is not instantiated below links nowhere. Every schema is a function-local
 * static, built on the first call and then reused. The revision rows' `decode` and `operator==`
 * both go through that one schema, so adding a field means adding a row there.
 */
#include "EnterpriseGlobalLegalRecords.h"

#include "Brannoway/globallegal/EnterpriseGovernanceReferences.h"
#include "Brannoway/globallegal/EnterpriseRegisterRows.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

template <EnterpriseRuleVersionPresence Presence>
const RecordSchema<EnterpriseRegisterRuleSourceReference<Presence>> &
EnterpriseRegisterRuleSourceReference<Presence>::schema()
{
    using R = EnterpriseRegisterRuleSourceReference;
    // Built once on first call; C++ guarantees the static is initialised only once even under
    // concurrent first calls.
    static const RecordSchema<R> kSchema{
        required("source_id", &R::sourceID),
        [] {
            // The immediately invoked lambda, with `if constexpr`, keeps only the branch that
            // matches `RuleVersion`: a plain string under Required and an optional text under
            // Optional.
            if constexpr (Presence == EnterpriseRuleVersionPresence::Required)
                return required("rule_version", &R::ruleVersion);
            else
                return optional("rule_version", &R::ruleVersion);
        }(),
        optional("source_url", &R::sourceURL),
    };
    return kSchema;
}

BRANNOWAY_TEMPLATE_RECORD_CODEC((template <EnterpriseRuleVersionPresence Presence>),
                                (EnterpriseRegisterRuleSourceReference<Presence>))

template struct EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>;
template struct EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Optional>;

BRANNOWAY_RECORD_DEFINITION(EnterpriseRegisterEvidenceReference)
{
    return RecordSchema<R>{
        optional("evidence_id", &R::evidenceID),
        required("sha256", &R::sha256),
        optional("reviewer_id", &R::reviewerID),
        optional("source_url", &R::sourceURL),
    };
}

template <typename Source, typename Evidence>
const RecordSchema<EnterpriseRegisterBodyBasis<Source, Evidence>> &
EnterpriseRegisterBodyBasis<Source, Evidence>::schema()
{
    using R = EnterpriseRegisterBodyBasis;
    static const RecordSchema<R> kSchema{registerrows::jurisdictionAndRuleBasis<R>()};
    return kSchema;
}

BRANNOWAY_TEMPLATE_RECORD_CODEC((template <typename Source, typename Evidence>),
                                (EnterpriseRegisterBodyBasis<Source, Evidence>))

// The reference pairs the families' bodies carry: rule versions required with the register's
// evidence, or optional with the governance evidence.
template struct EnterpriseRegisterBodyBasis<
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Required>,
    EnterpriseRegisterEvidenceReference>;
template struct EnterpriseRegisterBodyBasis<
    EnterpriseRegisterRuleSourceReference<EnterpriseRuleVersionPresence::Optional>,
    EnterpriseGovernanceEvidenceReference>;

namespace {

template <typename Row>
FieldRow<Row> changeTypesRow(const EnterpriseRevisionStyle &style, std::vector<std::string> Row::*member)
{
    // The choice comes from the template's constant style. For example,
    // EnterpriseGovernanceRevision sets `changeTypesMayBeMissing`, so its rows accept an absent
    // `change_types`.
    return style.changeTypesMayBeMissing ? listOrEmpty("change_types", member)
                                         : required("change_types", member);
}

template <typename Row>
FieldRow<Row> reasonRow(const EnterpriseRevisionStyle &style, std::optional<std::string> Row::*member)
{
    // With the fallback, the row reads two keys, "reason" and then "change_reason", into the one
    // member; without it, a `change_reason` key is ignored.
    return style.changeReasonFallback ? optionalWithFallback("reason", "change_reason", member)
                                      : optional("reason", member);
}

} // namespace

template <EnterpriseRevisionStyle Style, bool ResourceFields>
const RecordSchema<EnterpriseRegisterRevision<Style, ResourceFields>> &
EnterpriseRegisterRevision<Style, ResourceFields>::schema()
{
    using R = EnterpriseRegisterRevision;
    // The row order gives the keys of the resource-field shape; the shape without resource fields
    // (below) drops the first two rows.
    static const RecordSchema<R> kSchema{
        required("resource_type", &R::resourceType),
        required("resource_id", &R::resourceID),
        required("version", &R::version),
        changeTypesRow(Style, &R::changeTypes),
        reasonRow(Style, &R::reason),
        required("snapshot_sha256", &R::snapshotSHA256),
        required("created_at", &R::createdAt),
    };
    return kSchema;
}

template <EnterpriseRevisionStyle Style, bool ResourceFields>
std::string EnterpriseRegisterRevision<Style, ResourceFields>::id() const
{
    // For example, type "contract", identifier "c7", version 3 and separator ':' give
    // "contract:c7:3". A negative version keeps its minus sign, giving "contract:c7:-2".
    return resourceType + Style.separator + resourceID + Style.separator + std::to_string(version);
}

template <EnterpriseRevisionStyle Style, bool ResourceFields>
EnterpriseRegisterRevision<Style, ResourceFields>
EnterpriseRegisterRevision<Style, ResourceFields>::decode(const nlohmann::json &json, const CodingPath &path)
{
    return schema().decode(json, path);
}

template <EnterpriseRevisionStyle Style, bool ResourceFields>
bool EnterpriseRegisterRevision<Style, ResourceFields>::operator==(
    const EnterpriseRegisterRevision &other) const
{
    // Equality follows the schema's rows, comparing each field by its value rule rather than by a
    // memberwise `==`.
    return schema().equal(*this, other);
}

template <EnterpriseRevisionStyle Style>
const RecordSchema<EnterpriseRegisterRevision<Style, false>> &
EnterpriseRegisterRevision<Style, false>::schema()
{
    using R = EnterpriseRegisterRevision;
    // This schema omits `resource_type` and `resource_id`, since this specialization has no such
    // members.
    static const RecordSchema<R> kSchema{
        required("version", &R::version),      changeTypesRow(Style, &R::changeTypes),
        reasonRow(Style, &R::reason),          required("snapshot_sha256", &R::snapshotSHA256),
        required("created_at", &R::createdAt),
    };
    return kSchema;
}

template <EnterpriseRevisionStyle Style> std::string EnterpriseRegisterRevision<Style, false>::id() const
{
    // For example, version 4 with digest "ab12" gives "4-ab12"; `Style.separator` plays no part
    // here.
    return std::to_string(version) + '-' + snapshotSHA256;
}

template <EnterpriseRevisionStyle Style>
EnterpriseRegisterRevision<Style, false>
EnterpriseRegisterRevision<Style, false>::decode(const nlohmann::json &json, const CodingPath &path)
{
    return schema().decode(json, path);
}

template <EnterpriseRevisionStyle Style>
bool EnterpriseRegisterRevision<Style, false>::operator==(const EnterpriseRegisterRevision &other) const
{
    return schema().equal(*this, other);
}

// Every style a family may choose: separator, change types lax or required, change reason
// fallback or not; rows without resource fields join with "-" whatever the separator.
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', true, false, false}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', true, false, true}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', true, true, false}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', true, true, true}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{':', true, false, false}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{':', true, false, true}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{':', true, true, false}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{':', true, true, true}>;
// These four styles have `resourceFields` false. Because the second template argument defaults to
// it, they instantiate the specialization without resource fields.
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', false, false, false}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', false, false, true}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', false, true, false}>;
template struct EnterpriseRegisterRevision<EnterpriseRevisionStyle{'-', false, true, true}>;

// Shapes that several families' records share whole.

template <typename PreviousHash>
const RecordSchema<EnterpriseRegisterAuditEvent<PreviousHash>> &
EnterpriseRegisterAuditEvent<PreviousHash>::schema()
{
    // The rows come whole from `registerrows::auditEvent`, so every family sharing this type reads
    // the same keys.
    static const RecordSchema<EnterpriseRegisterAuditEvent> kSchema{
        registerrows::auditEvent<EnterpriseRegisterAuditEvent>()};
    return kSchema;
}

BRANNOWAY_TEMPLATE_RECORD_CODEC((template <typename PreviousHash>),
                                (EnterpriseRegisterAuditEvent<PreviousHash>))

template struct EnterpriseRegisterAuditEvent<std::string>;
template struct EnterpriseRegisterAuditEvent<std::optional<std::string>>;

} // namespace brannoway
