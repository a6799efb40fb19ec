#pragma once

// The typed side of a kind whose records follow the register-record shape, for a family's
// source: identity, version, status and the decision-boundary rule on the record (flat) or on
// its boundary (composed); a reference and a title typed when creating and fixed after; a
// reassessment that names the version it saw and gives its reason; and, where the record and
// its bodies carry them, the rule pack, the rule version, the rule sources and the evidence
// items. A family describes what is its own (texts, form, checks, its row facts, its fields
// as rows bound both ways, RegisterKindBinding.h) and binds the rest here in one call per kind.

#include "Brannoway/support/Text.h"
#include "Calderwick/registers/RegisterFields.h"
#include "Calderwick/registers/RegisterKindActions.h"
#include "Calderwick/registers/RegisterKindBinding.h"
#include "Calderwick/registers/RegisterKindOf.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace calderwick {

/// Copies the rule basis into the form: the pack, the rule version, the first rule source and
/// the first evidence item (empty texts where the record has none). A field the form does not
/// show keeps its text, so a reassessment sends it back.
template <typename Basis> void populateReferences(const Basis &basis, RegisterFormState &state)
{
    namespace keys = fields::reference;
    using records::textOf;
    if constexpr (requires { basis.rulePackID; })
        state.set(keys::kPackID, textOf(basis.rulePackID));
    if constexpr (requires { basis.ruleVersion; })
        state.set(keys::kRuleVersion, textOf(basis.ruleVersion));
    if constexpr (requires { basis.ruleSourceReferences; }) {
        const auto *source =
            basis.ruleSourceReferences.empty() ? nullptr : &basis.ruleSourceReferences.front();
        state.set(keys::kSourceID, source ? source->sourceID : "");
        state.set(keys::kSourceRuleVersion, source ? textOf(source->ruleVersion) : "");
        state.set(keys::kSourceURL, source ? textOf(source->sourceURL) : "");
    }
    if constexpr (requires { basis.evidenceReferences; }) {
        const auto *evidence = basis.evidenceReferences.empty() ? nullptr : &basis.evidenceReferences.front();
        state.set(keys::kEvidenceID, evidence ? textOf(evidence->evidenceID) : "");
        state.set(keys::kEvidenceSHA, evidence ? evidence->sha256 : "");
        state.set(keys::kReviewerID, evidence ? textOf(evidence->reviewerID) : "");
        state.set(keys::kEvidenceURL, evidence ? textOf(evidence->sourceURL) : "");
    }
}

/// Sets the rule basis of a body from the form: the pack and rule version (empty: absent), one
/// rule source when its id is given (version trimmed), one evidence item when its digest is
/// given (lower-cased), every text trimmed.
template <typename Body> void sendReferences(Body &body, const RegisterFormState &state)
{
    namespace keys = fields::reference;
    if constexpr (requires { body.rulePackID; })
        body.rulePackID = state.nilIfEmpty(keys::kPackID);
    if constexpr (requires { body.ruleVersion; })
        body.ruleVersion = state.nilIfEmpty(keys::kRuleVersion);
    if constexpr (requires { body.ruleSourceReferences; }) {
        if (!state.trimmed(keys::kSourceID).empty()) {
            typename decltype(body.ruleSourceReferences)::value_type source;
            source.sourceID = state.trimmed(keys::kSourceID);
            if constexpr (std::is_same_v<decltype(source.ruleVersion), std::string>)
                source.ruleVersion = state.trimmed(keys::kSourceRuleVersion);
            else
                source.ruleVersion = state.nilIfEmpty(keys::kSourceRuleVersion);
            source.sourceURL = state.nilIfEmpty(keys::kSourceURL);
            body.ruleSourceReferences.push_back(std::move(source));
        }
    }
    if constexpr (requires { body.evidenceReferences; }) {
        if (!state.trimmed(keys::kEvidenceSHA).empty()) {
            typename decltype(body.evidenceReferences)::value_type evidence;
            evidence.evidenceID = state.nilIfEmpty(keys::kEvidenceID);
            evidence.sha256 = brannoway::text::asciiLowercased(state.trimmed(keys::kEvidenceSHA));
            evidence.reviewerID = state.nilIfEmpty(keys::kReviewerID);
            evidence.sourceURL = state.nilIfEmpty(keys::kEvidenceURL);
            body.evidenceReferences.push_back(std::move(evidence));
        }
    }
}

/// A reassessment sends back the references the form does not show: the form edits the first
/// rule source and evidence item, the record's further ones follow unchanged.
template <typename Body, typename Basis> void keepFurtherReferences(Body &body, const Basis &kept)
{
    const auto follow = [](auto &into, const auto &from) {
        if (from.size() > 1)
            into.insert(into.end(), from.begin() + 1, from.end());
    };
    if constexpr (requires { body.ruleSourceReferences = kept.ruleSourceReferences; })
        follow(body.ruleSourceReferences, kept.ruleSourceReferences);
    if constexpr (requires { body.evidenceReferences = kept.evidenceReferences; })
        follow(body.evidenceReferences, kept.evidenceReferences);
}

namespace records {

/// A record's or a body's `title` member, where it has one of text.
template <typename Owner> constexpr std::string Owner::*titleMember()
{
    if constexpr (requires { static_cast<std::string Owner::*>(&Owner::title); })
        return &Owner::title;
    else
        return nullptr;
}

} // namespace records

/// What a family writes for one kind beside its texts, form and checks.
template <typename Record, typename Create, typename Reassessment, typename Revision>
struct RegisterRecordKind
{
    using Actions = RegisterKindActions<Record, Create, Reassessment, Revision>;
    using Field = RegisterFieldBinding<Record, Create, Reassessment>;

    Actions actions;
    /// The record's reference and title, and the members of the create body they are sent in
    /// (the reference trimmed and upper-cased, the title trimmed); the titles are the `title`
    /// members unless named. The form's keys are `fields::kReference` and `fields::kTitle`.
    std::string Record::*reference = nullptr;
    std::string Record::*title = records::titleMember<Record>();
    std::string Create::*createReference = nullptr;
    std::string Create::*createTitle = records::titleMember<Create>();
    /// The row's key facts, already joined.
    std::string (*facts)(const Record &) = nullptr;
    /// The row's line in place of its status and version line (RegisterRow::detail); none: those.
    std::string (*detail)(const Record &) = nullptr;
    /// The record is offered as a link option, "reference · title".
    bool linked = false;
    /// The row's alarm; none: the record's decision-boundary rule.
    bool (*alarm)(const Record &) = nullptr;
    /// The kind's own fields, each bound both ways: copied from the record into the form and
    /// from the form into either body.
    std::vector<Field> fields;
    /// Copies what the rows do not into the form (the reference, the title and the rule basis
    /// are copied by the binding), after the rows.
    void (*populate)(const Record &, RegisterFormState &) = nullptr;
    /// Writes what only a create body carries beside the reference and the title (a fact fixed
    /// once registered).
    void (*fillCreate)(Create &, const RegisterFormState &) = nullptr;
    /// The family's fill writes the rule basis of both bodies itself; the binding does not.
    bool fillsReferences = false;
    /// Writes what a reassessment sends back from the record unchanged, the form not showing it
    /// (after the rule basis, so it may add to the form's entries).
    void (*fillReassessment)(Reassessment &, const Record &) = nullptr;
};

/// A row of the kind showing `record`, which it carries.
template <typename Record, typename Create, typename Reassessment, typename Revision>
RegisterRow recordRow(const RegisterRecordKind<Record, Create, Reassessment, Revision> &kind, Record record)
{
    RegisterRow row{.id = records::idOf(record),
                    .title = record.*kind.title,
                    .facts = kind.facts(record),
                    .statusCode = records::statusOf(record),
                    .version = records::versionOf(record),
                    .alarm = kind.alarm != nullptr ? kind.alarm(record) : records::crossesBoundary(record)};
    if (kind.linked)
        row.linkLabel = joinedFacts({record.*kind.reference, record.*kind.title});
    if (kind.detail != nullptr)
        row.detail = kind.detail(record);
    return rowOf(std::move(record), std::move(row));
}

/// The revision entries of a record as the history's rows.
template <typename Revision>
std::vector<RegisterRevisionRow> revisionRows(const std::vector<Revision> &revisions)
{
    std::vector<RegisterRevisionRow> rows;
    rows.reserve(revisions.size());
    for (const Revision &revision : revisions)
        rows.push_back(revisionRowOf(revision));
    return rows;
}

namespace detail {

/// A record kind's typed work behind plain functions over its description (`kind`), so that
/// the closures the kernel keeps are made once, in the kernel, for every kind of every family.
struct RecordKindOperations
{
    std::vector<RegisterRow> (*list)(const void *kind, const std::string &projectID, std::stop_token);
    std::vector<RegisterRevisionRow> (*revisions)(const void *kind, const std::string &id, std::stop_token);
    void (*populate)(const void *kind, const RegisterRow &row, RegisterFormState &state);
    /// The create body (no record) or the reassessment body of `record`.
    std::shared_ptr<const void> (*body)(const void *kind, const RegisterFormState &state,
                                        const RegisterRow *record);
    /// Sends a body to the create action (`target`: the project) or the reassess action (the
    /// record).
    RegisterRow (*send)(const void *kind, const void *body, bool create, const std::string &target,
                        std::stop_token);
};

void bindRecordKind(RegisterKind &kind, std::shared_ptr<const void> typed,
                    const RecordKindOperations &operations);

template <typename Record, typename Create, typename Reassessment, typename Revision, typename Fill>
struct RecordKindOperationsOf
{
    using Typed = RegisterRecordKind<Record, Create, Reassessment, Revision>;

    static const Typed &typed(const void *kind) { return *static_cast<const Typed *>(kind); }

    static std::vector<RegisterRow> list(const void *kind, const std::string &projectID, std::stop_token stop)
    {
        std::vector<Record> records = typed(kind).actions.list(projectID, std::move(stop));
        std::vector<RegisterRow> rows;
        rows.reserve(records.size());
        for (Record &record : records)
            rows.push_back(recordRow(typed(kind), std::move(record)));
        return rows;
    }

    static std::vector<RegisterRevisionRow> revisions(const void *kind, const std::string &id,
                                                      std::stop_token stop)
    {
        return revisionRows(typed(kind).actions.revisions(id, std::move(stop)));
    }

    static void populate(const void *kind, const RegisterRow &row, RegisterFormState &state)
    {
        const Typed &description = typed(kind);
        const Record &record = recordOf<Record>(row);
        state.set(fields::kReference, record.*description.reference);
        state.set(fields::kTitle, record.*description.title);
        for (const auto &field : description.fields)
            field.populate(record, state);
        if (description.populate != nullptr)
            description.populate(record, state);
        populateReferences(records::basisOf(record), state);
    }

    static std::shared_ptr<const void> body(const void *kind, const RegisterFormState &state,
                                            const RegisterRow *row)
    {
        const Typed &description = typed(kind);
        if (row == nullptr) {
            auto body = std::make_shared<Create>();
            (*body).*description.createReference = state.upperTrimmed(fields::kReference);
            (*body).*description.createTitle = state.trimmed(fields::kTitle);
            if (description.fillCreate != nullptr)
                description.fillCreate(*body, state);
            for (const auto &field : description.fields)
                field.fill(*body, state);
            Fill{}(*body, state);
            if (!description.fillsReferences)
                sendReferences(*body, state);
            return body;
        }
        const Record &record = recordOf<Record>(*row);
        auto body = std::make_shared<Reassessment>();
        body->expectedVersion = records::versionOf(record);
        body->reassessmentReason = state.trimmed(fields::kReason);
        for (const auto &field : description.fields)
            field.fill(*body, state);
        Fill{}(*body, state);
        if (!description.fillsReferences) {
            sendReferences(*body, state);
            keepFurtherReferences(*body, records::basisOf(record));
        }
        if (description.fillReassessment != nullptr)
            description.fillReassessment(*body, record);
        return body;
    }

    static RegisterRow send(const void *kind, const void *body, bool create, const std::string &target,
                            std::stop_token stop)
    {
        const Typed &description = typed(kind);
        if (create)
            return recordRow(description, description.actions.create(
                                              target, *static_cast<const Create *>(body), std::move(stop)));
        return recordRow(description, description.actions.reassess(
                                          target, *static_cast<const Reassessment *>(body), std::move(stop)));
    }

    static constexpr RecordKindOperations kOperations{&list, &revisions, &populate, &body, &send};
};

} // namespace detail

/// Sets the kind's list, revisions, populate and body builder. The kind's rows write its own
/// fields into either body, a create or a reassessment, and `Fill` (a lambda without captures,
/// `(auto &body, const RegisterFormState &)`) then the fields of a rule of their own; the
/// binding adds the reference and title (create), the expected version and the trimmed reason
/// (reassessment) and the rule basis, then binds the body to the kind's create or reassess
/// action.
template <typename Record, typename Create, typename Reassessment, typename Revision, typename Fill>
void bindRecordKind(RegisterKind &kind, RegisterRecordKind<Record, Create, Reassessment, Revision> typed,
                    Fill)
{
    static_assert(std::is_empty_v<Fill> && std::is_default_constructible_v<Fill>,
                  "a kind's fill is data: a lambda without captures");
    detail::bindRecordKind(
        kind,
        std::make_shared<const RegisterRecordKind<Record, Create, Reassessment, Revision>>(std::move(typed)),
        detail::RecordKindOperationsOf<Record, Create, Reassessment, Revision, Fill>::kOperations);
}

/// A kind whose every field is a row.
template <typename Record, typename Create, typename Reassessment, typename Revision>
void bindRecordKind(RegisterKind &kind, RegisterRecordKind<Record, Create, Reassessment, Revision> typed)
{
    bindRecordKind(kind, std::move(typed), [](auto &, const RegisterFormState &) {});
}

} // namespace calderwick
