/*
 * Defines the JSON key schemas of the governance reference records: for each one, which keys are
 * required and which are optional. The evidence reference lists its required `sha256` key first,
 * matching its field order. The schema row order is the order the schema holds its keys.
 */
#include "EnterpriseGovernanceReferences.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

using namespace codec;

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernanceEvidenceReference)
{
    return RecordSchema<R>{
        required("sha256", &R::sha256),
        optional("evidence_id", &R::evidenceID),
        optional("reviewer_id", &R::reviewerID),
        optional("source_url", &R::sourceURL),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseDataAssetSourceReference)
{
    return RecordSchema<R>{
        required("source_type", &R::sourceType),
        required("source_reference", &R::sourceReference),
        optional("source_url", &R::sourceURL),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseGovernanceSupplierReference)
{
    return RecordSchema<R>{
        required("supplier_reference", &R::supplierReference),
        required("supplier_category", &R::supplierCategory),
    };
}

} // namespace brannoway
