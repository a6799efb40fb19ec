#include "EnterpriseContractReviewStart.h"

#include "Brannoway/support/RecordCodec.h"

namespace brannoway {

const codec::RecordSchema<EnterpriseContractReviewQuestion> &EnterpriseContractReviewQuestion::schema()
{
    using namespace codec;
    using R = EnterpriseContractReviewQuestion;
    static const RecordSchema<R> kSchema{
        required("id", &R::id),
        required("question", &R::question),
        optional("category", &R::category),
        optional("weight", &R::weight),
    };
    return kSchema;
}

BRANNOWAY_RECORD_DECODE(EnterpriseContractReviewQuestion)
BRANNOWAY_RECORD_ENCODE(EnterpriseContractReviewQuestion)

const codec::RecordSchema<EnterpriseContractReviewStart> &EnterpriseContractReviewStart::schema()
{
    using namespace codec;
    using R = EnterpriseContractReviewStart;
    static const RecordSchema<R> kSchema{
        required("review_id", &R::reviewID),
        required("questions", &R::questions),
    };
    return kSchema;
}

BRANNOWAY_RECORD_DECODE(EnterpriseContractReviewStart)
BRANNOWAY_RECORD_ENCODE(EnterpriseContractReviewStart)

const codec::RecordSchema<EnterpriseContractReviewAnswer> &EnterpriseContractReviewAnswer::schema()
{
    using namespace codec;
    using R = EnterpriseContractReviewAnswer;
    static const RecordSchema<R> kSchema{
        required("id", &R::id),
        required("answer", &R::answer),
    };
    return kSchema;
}

BRANNOWAY_RECORD_DECODE(EnterpriseContractReviewAnswer)
BRANNOWAY_RECORD_ENCODE(EnterpriseContractReviewAnswer)

} // namespace brannoway
