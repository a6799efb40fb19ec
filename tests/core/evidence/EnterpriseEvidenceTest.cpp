/*
 * Checks EnterpriseEvidence decoding, the title fallback and encoding, using table rows for the
 * error cases. Decoding ignores unknown keys, treats null as absent, keeps a file_size of 0
 * distinct from a missing one and reports the failing field's path. Encoding writes id first and
 * then only present fields in a fixed key order, and the golden fixtures round-trip unchanged.
 */
#include "Brannoway/evidence/EnterpriseEvidence.h"
#include "Brannoway/support/StrictJson.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace brannoway {
namespace {

TEST(EnterpriseEvidence, DecodesOptionalFieldsAndRefusesWrongTypes)
{
    // The extra key is ignored, and created_at is taken as plain text without parsing.
    const EnterpriseEvidence full = EnterpriseEvidence::decode(nlohmann::json::parse(R"({
        "id": "e1", "case_id": "c1", "case_name": "合同纠纷", "evidence_name": "付款凭证",
        "name": "凭证", "evidence_type": "付款凭证", "file_size": 0, "created_at": "昨天", "extra": true})"));
    // The aggregate order is id, caseID, caseName, evidenceName, name, evidenceType, fileSize,
    // createdAt.
    EXPECT_EQ(full, (EnterpriseEvidence{"e1", "c1", "合同纠纷", "付款凭证", "凭证", "付款凭证", 0, "昨天"}));

    const EnterpriseEvidence bare = EnterpriseEvidence::decode(
        nlohmann::json::parse(R"({"id": "e2", "case_id": null, "file_size": null})"));
    EXPECT_EQ(bare, EnterpriseEvidence{"e2"});
    // A null file_size decodes as absent, which is not equal to an explicit 0.
    EXPECT_NE(bare, (EnterpriseEvidence{"e2", {}, {}, {}, {}, {}, 0, {}}));
    // A negative size is accepted as is.
    EXPECT_EQ(EnterpriseEvidence::decode(nlohmann::json::parse(R"({"id": "e3", "file_size": -5})")).fileSize,
              -5);

    struct Row
    {
        const char *json;
        DecodingError::Kind kind;
        const char *path;
    };
    // A missing id is KeyNotFound and a null id is ValueNotFound. A string or fractional file_size
    // is TypeMismatch. With both name and case_id wrong, name is reported, matching the encoder's
    // key order.
    const Row rows[] = {
        {R"({"name": "x"})", DecodingError::Kind::KeyNotFound, "id"},
        {R"({"id": null})", DecodingError::Kind::ValueNotFound, "id"},
        {R"({"id": "e", "file_size": "12"})", DecodingError::Kind::TypeMismatch, "file_size"},
        {R"({"id": "e", "file_size": 1.5})", DecodingError::Kind::TypeMismatch, "file_size"},
        {R"({"id": "e", "name": 1, "case_id": 2})", DecodingError::Kind::TypeMismatch, "name"},
    };
    for (const Row &row : rows) {
        try {
            EnterpriseEvidence::decode(nlohmann::json::parse(row.json));
            ADD_FAILURE() << row.json;
        } catch (const DecodingError &error) {
            EXPECT_EQ(error.kind(), row.kind) << row.json;
            EXPECT_EQ(error.codingPath().str(), row.path) << row.json;
        }
    }
}

// The title trims spaces, tabs, newlines and the ideographic space U+3000. A blank evidenceName
// falls back to name, and a blank name falls back to the fixed text.
TEST(EnterpriseEvidence, TitleFallsBackFromEvidenceNameToNameToAFixedText)
{
    struct Row
    {
        std::optional<std::string> evidenceName;
        std::optional<std::string> name;
        std::string title;
    };
    const Row rows[] = {
        {" 付款凭证\n", "凭证", "付款凭证"},
        {std::nullopt, "  聊天记录  ", "聊天记录"},
        {" \n\u3000", "照片", "照片"},
        {"  ", "\t", "未命名证据"},
        {std::nullopt, std::nullopt, "未命名证据"},
    };
    for (const Row &row : rows) {
        EnterpriseEvidence evidence{"e1"};
        evidence.evidenceName = row.evidenceName;
        evidence.name = row.name;
        EXPECT_EQ(evidence.title(), row.title);
    }
}

// Fields are set out of key order to show the encoder fixes the order, and unset keys are left
// out.
TEST(EnterpriseEvidence, EncodesIdFirstThenOnlyPresentFieldsInKeyOrder)
{
    EnterpriseEvidence evidence{"e1"};
    EXPECT_EQ(evidence.encode().dump(), R"({"id":"e1"})");
    evidence.createdAt = "2024-01-01T00:00:00Z";
    evidence.fileSize = 12;
    evidence.caseID = "c1";
    evidence.name = "n";
    EXPECT_EQ(evidence.encode().dump(),
              R"({"id":"e1","name":"n","case_id":"c1","file_size":12,"created_at":"2024-01-01T00:00:00Z"})");
    // Decoding the encoded form gives back an equal value.
    EXPECT_EQ(EnterpriseEvidence::decode(nlohmann::json(evidence.encode())), evidence);
}

TEST(EnterpriseEvidence, GoldenFixtures)
{
    const nlohmann::json full = nlohmann::json::parse(R"({"id":"e1","name":"凭证","case_id":"c1",
        "case_name":"合同纠纷","evidence_name":"付款凭证","evidence_type":"凭证","file_size":12,
        "created_at":"2024-01-01T00:00:00Z"})");
    const nlohmann::json minimal = {{"id", "e1"}};
    testing::checkGoldenFixtures<EnterpriseEvidence>({full, minimal});
    // Re-encoding each fixture reproduces its JSON exactly, with no keys added or dropped.
    EXPECT_EQ(nlohmann::json(EnterpriseEvidence::decode(full).encode()), full);
    EXPECT_EQ(nlohmann::json(EnterpriseEvidence::decode(minimal).encode()), minimal);
}

} // namespace
} // namespace brannoway
