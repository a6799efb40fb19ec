#pragma once

#include "Brannoway/globallegal/EnterpriseGlobalLegalRecords.h"
#include "Brannoway/support/RecordCodec.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Row groups that the bodies of every register family send alike, for the families' tables
// (included by their sources only).

namespace brannoway::registerrows {

/// What every reassessment body sends first: the version the user saw and why it changes.
template <typename R> codec::FieldRows<R> reassessmentOpening()
{
    return codec::FieldRows<R>{
        codec::required("expected_version", &R::expectedVersion),
        codec::required("reassessment_reason", &R::reassessmentReason),
    };
}

/// The rules and evidence a body rests on: the rule pack and version when known, and both
/// reference lists, written even when empty.
template <typename R> codec::FieldRows<R> ruleBasis()
{
    return codec::FieldRows<R>{
        codec::optional("rule_pack_id", &R::rulePackID),
        codec::optional("rule_version", &R::ruleVersion),
        codec::required("rule_source_references", &R::ruleSourceReferences),
        codec::required("evidence_references", &R::evidenceReferences),
    };
}

/// How most families' bodies close: the jurisdiction the body is assessed under, then its rule
/// basis.
template <typename R> codec::FieldRows<R> jurisdictionAndRuleBasis()
{
    return codec::FieldRows<R>{
        codec::required("jurisdiction_code", &R::jurisdictionCode),
        ruleBasis<R>(),
    };
}

/// A create body of a family whose bodies close with the jurisdiction and rule basis: the
/// register's reference and the title, then its facts.
template <typename R>
codec::FieldRows<R> createBody(std::string_view referenceKey, std::string R::*reference,
                               codec::FieldRows<R> facts)
{
    return codec::FieldRows<R>{
        codec::required(referenceKey, reference),
        codec::required("title", &R::title),
        std::move(facts),
        jurisdictionAndRuleBasis<R>(),
    };
}

/// The reassessment body beside such a create body: no reference and no title.
template <typename R> codec::FieldRows<R> reassessmentBody(codec::FieldRows<R> facts)
{
    return codec::FieldRows<R>{
        reassessmentOpening<R>(),
        std::move(facts),
        jurisdictionAndRuleBasis<R>(),
    };
}

/// A create body whose kind's terms and family's body basis are its bases (`Terms`, `Basis`):
/// the register's reference and the title, then the terms, then the basis.
template <typename R, typename Terms, typename Basis>
codec::FieldRows<R> createOverTerms(std::string_view referenceKey, std::string R::*reference)
{
    return codec::FieldRows<R>{
        codec::required(referenceKey, reference),
        codec::required("title", &R::title),
        codec::inherited<R>(Terms::schema()),
        codec::inherited<R>(Basis::schema()),
    };
}

/// A record whose identity and version sit beside its boundary: the identifier, the project, the
/// register's reference and the title, its facts, the version, then the boundary's keys.
template <typename R, typename Boundary = std::remove_cvref_t<decltype(R::boundary)>>
codec::FieldRows<R> recordRows(std::string_view referenceKey, std::string R::*reference,
                               codec::FieldRows<R> facts)
{
    return codec::FieldRows<R>{
        codec::required<R>("id", &R::id),
        codec::required<R>("project_id", &R::projectID),
        codec::required(referenceKey, reference),
        codec::required<R>("title", &R::title),
        std::move(facts),
        codec::required<R>("version", &R::version),
        codec::embedded<R>(&R::boundary, Boundary::schema()),
    };
}

/// The rule basis a record comes back with: the jurisdiction, the rule pack and its version and
/// the rule version when known, and both reference lists.
template <typename R> codec::FieldRows<R> recordRuleBasis()
{
    return codec::FieldRows<R>{
        codec::required<R>("jurisdiction_code", &R::jurisdictionCode),
        codec::optional<R>("rule_pack_id", &R::rulePackID),
        codec::optional<R>("rule_pack_version", &R::rulePackVersion),
        codec::optional<R>("rule_version", &R::ruleVersion),
        codec::required<R>("rule_source_references", &R::ruleSourceReferences),
        codec::required<R>("evidence_references", &R::evidenceReferences),
    };
}

/// The governance basis of a record that reads its three lists as [] when missing or null,
/// after its jurisdiction (and what its family places there): the rule pack, its version and
/// the rule version when known, both reference lists, the status, whether review and
/// reassessment are required, what triggered the latter, and the digests of the current and
/// the previous input.
template <typename R> codec::FieldRows<R> rulePackAndStateListsOrEmpty()
{
    return codec::FieldRows<R>{
        codec::optional<R>("rule_pack_id", &R::rulePackID),
        codec::optional<R>("rule_pack_version", &R::rulePackVersion),
        codec::optional<R>("rule_version", &R::ruleVersion),
        codec::listOrEmpty<R>("rule_source_references", &R::ruleSourceReferences),
        codec::listOrEmpty<R>("evidence_references", &R::evidenceReferences),
        codec::required<R>("status", &R::status),
        codec::required<R>("review_required", &R::reviewRequired),
        codec::required<R>("reassessment_required", &R::reassessmentRequired),
        codec::listOrEmpty<R>("reassessment_triggers", &R::reassessmentTriggers),
        codec::required<R>("input_snapshot_sha256", &R::inputSnapshotSHA256),
        codec::optional<R>("previous_input_snapshot_sha256", &R::previousInputSnapshotSHA256),
    };
}

/// How an envelope closes after its flags: the decision boundary it states, its version and
/// when it was created and last updated.
template <typename R> codec::FieldRows<R> decisionVersionAndTimes()
{
    return codec::FieldRows<R>{
        codec::required<R>("decision_boundary", &R::decisionBoundary),
        codec::required<R>("version", &R::version),
        codec::required<R>("created_at", &R::createdAt),
        codec::required<R>("updated_at", &R::updatedAt),
    };
}

/// The service's assessment state of a record: whether review and reassessment are required,
/// what triggered the latter, and the digests of the current and the previous input.
template <typename R> codec::FieldRows<R> assessmentState()
{
    return codec::FieldRows<R>{
        codec::required<R>("review_required", &R::reviewRequired),
        codec::required<R>("reassessment_required", &R::reassessmentRequired),
        codec::required<R>("reassessment_triggers", &R::reassessmentTriggers),
        codec::required<R>("input_snapshot_sha256", &R::inputSnapshotSHA256),
        codec::optional<R>("previous_input_snapshot_sha256", &R::previousInputSnapshotSHA256),
    };
}

/// Whose record a project register returns: its identifier, the owning enterprise and the
/// outbound project.
template <typename R> codec::FieldRows<R> recordOwner()
{
    return codec::FieldRows<R>{
        codec::required<R>("id", &R::id),
        codec::required<R>("enterprise_id", &R::enterpriseID),
        codec::required<R>("project_id", &R::projectID),
    };
}

/// How an event of a hash-chained trail closes: the digest of the snapshot it recorded, the
/// hash of the event before it and its own (as the service gives them), and the time; all
/// required.
template <typename R> codec::FieldRows<R> eventChain()
{
    return codec::FieldRows<R>{
        codec::required("snapshot_sha256", &R::snapshotSHA256),
        codec::required("previous_hash", &R::previousHash),
        codec::required("event_hash", &R::eventHash),
        codec::required("created_at", &R::createdAt),
    };
}

/// An audit event of a register family's trail: the changed resource and the version it
/// reached, the kind of change, the digests of the actor and of the snapshot, the chain hashes
/// as the service gives them (carried, never checked) and the time; all required but a previous
/// hash that the record keeps as an optional text.
template <typename R> codec::FieldRows<R> auditEvent()
{
    auto previousHash = [] {
        if constexpr (std::is_same_v<decltype(R::previousHash), std::optional<std::string>>)
            return codec::optional("previous_hash", &R::previousHash);
        else
            return codec::required("previous_hash", &R::previousHash);
    };
    return codec::FieldRows<R>{
        codec::required("resource_type", &R::resourceType),
        codec::required("resource_id", &R::resourceID),
        codec::required("resource_version", &R::resourceVersion),
        codec::required("event_type", &R::eventType),
        codec::required("actor_subject_sha256", &R::actorSubjectSHA256),
        codec::required("snapshot_sha256", &R::snapshotSHA256),
        previousHash(),
        codec::required("event_hash", &R::eventHash),
        codec::required("created_at", &R::createdAt),
    };
}

} // namespace brannoway::registerrows

// The record surface of a class template on its table, defined where it is instantiated, with
// the template head and the type in parentheses (either may hold commas):
//     BRANNOWAY_TEMPLATE_RECORD_CODEC((template <typename Terms>), (EnterpriseParkReassessment<Terms>))
#define BRANNOWAY_UNPARENTHESIZED(...) __VA_ARGS__
#define BRANNOWAY_TEMPLATE_RECORD_CODEC(head, type)                                                          \
    BRANNOWAY_UNPARENTHESIZED head BRANNOWAY_UNPARENTHESIZED type BRANNOWAY_UNPARENTHESIZED type::decode(    \
        const nlohmann::json &json, const ::brannoway::CodingPath &path)                                     \
    {                                                                                                        \
        return schema().decode(json, path);                                                                  \
    }                                                                                                        \
    BRANNOWAY_UNPARENTHESIZED head nlohmann::json BRANNOWAY_UNPARENTHESIZED type::encode() const             \
    {                                                                                                        \
        return schema().encode(*this);                                                                       \
    }                                                                                                        \
    BRANNOWAY_UNPARENTHESIZED head bool BRANNOWAY_UNPARENTHESIZED type::operator==(                          \
        const BRANNOWAY_UNPARENTHESIZED type &other) const                                                   \
    {                                                                                                        \
        return schema().equal(*this, other);                                                                 \
    }

namespace brannoway {

// The tables of the shared body templates of EnterpriseGlobalLegalRecords.h; a family's source
// instantiates them for its kinds.

template <typename... Bases>
const codec::RecordSchema<EnterpriseRegisterReassessment<Bases...>> &
EnterpriseRegisterReassessment<Bases...>::schema()
{
    using R = EnterpriseRegisterReassessment;
    static const codec::RecordSchema<R> kSchema{
        registerrows::reassessmentOpening<R>(),
        codec::inherited<R>(Bases::schema())...,
    };
    return kSchema;
}

BRANNOWAY_TEMPLATE_RECORD_CODEC((template <typename... Bases>), (EnterpriseRegisterReassessment<Bases...>))

/// Reads the text and checks it under its rule: the family's `checkedText(rule, text)`, found
/// beside its rule enumeration, returns the text or throws the family's failure.
template <auto Rule>
EnterpriseCheckedText<Rule> EnterpriseCheckedText<Rule>::decode(const nlohmann::json &json,
                                                                const CodingPath &path)
{
    return checkedText(Rule, readString(json, path));
}

} // namespace brannoway
