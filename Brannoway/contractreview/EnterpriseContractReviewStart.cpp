#include "EnterpriseContractReviewStart.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"

#include "Brannoway/support/StrictJson.h"

namespace brannoway {

EnterpriseContractReviewQuestion EnterpriseContractReviewQuestion::decode(const nlohmann::json &json,
                                                                          const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseContractReviewQuestion question;
    question.id = in.string("id");
    question.question = in.string("question");
    question.category = in.optionalString("category");
    question.weight = in.optionalInteger("weight");
    return question;
}

nlohmann::json EnterpriseContractReviewQuestion::encode() const
{
    nlohmann::json json = {{"id", id}, {"question", question}};
    putOptional(json, "category", category);
    putOptional(json, "weight", weight);
    return json;
}

EnterpriseContractReviewStart EnterpriseContractReviewStart::decode(const nlohmann::json &json,
                                                                    const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseContractReviewStart start;
    start.reviewID = in.string("review_id");
    start.questions = in.list<EnterpriseContractReviewQuestion>("questions");
    return start;
}

nlohmann::json EnterpriseContractReviewStart::encode() const
{
    nlohmann::json array = nlohmann::json::array();
    for (const EnterpriseContractReviewQuestion &question : questions)
        array.push_back(question.encode());
    return {{"review_id", reviewID}, {"questions", std::move(array)}};
}

EnterpriseContractReviewAnswer EnterpriseContractReviewAnswer::decode(const nlohmann::json &json,
                                                                      const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseContractReviewAnswer answer;
    answer.id = in.string("id");
    answer.answer = in.string("answer");
    return answer;
}

nlohmann::json EnterpriseContractReviewAnswer::encode() const
{
    return {{"id", id}, {"answer", answer}};
}

} // namespace brannoway
