/*
 * Pins the JSON decoding rules of the document value types: the generic page, stage and type
 * options, generation metadata, controlled document detail and the generation request. Table tests
 * patch a valid base object with with() and removed(). Each row expects either success or a
 * specific outcome kind, key path and message. Contract breaks such as extra keys, length limits,
 * a zero version or stray whitespace surface as DataCorrupted with one fixed message per type,
 * while structural problems name the offending key. GeneratedDocument is checked for how it
 * resolves its id and attaches a detail, and golden fixtures cover the encoded forms.
 */
#include "Brannoway/documents/EnterpriseDocument.h"
#include "Brannoway/cases/EnterpriseCase.h"
#include "Brannoway/client/EnterprisePage.h"
#include "tests/core/support/FieldRulesDriver.h"
#include "tests/support/RecordTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace brannoway {
namespace {

using testing::DecodeOutcome;
using testing::expectDecodeOutcome;
using testing::keysOf;
using testing::removed;
using testing::with;
using Kind = DecodeOutcome::Kind;
using nlohmann::json;

// Each type reports every contract break with one fixed message, so rows show only that some rule
// fired, not which one.
const std::string kMetadataFailure = "Invalid metadata-only document generation response";
const std::string kDetailFailure = "Invalid controlled document detail response";

// One table row; a default-constructed outcome means the decode must succeed.
struct DocumentRow
{
    const char *label;
    json input;
    DecodeOutcome outcome;
};

// Parsed from text so the fixture has exactly the key set the metadata contract demands, with
// billing and receipt present but null.
json metadata()
{
    return json::parse(R"({"id":"d1","document_id":"d1","case_id":"c1","name":"起诉状","doc_type":"complaint",
        "status":"generated","version":1,"created_at":"2026-03-01T08:00:00Z","updated_at":null,
        "generation_source":"template","billing":null,"model_processing_receipt":null})");
}

// A detail with exactly nine keys; a table row below shows that a tenth key is rejected.
json detail()
{
    return json::parse(
        R"({"id":"d1","case_id":"c1","name":"起诉状","doc_type":"complaint","status":"generated",
        "version":1,"created_at":"2026-03-01T08:00:00Z","updated_at":null,"content":"正文"})");
}

TEST(EnterprisePage, ItemsAndTotalAreRequiredAndTotalIsNotCompared)
{
    auto decode = [](const json &j) { return EnterprisePage<EnterpriseCase>::decode(j); };
    // total is kept as sent, even though only one item is present.
    const auto page = decode(json::parse(R"({"items":[{"id":"c1"}],"total":40})"));
    EXPECT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.total, 40);
    EXPECT_TRUE(decode(json::parse(R"({"items":[],"total":0})")).items.empty());
    // Missing keys and wrong types are reported with the path to the field, here nested through
    // the items array.
    expectDecodeOutcome([&](const json &j) { (void)decode(j); }, json::parse(R"({"items":[]})"),
                        {Kind::KeyNotFound, "total"});
    expectDecodeOutcome([&](const json &j) { (void)decode(j); },
                        json::parse(R"({"items":[{"id":"c1","version":"2"}],
        "total":1})"),
                        {Kind::TypeMismatch, "items[0].version"});
    // Encoding and decoding again yields an equal page.
    EXPECT_EQ(decode(page.encode()), page);
}

TEST(DocumentOptions, StagesAndTypesDecodeWithoutCrossChecks)
{
    const DocumentOptions options = DocumentOptions::decode(json::parse(R"({
        "stages":[{"value":"filing","label":"立案"}],
        "documents_by_stage":{"trial":[{"value":"complaint","label":"起诉状","official_template":false},
                                       {"value":"defence","label":"答辩状","official_template":null}]}})"));
    EXPECT_EQ(options.stages.front().label, "立案");
    const std::vector<DocumentType> &trial = options.documentsByStage.at("trial");
    // A false flag stays false, while a null flag decodes as absent.
    EXPECT_EQ(trial[0].officialTemplate, false);
    EXPECT_FALSE(trial[1].officialTemplate.has_value());
    DocumentType withoutFlag = trial[0];
    withoutFlag.officialTemplate.reset();
    // Equality includes the optional flag, so absent and false compare unequal.
    EXPECT_NE(withoutFlag, trial[0]) << "an absent flag differs from false";
    EXPECT_EQ(DocumentOptions::decode(options.encode()), options);

    auto decode = [](const json &j) { (void)DocumentOptions::decode(j); };
    expectDecodeOutcome(decode, json::parse(R"({"stages":[{"value":"filing"}],"documents_by_stage":{}})"),
                        {Kind::KeyNotFound, "stages[0].label"});
    // Errors inside the stage map put the map key into the path.
    expectDecodeOutcome(
        decode, json::parse(R"({"stages":[],"documents_by_stage":{"trial":[{"value":1,"label":"x"}]}})"),
        {Kind::TypeMismatch, "documents_by_stage.trial[0].value"});
    expectDecodeOutcome(decode, json::parse(R"({"stages":[]})"), {Kind::KeyNotFound, "documents_by_stage"});
}

TEST(CompanyDocumentGenerationMetadata, DecodingTable)
{
    const json base = metadata();
    // Metadata limits: status passes at 40 characters but fails at 41, and doc_type fails at 121.
    // id and document_id must agree, version must be positive, and billing and receipt may be
    // objects but must not be missing. Text fields may not carry trailing blanks or tabs.
    const DocumentRow rows[] = {
        {"valid with nulls", base, {}},
        {"billing and receipt as objects",
         with(with(base, "billing", {{"cost", 1}}), "model_processing_receipt", {{"a", 1}}),
         {}},
        {"content added", with(base, "content", "正文"), {Kind::DataCorrupted, "", kMetadataFailure}},
        {"without billing", with(base, "billing", removed()), {Kind::DataCorrupted, "", kMetadataFailure}},
        {"without receipt",
         with(base, "model_processing_receipt", removed()),
         {Kind::DataCorrupted, "", kMetadataFailure}},
        {"id differs", with(base, "document_id", "d2"), {Kind::DataCorrupted, "", kMetadataFailure}},
        {"version 0", with(base, "version", 0), {Kind::DataCorrupted, "", kMetadataFailure}},
        {"status of 41",
         with(base, "status", std::string(41, 's')),
         {Kind::DataCorrupted, "", kMetadataFailure}},
        {"status of 40", with(base, "status", std::string(40, 's')), {}},
        {"name with trailing space",
         with(base, "name", "起诉状 "),
         {Kind::DataCorrupted, "", kMetadataFailure}},
        {"id with a tab",
         with(with(base, "id", "d\t1"), "document_id", "d\t1"),
         {Kind::DataCorrupted, "", kMetadataFailure}},
        {"empty case", with(base, "case_id", ""), {Kind::DataCorrupted, "", kMetadataFailure}},
        {"doc type of 121",
         with(base, "doc_type", std::string(121, 't')),
         {Kind::DataCorrupted, "", kMetadataFailure}},
        {"version as text", with(base, "version", "1"), {Kind::TypeMismatch, "version"}},
        {"created_at null", with(base, "created_at", nullptr), {Kind::ValueNotFound, "created_at"}},
        {"updated_at as number", with(base, "updated_at", 5), {Kind::TypeMismatch, "updated_at"}},
        {"generation source null",
         with(base, "generation_source", nullptr),
         {Kind::ValueNotFound, "generation_source"}},
    };
    for (const DocumentRow &row : rows) {
        SCOPED_TRACE(row.label);
        // The check covers both success and the exact failure kind, path and message.
        expectDecodeOutcome([](const json &j) { (void)CompanyDocumentGenerationMetadata::decode(j); },
                            row.input, row.outcome);
    }
}

TEST(EnterpriseDocumentDetail, DecodingTable)
{
    const json base = detail();
    // Unlike metadata, the detail allows empty or blank name, type and status, but not empty
    // content. An id of 101 characters, a zero-width space in case_id, an extra key or a missing
    // updated_at each break the contract.
    const DocumentRow rows[] = {
        {"valid", base, {}},
        {"empty name, type and status",
         with(with(with(base, "name", ""), "doc_type", " "), "status", ""),
         {}},
        {"empty content", with(base, "content", ""), {Kind::DataCorrupted, "", kDetailFailure}},
        {"version 0", with(base, "version", 0), {Kind::DataCorrupted, "", kDetailFailure}},
        {"id of 101", with(base, "id", std::string(101, 'd')), {Kind::DataCorrupted, "", kDetailFailure}},
        {"case with control", with(base, "case_id", "c\u200b1"), {Kind::DataCorrupted, "", kDetailFailure}},
        {"a tenth key", with(base, "billing", nullptr), {Kind::DataCorrupted, "", kDetailFailure}},
        {"without updated_at",
         with(base, "updated_at", removed()),
         {Kind::DataCorrupted, "", kDetailFailure}},
        {"created_at null", with(base, "created_at", nullptr), {Kind::ValueNotFound, "created_at"}},
        {"content as array", with(base, "content", json::array()), {Kind::TypeMismatch, "content"}},
    };
    for (const DocumentRow &row : rows) {
        SCOPED_TRACE(row.label);
        expectDecodeOutcome([](const json &j) { (void)EnterpriseDocumentDetail::decode(j); }, row.input,
                            row.outcome);
    }
}

TEST(EnterpriseDocumentDetail, ContentLimitCountsCharactersNotBytes)
{
    auto decode = [](const json &j) { (void)EnterpriseDocumentDetail::decode(j); };
    // The limit sits at two million: this passes and one character more fails.
    expectDecodeOutcome(decode, with(detail(), "content", std::string(2'000'000, 'a')), {});
    expectDecodeOutcome(decode, with(detail(), "content", std::string(2'000'001, 'a')),
                        {Kind::DataCorrupted, "", kDetailFailure});
    // 1,000,000 Chinese characters are 3,000,000 bytes but within the limit.
    std::string wide;
    for (int i = 0; i < 1'000'000; ++i)
        wide += "字";
    expectDecodeOutcome(decode, with(detail(), "content", wide), {});
}

TEST(GeneratedDocument, ResolvedIdTextAndAttachingTheMatchingDetail)
{
    const GeneratedDocument document =
        GeneratedDocument::fromMetadata(CompanyDocumentGenerationMetadata::decode(metadata()));
    // Metadata alone has no text, and text() gives an empty string for it.
    EXPECT_EQ(document.text(), "");
    EXPECT_EQ(document.resolvedID(), "d1");

    // attaching returns a new document; the original still has no content, as checked after the
    // loop.
    const GeneratedDocument read = document.attaching(EnterpriseDocumentDetail::decode(detail()));
    EXPECT_EQ(read.text(), "正文");
    EXPECT_EQ(read.id, document.id);

    // If any identifying field of the detail differs from the metadata, attaching throws
    // InvalidResponse; version 2 against metadata version 1 counts as different.
    for (const auto &[key, value] : std::vector<std::pair<std::string, json>>{{"id", "d2"},
                                                                              {"case_id", "c2"},
                                                                              {"name", "答辩状"},
                                                                              {"doc_type", "x"},
                                                                              {"status", "draft"},
                                                                              {"version", 2}}) {
        SCOPED_TRACE(key);
        const EnterpriseDocumentDetail other = EnterpriseDocumentDetail::decode(with(detail(), key, value));
        try {
            (void)document.attaching(other);
            ADD_FAILURE() << "a detail of another document was attached";
        } catch (const EnterpriseAPIError &error) {
            EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        }
    }
    EXPECT_FALSE(document.content.has_value());

    // resolvedID trims: a blank id falls back to the trimmed documentID, and an ideographic space
    // also counts as blank, leaving no id at all.
    GeneratedDocument blank = document;
    blank.id = " \n";
    blank.documentID = "  d9 ";
    EXPECT_EQ(blank.resolvedID(), "d9");
    blank.documentID = "\u3000";
    EXPECT_EQ(blank.resolvedID(), std::nullopt);
}

TEST(DocumentGenerationRequest, ConstantsWinAndAmountIsOptional)
{
    // The decoded body asks for mode ai and a different identity label.
    const DocumentGenerationRequest decoded = DocumentGenerationRequest::decode(json::parse(
        R"({"case_id":"c1","document_type":"complaint","case_stage":"trial","generation_mode":"ai",
            "identity_label":"个人","lawsuit_request":"","facts_reasons":"","notes":""})"));
    // Mode and label are constants: whatever was decoded, the getter and the encoder give template
    // and the fixed label.
    EXPECT_EQ(decoded.generationMode(), "template");
    const json body = decoded.encode();
    EXPECT_EQ(body.at("generation_mode"), "template");
    EXPECT_EQ(body.at("identity_label"), "企业方身份");
    // Eight keys, because total_amount is left out while unset.
    EXPECT_EQ(keysOf(body).size(), 8u);
    DocumentGenerationRequest withAmount = decoded;
    withAmount.totalAmount = 5000;
    EXPECT_EQ(withAmount.encode().at("total_amount").get<double>(), 5000.0);
    // notes is required on decode even when it is empty.
    expectDecodeOutcome([](const json &j) { (void)DocumentGenerationRequest::decode(j); },
                        with(body, "notes", removed()), {Kind::KeyNotFound, "notes"});
}

TEST(EnterpriseDocument, GoldenFixtures)
{
    // Metadata with every nullable field filled and the bare base both serve as golden fixtures.
    testing::checkGoldenFixtures<CompanyDocumentGenerationMetadata>(
        {with(with(with(metadata(), "updated_at", "2026-03-02T08:00:00Z"), "billing", {{"cost", 1}}),
              "model_processing_receipt", {{"model", "m"}}),
         metadata()});
    testing::checkGoldenFixtures<EnterpriseDocumentDetail>(
        {with(detail(), "updated_at", "2026-03-02T08:00:00Z"), detail()});

    const json type = json::parse(R"({"value":"complaint","label":"起诉状","official_template":false})");
    const json bareType = json::parse(R"({"value":"complaint","label":"起诉状"})");
    testing::checkGoldenFixtures<DocumentType>({type, bareType, type, bareType});
    const json stage = json::parse(R"({"value":"trial","label":"审理"})");
    testing::checkGoldenFixtures<DocumentStage>({stage, stage, stage, stage});
    const json options = json{{"stages", {stage}}, {"documents_by_stage", {{"trial", {type, bareType}}}}};
    const json noOptions = json{{"stages", json::array()}, {"documents_by_stage", json::object()}};
    testing::checkGoldenFixtures<DocumentOptions>({options, noOptions, options, noOptions});

    const json request = json::parse(R"({"case_id":"c1","document_type":"complaint","case_stage":"trial",
        "generation_mode":"template","identity_label":"企业方身份","lawsuit_request":"赔偿",
        "facts_reasons":"违约","total_amount":5000.5,"notes":"加急"})");
    const json bareRequest = with(request, "total_amount", removed());
    // The request fixtures mix full bodies with bare ones lacking total_amount, and one also lacks
    // mode and identity label.
    testing::checkGoldenFixtures<DocumentGenerationRequest>(
        {request, with(with(bareRequest, "generation_mode", removed()), "identity_label", removed()), request,
         bareRequest});
}

} // namespace
} // namespace brannoway
