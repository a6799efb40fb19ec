/*
 * Tests decoding and encoding of the case-access records: a principal, a list of principals, an
 * assignment, the permission enum, and the create, update and revoke request bodies. Each table
 * test starts from one valid JSON base and derives rows with `with` and `removed`. It runs every
 * row through expectDecodeOutcome under a SCOPED_TRACE label. The rows show the order of checks: a
 * key set that differs from the schema fails as DataCorrupted with kSchema and an empty path. Null
 * and wrong types fail next, and content rules last, as InvalidResponse. The golden tests pass
 * fixtures and bodies to the shared checkers.
 */
#include "Brannoway/cases/EnterpriseCaseAccess.h"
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

// 64 lowercase characters, the exact length and case the assignment rows require of
// conflict_evidence_sha256; 63, 65 or one upper-case letter is rejected.
const std::string kCaseAccessDigest(64, 'a');
// Message expected with DataCorrupted whenever a key is missing or extra, as opposed to a type or
// content error.
const std::string kSchema = "Unexpected privileged-session response schema";

// A valid principal with exactly six keys; a row that adds or removes a key breaks the key set.
// The userID parameter lets the list test build distinct users.
json principal(const std::string &userID = "u1")
{
    return {{"principal_user_id", userID}, {"principal_kind", "company_employee"},
            {"principal_record_id", "e1"}, {"display_name", "张三"},
            {"department", "法务部"},      {"active", true}};
}

// A valid active assignment: status active with revoked_at null, conflict cleared and version 2.
// The digest is spliced between the two raw-string parts.
json caseAccessAssignment()
{
    return json::parse(
        R"({"id":"a1","case_id":"c1","principal_user_id":"u1","principal_kind":"company_employee",
        "principal_record_id":"e1","department_snapshot":"法务部","permission":"contributor",
        "conflict_status":"cleared","conflict_evidence_sha256":")" +
        kCaseAccessDigest + R"(","status":"active","version":2,"expires_at":null,"revoked_at":null,
        "created_at":"2026-03-01T08:00:00Z","updated_at":"2026-03-01T08:00:00Z"})");
}

// One table row: the label shown by SCOPED_TRACE, the JSON to decode and the expected outcome. An
// empty outcome, as in the "valid" row, expects a successful decode.
struct AccessRow
{
    const char *label;
    json input;
    DecodeOutcome outcome;
};

TEST(EnterpriseCaseAccessPrincipal, KeySetThenTypesThenContentRules)
{
    const json base = principal();
    // A missing "active" gives DataCorrupted rather than KeyNotFound, because the key set is
    // checked first. Blank means whitespace only, including U+3000 and newline. principal_kind is
    // compared case-sensitively. Ids must only be non-empty, so a single space passes.
    const AccessRow rows[] = {
        {"valid", base, {}},
        {"a seventh key", with(base, "extra", 1), {Kind::DataCorrupted, "", kSchema}},
        {"without active", with(base, "active", removed()), {Kind::DataCorrupted, "", kSchema}},
        {"active null", with(base, "active", nullptr), {Kind::ValueNotFound, "active"}},
        {"active as text", with(base, "active", "true"), {Kind::TypeMismatch, "active"}},
        {"inactive", with(base, "active", false), {Kind::InvalidResponse}},
        {"blank display name", with(base, "display_name", " \u3000"), {Kind::InvalidResponse}},
        {"blank department", with(base, "department", "\n"), {Kind::InvalidResponse}},
        {"empty user", with(base, "principal_user_id", ""), {Kind::InvalidResponse}},
        {"empty record", with(base, "principal_record_id", ""), {Kind::InvalidResponse}},
        {"other kind", with(base, "principal_kind", "Company_Employee"), {Kind::InvalidResponse}},
        {"a single space is not empty", with(base, "principal_user_id", " "), {}},
    };
    for (const AccessRow &row : rows) {
        SCOPED_TRACE(row.label);
        // The decoded value is discarded; only whether and how decode throws is checked.
        expectDecodeOutcome([](const json &j) { (void)EnterpriseCaseAccessPrincipal::decode(j); }, row.input,
                            row.outcome);
    }
    // Content rules test trimmed text, but the decoded fields keep the surrounding spaces.
    EXPECT_EQ(EnterpriseCaseAccessPrincipal::decode(with(base, "display_name", " 张三 ")).displayName,
              " 张三 ")
        << "fields are kept untrimmed";
}

TEST(EnterpriseCaseAccessPrincipals, AtMostOneThousandDistinctUsers)
{
    // Builds {"items": [...]} with users u0 to u(count-1), all distinct unless a test changes one.
    auto list = [](std::size_t count) {
        json items = json::array();
        for (std::size_t i = 0; i < count; ++i)
            items.push_back(principal("u" + std::to_string(i)));
        return json{{"items", items}};
    };
    auto decode = [](const json &j) { (void)EnterpriseCaseAccessPrincipals::decode(j); };
    // 1000 items is the upper bound that still decodes; 1001 fails as InvalidResponse.
    EXPECT_EQ(EnterpriseCaseAccessPrincipals::decode(list(1000)).items.size(), 1000u);
    expectDecodeOutcome(decode, list(1001), {Kind::InvalidResponse});
    json duplicate = list(3);
    // Item 2 now repeats item 0's user id, which is rejected even though each element is valid
    // alone.
    duplicate["items"][2]["principal_user_id"] = "u0";
    expectDecodeOutcome(decode, duplicate, {Kind::InvalidResponse});
    json badElement = list(3);
    badElement["items"][2].erase("department");
    // A key-set error inside an element is reported at the element path items[2], not at the
    // missing key.
    expectDecodeOutcome(decode, badElement, {Kind::DataCorrupted, "items[2]", kSchema});
    badElement = list(3);
    badElement["items"][1]["display_name"] = 5;
    // A type error is reported down to the field, as items[1].display_name.
    expectDecodeOutcome(decode, badElement, {Kind::TypeMismatch, "items[1].display_name"});
    // A top-level "total" next to "items" breaks the list's own exact key set.
    expectDecodeOutcome(decode, with(list(1), "total", 1), {Kind::DataCorrupted, "", kSchema});
}

TEST(EnterpriseCaseAccessAssignment, DecodingTable)
{
    const json base = caseAccessAssignment();
    const json revoked = with(with(base, "status", "revoked"), "revoked_at", "2026-03-02T08:00:00Z");
    // An expiry that is not a date still decodes, so expires_at is only type-checked. Status and
    // revoked_at must agree in both directions. Conflict must be cleared and version at least 1.
    // Unknown permission or status strings fail as DataCorrupted at that field, not as
    // InvalidResponse.
    const AccessRow rows[] = {
        {"active without revocation", base, {}},
        {"revoked with revocation", revoked, {}},
        {"expiry that is no date", with(base, "expires_at", "whenever"), {}},
        {"without revoked_at", with(base, "revoked_at", removed()), {Kind::DataCorrupted, "", kSchema}},
        {"an extra key", with(base, "note", "x"), {Kind::DataCorrupted, "", kSchema}},
        {"revoked without time", with(base, "status", "revoked"), {Kind::InvalidResponse}},
        {"active with time", with(base, "revoked_at", "2026-03-02T08:00:00Z"), {Kind::InvalidResponse}},
        {"conflict pending", with(base, "conflict_status", "pending"), {Kind::InvalidResponse}},
        {"version 0", with(base, "version", 0), {Kind::InvalidResponse}},
        {"null digest", with(base, "conflict_evidence_sha256", nullptr), {Kind::InvalidResponse}},
        {"upper-case digest",
         with(base, "conflict_evidence_sha256", std::string(63, 'a') + "A"),
         {Kind::InvalidResponse}},
        {"63-character digest",
         with(base, "conflict_evidence_sha256", std::string(63, 'a')),
         {Kind::InvalidResponse}},
        {"65-character digest",
         with(base, "conflict_evidence_sha256", std::string(65, 'a')),
         {Kind::InvalidResponse}},
        {"blank department", with(base, "department_snapshot", "  "), {Kind::InvalidResponse}},
        {"empty case", with(base, "case_id", ""), {Kind::InvalidResponse}},
        {"permission in capitals", with(base, "permission", "READER"), {Kind::DataCorrupted, "permission"}},
        {"unknown status", with(base, "status", "paused"), {Kind::DataCorrupted, "status"}},
        {"version with a fraction", with(base, "version", 2.5), {Kind::TypeMismatch, "version"}},
        {"created_at null", with(base, "created_at", nullptr), {Kind::ValueNotFound, "created_at"}},
        {"expiry as number", with(base, "expires_at", 1), {Kind::TypeMismatch, "expires_at"}},
    };
    for (const AccessRow &row : rows) {
        SCOPED_TRACE(row.label);
        expectDecodeOutcome([](const json &j) { (void)EnterpriseCaseAccessAssignment::decode(j); }, row.input,
                            row.outcome);
    }
    // Decoding the consistent revoked pair maps the enums and keeps revokedAt as the text sent.
    const EnterpriseCaseAccessAssignment decoded = EnterpriseCaseAccessAssignment::decode(revoked);
    EXPECT_EQ(decoded.permission, EnterpriseCaseAccessPermission::Contributor);
    EXPECT_EQ(decoded.status, EnterpriseCaseAccessStatus::Revoked);
    EXPECT_EQ(decoded.revokedAt, "2026-03-02T08:00:00Z");
}

TEST(EnterpriseCaseAccessPermission, RawValuesAreExact)
{
    // Lookup is exact: "Manager" with a capital finds nothing.
    EXPECT_EQ(enterpriseCaseAccessPermission("manager"), EnterpriseCaseAccessPermission::Manager);
    EXPECT_EQ(enterpriseCaseAccessPermission("Manager"), std::nullopt);
    std::vector<std::string_view> order;
    for (const auto &[permission, raw] : kEnterpriseCaseAccessPermissions)
        order.push_back(rawValue(permission));
    // kEnterpriseCaseAccessPermissions is iterated in the order reader, contributor, manager.
    EXPECT_EQ(order, (std::vector<std::string_view>{"reader", "contributor", "manager"}));
}

TEST(EnterpriseCaseAccessRequests, BodiesHaveExactlyTheirKeys)
{
    // Field order is user id, permission, digest, optional expiry and expected case version. With
    // no expiry, the body has four keys and no expires_at.
    EnterpriseCaseAccessCreateRequest create{"u1", EnterpriseCaseAccessPermission::Manager, kCaseAccessDigest,
                                             std::nullopt, 7};
    EXPECT_EQ(create.encode(), json::parse(R"({"principal_user_id":"u1","permission":"manager",
        "conflict_evidence_sha256":")" + kCaseAccessDigest +
                                           R"(","expected_case_version":7})"));
    create.expiresAt = "2026-03-01T08:00:00.000Z";
    // Setting expiresAt adds exactly one key, giving 5.
    EXPECT_EQ(keysOf(create.encode()).size(), 5u);
    EXPECT_EQ(create.encode().at("expires_at"), "2026-03-01T08:00:00.000Z");

    // Fields are permission, digest, optional expiry, expected case version and expected
    // assignment version.
    EnterpriseCaseAccessUpdateRequest update{EnterpriseCaseAccessPermission::Reader, kCaseAccessDigest,
                                             std::nullopt, 7, 3};
    EXPECT_EQ(keysOf(update.encode()),
              (std::set<std::string>{"permission", "conflict_evidence_sha256", "expected_case_version",
                                     "expected_assignment_version"}));
    update.expiresAt = "2026-03-01T08:00:00.000Z";
    EXPECT_EQ(keysOf(update.encode()).count("expires_at"), 1u);

    // Revoke has no optional field, so its body always has these three keys.
    const EnterpriseCaseAccessRevokeRequest revoke{"离职交接", 7, 3};
    EXPECT_EQ(revoke.encode(), json::parse(R"({"reason":"离职交接","expected_case_version":7,
        "expected_assignment_version":3})"));
}

TEST(EnterpriseCaseAccess, GoldenFixtures)
{
    testing::checkGoldenFixtures<EnterpriseCaseAccessPrincipal>({principal(), principal()});
    // Includes an empty items array, which the list decodes without error.
    testing::checkGoldenFixtures<EnterpriseCaseAccessPrincipals>(
        {json{{"items", {principal()}}}, json{{"items", json::array()}}});

    // A revoked assignment that also has an expiry, so the fixtures cover a non-null expires_at.
    const json revoked =
        with(with(with(caseAccessAssignment(), "status", "revoked"), "revoked_at", "2026-03-02T08:00:00Z"),
             "expires_at", "2026-04-01T08:00:00Z");
    testing::checkGoldenFixtures<EnterpriseCaseAccessAssignment>({revoked, caseAccessAssignment()});
}

TEST(EnterpriseCaseAccessRequests, GoldenBodies)
{
    const std::string expiry = "2026-03-01T08:00:00.000Z";
    // Each call gives one request with an expiry and one without, each followed by the body it
    // should encode to.
    testing::checkGoldenBody(EnterpriseCaseAccessCreateRequest{"u1",
                                                               EnterpriseCaseAccessPermission::Contributor,
                                                               kCaseAccessDigest, expiry, 7},
                             json{{"principal_user_id", "u1"},
                                  {"permission", "contributor"},
                                  {"conflict_evidence_sha256", kCaseAccessDigest},
                                  {"expires_at", expiry},
                                  {"expected_case_version", 7}},
                             EnterpriseCaseAccessCreateRequest{"u1", EnterpriseCaseAccessPermission::Reader,
                                                               kCaseAccessDigest, std::nullopt, 7},
                             json{{"principal_user_id", "u1"},
                                  {"permission", "reader"},
                                  {"conflict_evidence_sha256", kCaseAccessDigest},
                                  {"expected_case_version", 7}});
    testing::checkGoldenBody(EnterpriseCaseAccessUpdateRequest{EnterpriseCaseAccessPermission::Manager,
                                                               kCaseAccessDigest, expiry, 7, 3},
                             json{{"permission", "manager"},
                                  {"conflict_evidence_sha256", kCaseAccessDigest},
                                  {"expires_at", expiry},
                                  {"expected_case_version", 7},
                                  {"expected_assignment_version", 3}},
                             EnterpriseCaseAccessUpdateRequest{EnterpriseCaseAccessPermission::Reader,
                                                               kCaseAccessDigest, std::nullopt, 7, 3},
                             json{{"permission", "reader"},
                                  {"conflict_evidence_sha256", kCaseAccessDigest},
                                  {"expected_case_version", 7},
                                  {"expected_assignment_version", 3}});
    const EnterpriseCaseAccessRevokeRequest revoke{"离职交接", 7, 3};
    const json revokeBody = {
        {"reason", "离职交接"}, {"expected_case_version", 7}, {"expected_assignment_version", 3}};
    // Revoke has no variant, so the same request and body are passed twice.
    testing::checkGoldenBody(revoke, revokeBody, revoke, revokeBody);
}

} // namespace
} // namespace brannoway
