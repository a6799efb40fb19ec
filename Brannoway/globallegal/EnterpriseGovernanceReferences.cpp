#include "EnterpriseGovernanceReferences.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

using namespace codec;

const RecordSchema<EnterpriseGovernanceEvidenceReference> &EnterpriseGovernanceEvidenceReference::schema()
{
    using R = EnterpriseGovernanceEvidenceReference;
    static const RecordSchema<R> kSchema{
        required("sha256", &R::sha256),
        optional("evidence_id", &R::evidenceID),
        optional("reviewer_id", &R::reviewerID),
        optional("source_url", &R::sourceURL),
    };
    return kSchema;
}

const RecordSchema<EnterpriseDataAssetSourceReference> &EnterpriseDataAssetSourceReference::schema()
{
    using R = EnterpriseDataAssetSourceReference;
    static const RecordSchema<R> kSchema{
        required("source_type", &R::sourceType),
        required("source_reference", &R::sourceReference),
        optional("source_url", &R::sourceURL),
    };
    return kSchema;
}

const RecordSchema<EnterpriseGovernanceSupplierReference> &EnterpriseGovernanceSupplierReference::schema()
{
    using R = EnterpriseGovernanceSupplierReference;
    static const RecordSchema<R> kSchema{
        required("supplier_reference", &R::supplierReference),
        required("supplier_category", &R::supplierCategory),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseGovernanceEvidenceReference)
BRANNOWAY_RECORD_CODEC(EnterpriseDataAssetSourceReference)
BRANNOWAY_RECORD_CODEC(EnterpriseGovernanceSupplierReference)

} // namespace brannoway
