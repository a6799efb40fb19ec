/*
 * Gives an evidence record its listing title and ties its fields to JSON keys through one schema,
 * which serves both decoding and encoding.
 */
#include "EnterpriseEvidence.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/ValueRules.h"

namespace brannoway {

std::string EnterpriseEvidence::title() const
{
    // The evidence name wins over the name; whenever nonBlank yields nothing for a field, the next
    // candidate is tried, and the fixed fallback text ends the chain.
    if (evidenceName) {
        if (std::optional<std::string> text = nonBlank(*evidenceName))
            return *text;
    }
    if (name) {
        if (std::optional<std::string> text = nonBlank(*name))
            return *text;
    }
    return "未命名证据";
}

BRANNOWAY_RECORD_SCHEMA(EnterpriseEvidence)
{
    // Entry order here is the key order encode writes, so moving an entry changes the encoded
    // JSON; only id makes decoding fail when absent.
    return RecordSchema<R>{
        required("id", &R::id),
        optional("name", &R::name),
        optional("case_id", &R::caseID),
        optional("case_name", &R::caseName),
        optional("evidence_name", &R::evidenceName),
        optional("evidence_type", &R::evidenceType),
        optional("file_size", &R::fileSize),
        optional("created_at", &R::createdAt),
    };
}

// Decoding comes from this macro and the schema above, so adding a field to the schema is enough
// for it to be read.
BRANNOWAY_RECORD_DECODE(EnterpriseEvidence)

nlohmann::ordered_json EnterpriseEvidence::encode() const
{
    return schema().encodeInTableOrder(*this);
}

} // namespace brannoway
