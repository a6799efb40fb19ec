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

EnterpriseContractReviewQuestion EnterpriseContractReviewQuestion::decode(const nlohmann::json &json,
                                                                          const CodingPath &path)
{
    return schema().decode(json, path);
}

nlohmann::json EnterpriseContractReviewQuestion::encode() const
{
    return schema().encode(*this);
}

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

EnterpriseContractReviewStart EnterpriseContractReviewStart::decode(const nlohmann::json &json,
                                                                    const CodingPath &path)
{
    return schema().decode(json, path);
}

nlohmann::json EnterpriseContractReviewStart::encode() const
{
    return schema().encode(*this);
}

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

EnterpriseContractReviewAnswer EnterpriseContractReviewAnswer::decode(const nlohmann::json &json,
                                                                      const CodingPath &path)
{
    return schema().decode(json, path);
}

nlohmann::json EnterpriseContractReviewAnswer::encode() const
{
    return schema().encode(*this);
}

} // namespace brannoway
