/*
 * Declares the wire schemas of the contract review records: a question requires id and question,
 * with category and weight optional; the start reply requires the review id and the question list;
 * an answer requires an id and its text. All three compare under Equality::Bytes.
 */
#include "EnterpriseContractReviewStart.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"

namespace brannoway {

BRANNOWAY_RECORD_DEFINITION(EnterpriseContractReviewQuestion)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("question", &R::question),
        optional("category", &R::category),
        optional("weight", &R::weight),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseContractReviewStart)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("review_id", &R::reviewID),
        required("questions", &R::questions),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseContractReviewAnswer)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("answer", &R::answer),
    };
}

} // namespace brannoway
