#include "EnterpriseContractReviewStart.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

BRANNOWAY_RECORD_SCHEMA(EnterpriseContractReviewQuestion)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("question", &R::question),
        optional("category", &R::category),
        optional("weight", &R::weight),
    };
}

BRANNOWAY_RECORD_CODEC(EnterpriseContractReviewQuestion)

BRANNOWAY_RECORD_SCHEMA(EnterpriseContractReviewStart)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("review_id", &R::reviewID),
        required("questions", &R::questions),
    };
}

BRANNOWAY_RECORD_CODEC(EnterpriseContractReviewStart)

BRANNOWAY_RECORD_SCHEMA(EnterpriseContractReviewAnswer)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("answer", &R::answer),
    };
}

BRANNOWAY_RECORD_CODEC(EnterpriseContractReviewAnswer)

} // namespace brannoway
