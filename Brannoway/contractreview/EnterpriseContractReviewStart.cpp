#include "EnterpriseContractReviewStart.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

const codec::RecordSchema<EnterpriseContractReviewQuestion> &EnterpriseContractReviewQuestion::schema()
{
    using namespace codec;
    using R = EnterpriseContractReviewQuestion;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("question", &R::question),
        optional("category", &R::category),
        optional("weight", &R::weight),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseContractReviewQuestion)

const codec::RecordSchema<EnterpriseContractReviewStart> &EnterpriseContractReviewStart::schema()
{
    using namespace codec;
    using R = EnterpriseContractReviewStart;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("review_id", &R::reviewID),
        required("questions", &R::questions),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseContractReviewStart)

const codec::RecordSchema<EnterpriseContractReviewAnswer> &EnterpriseContractReviewAnswer::schema()
{
    using namespace codec;
    using R = EnterpriseContractReviewAnswer;
    static const RecordSchema<R> kSchema{
        RecordRules<R>{.equality = Equality::Bytes},
        required("id", &R::id),
        required("answer", &R::answer),
    };
    return kSchema;
}

BRANNOWAY_RECORD_CODEC(EnterpriseContractReviewAnswer)

} // namespace brannoway
