/*
 * Maps cases and case drafts to JSON and derives a case's display texts. `title`, `enterpriseRole`
 * and the draft constructor all pick between a pair of optional texts through `firstNonBlank`. The
 * display getters then fall back to a placeholder, and the draft falls back to empty text or its
 * own defaults.
 */
#include "EnterpriseCase.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/ValueRules.h"

namespace brannoway {

BRANNOWAY_RECORD_DEFINITION(EnterpriseCase)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        optional("name", &R::name),
        optional("description", &R::description),
        optional("status", &R::status),
        optional("version", &R::version),
        optional("user_id", &R::userID),
        optional("case_number", &R::caseNumber),
        optional("case_name", &R::caseName),
        optional("case_type", &R::caseType),
        optional("party_role", &R::partyRole),
        optional("client_role", &R::clientRole),
        optional("lawsuit_request", &R::lawsuitRequest),
        optional("evidences_count", &R::evidencesCount),
        optional("documents_count", &R::documentsCount),
        optional("contracts_count", &R::contractsCount),
        optional("created_at", &R::createdAt),
    };
}

namespace {

/// The first of two optional texts that is not blank, trimmed.
std::optional<std::string> firstNonBlank(const std::optional<std::string> &first,
                                         const std::optional<std::string> &second)
{
    // A blank first text falls through to the second. For example, case name "  " and name "
    // Contract dispute " give "Contract dispute".
    if (first) {
        if (auto text = nonBlank(*first))
            return text;
    }
    // The second text decides alone: blank or absent gives no value.
    if (second)
        return nonBlank(*second);
    return std::nullopt;
}

} // namespace

std::string EnterpriseCase::title() const
{
    // Only this getter falls back to the placeholder; the draft constructor uses the same pair but
    // falls back to empty text.
    return firstNonBlank(caseName, name).value_or("未命名案件");
}

std::string EnterpriseCase::enterpriseRole() const
{
    return firstNonBlank(partyRole, clientRole).value_or("未设置");
}

EnterpriseCaseDraft::EnterpriseCaseDraft(const std::optional<EnterpriseCase> &existing)
{
    if (!existing)
        return;
    id = existing->id;
    // An absent case number becomes empty text, which the draft always encodes.
    caseNumber = existing->caseNumber.value_or("");
    caseName = firstNonBlank(existing->caseName, existing->name).value_or("");
    // An absent type or status keeps the new-draft default. A present but empty one is copied as
    // empty, since `value_or` looks only at presence.
    caseType = existing->caseType.value_or(caseType);
    // Party role wins over client role unless it is blank. For example, party role " " and client
    // role "被告" give "被告".
    partyRole = firstNonBlank(existing->partyRole, existing->clientRole).value_or("");
    description = existing->description.value_or("");
    status = existing->status.value_or(status);
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseCaseDraft)
{
    // Only "id" is optional, so a body for a new case simply omits it.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes}, optional("id", &R::id),
        required("description", &R::description),    required("status", &R::status),
        required("case_number", &R::caseNumber),     required("case_name", &R::caseName),
        required("case_type", &R::caseType),         required("party_role", &R::partyRole),
    };
}

} // namespace brannoway
