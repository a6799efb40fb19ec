/*
 * Checks JSON decoding and encoding of the questionnaire start, its questions and answers, and
 * contract signatures. It covers which keys are optional, which are dropped, and which error kind
 * and key path a bad value produces. Round trips and golden fixtures confirm that encoding gives
 * back the accepted input.
 */
#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"
#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brannoway {
namespace {

using testing::DecodeOutcome;
using testing::expectDecodeOutcome;
using testing::removed;
using testing::with;
using Kind = DecodeOutcome::Kind;
using nlohmann::json;

TEST(EnterpriseContractReviewStart, QuestionsDecodeWithOptionalCategoryAndWeight)
{
    EXPECT_TRUE(EnterpriseContractReviewStart::decode(json::parse(R"({"review_id":"r1","questions":[]})"))
                    .questions.empty());
    const auto start = EnterpriseContractReviewStart::decode(json::parse(R"({"review_id":"r1","questions":[
        {"id":"q1","question":"是否约定违约责任？","weight":null},
        {"id":"q2","question":"付款期限？","category":"付款","weight":-3}]})"));
    // A null weight decodes as absent and is left out of the encoded question, while a negative
    // weight is kept.
    EXPECT_EQ(start.questions[0].encode(), json::parse(R"({"id":"q1","question":"是否约定违约责任？"})"));
    EXPECT_EQ(start.questions[1].weight, -3);
    // Encoding and then decoding gives back an equal value.
    EXPECT_EQ(EnterpriseContractReviewStart::decode(start.encode()), start);

    struct Row
    {
        const char *label;
        json input;
        DecodeOutcome outcome;
    };
    const json question = json{{"id", "q1"}, {"question", "?"}};
    // An error names the offending key with its array index, so a bad second question reports
    // questions[1].weight. A fractional or textual weight is a type mismatch, while a missing key
    // and a null value are separate kinds.
    const Row rows[] = {
        {"weight with a fraction",
         json{{"review_id", "r"}, {"questions", {with(question, "weight", 1.5)}}},
         {Kind::TypeMismatch, "questions[0].weight"}},
        {"weight as text",
         json{{"review_id", "r"}, {"questions", {question, with(question, "weight", "2")}}},
         {Kind::TypeMismatch, "questions[1].weight"}},
        {"without questions", json{{"review_id", "r"}}, {Kind::KeyNotFound, "questions"}},
        {"review id null",
         json{{"review_id", nullptr}, {"questions", json::array()}},
         {Kind::ValueNotFound, "review_id"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        expectDecodeOutcome([](const json &j) { (void)EnterpriseContractReviewStart::decode(j); }, row.input,
                            row.outcome);
    }
}

TEST(EnterpriseContractReviewAnswer, EmptyAnswerIsWritten)
{
    const EnterpriseContractReviewAnswer answer{"q1", ""};
    // An empty answer is still written, not omitted.
    EXPECT_EQ(answer.encode(), json::parse(R"({"id":"q1","answer":""})"));
    // Unknown keys such as x are ignored when decoding.
    EXPECT_EQ(
        EnterpriseContractReviewAnswer::decode(json::parse(R"({"id":"q1","answer":"是","x":1})")).answer,
        "是");
    expectDecodeOutcome([](const json &j) { (void)EnterpriseContractReviewAnswer::decode(j); },
                        json{{"id", "q1"}}, {Kind::KeyNotFound, "answer"});
}

TEST(EnterpriseContractSignature, ExtraKeysDroppedAndSigningTimeKeptAsText)
{
    const json base =
        json::parse(R"({"id":"s1","status":"待签署","signer_name":"甲公司","signer_type":"company",
        "signed_at":"下周一","seal":"x"})");
    const EnterpriseContractSignature signature = EnterpriseContractSignature::decode(base);
    EXPECT_EQ(signature.signedAt, "下周一");
    // The unknown seal key is dropped on encode, and signed_at stays the given text rather than
    // being read as a time.
    EXPECT_EQ(signature.encode(), with(base, "seal", removed()));
    // A null or a missing signed_at both decode as absent.
    EXPECT_FALSE(EnterpriseContractSignature::decode(with(base, "signed_at", nullptr)).signedAt.has_value());
    EXPECT_FALSE(
        EnterpriseContractSignature::decode(with(base, "signed_at", removed())).signedAt.has_value());
    expectDecodeOutcome([](const json &j) { (void)EnterpriseContractSignature::decode(j); },
                        with(base, "signer_type", removed()), {Kind::KeyNotFound, "signer_type"});
    // A number for signed_at is a type mismatch, since only text is accepted.
    expectDecodeOutcome([](const json &j) { (void)EnterpriseContractSignature::decode(j); },
                        with(base, "signed_at", 20240501), {Kind::TypeMismatch, "signed_at"});
}

TEST(EnterpriseContractReviewStart, GoldenFixtures)
{
    const json question = json::parse(R"({"id":"q2","question":"付款期限？","category":"付款","weight":3})");
    const json bareQuestion = json::parse(R"({"id":"q1","question":"是否约定违约责任？"})");
    // Each call passes four fixtures; the question fixtures pair one with every optional key and
    // one with none.
    testing::checkGoldenFixtures<EnterpriseContractReviewQuestion>(
        {question, bareQuestion, question, bareQuestion});
    const json start = json{{"review_id", "r1"}, {"questions", {question, bareQuestion}}};
    const json emptyStart = json{{"review_id", "r1"}, {"questions", json::array()}};
    testing::checkGoldenFixtures<EnterpriseContractReviewStart>({start, emptyStart, start, emptyStart});
    const json answer = json{{"id", "q1"}, {"answer", "已约定"}};
    testing::checkGoldenFixtures<EnterpriseContractReviewAnswer>({answer, answer, answer, answer});
}

} // namespace
} // namespace brannoway
