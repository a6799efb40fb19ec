/*
 * Tests EnterpriseContractAnalysisSnapshot. It covers the canonical form of created_at, decoding
 * of the version 1 and version 2 fixtures, the member set each version allows, value rules on
 * single members, and requiringIntegrity, which ties the snapshot digest to every member and to
 * the scope user. Each case starts from a fixture or a decoded snapshot, changes one thing, and
 * expects one specific refusal through the helpers in ContractReviewFixtures.h. Key-set failures
 * must come out as the exact-key DecodingError, and value or seal failures as an InvalidResponse
 * error.
 */
#include "Brannoway/contractreview/EnterpriseContractAnalysisSnapshot.h"
#include "ContractReviewFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace brannoway {
namespace {

using testing::contractFixture;
using testing::refusedAsInvalid;
using testing::refusedByExactKeys;
using Snapshot = EnterpriseContractAnalysisSnapshot;

nlohmann::json snapshotJSON(const char *analysis)
{
    return contractFixture(analysis).at("analysis_snapshot");
}

TEST(EnterpriseContractAnalysisSnapshot, CanonicalCreatedAt)
{
    // The canonical form is UTC without a zone, with six fractional digits. Worked examples:
    // 12:30:00.123456+08:00 becomes 04:30:00.123456. 01:00 on January 1 at +02:00 falls back into
    // the previous year. -00:30 at 23:59:59.9 on the leap day moves to 00:29:59.9 on March 1. ".5"
    // is padded to ".500000".
    const std::pair<std::string_view, std::string_view> accepted[] = {
        {"2024-05-01T12:30:00Z", "2024-05-01T12:30:00.000000"},
        {"2024-05-01T12:30:00.123456+08:00", "2024-05-01T04:30:00.123456"},
        {"2024-05-01T20:30:00.5+08:00", "2024-05-01T12:30:00.500000"},
        {"2024-01-01T01:00:00.000001+02:00", "2023-12-31T23:00:00.000001"},
        {"2024-02-29T23:59:59.9-00:30", "2024-03-01T00:29:59.900000"},
    };
    for (const auto &[text, expected] : accepted)
        EXPECT_EQ(Snapshot::canonicalCreatedAt(text), expected) << text;

    // Refused in order: seven fraction digits, a lower-case z, no zone, February 30, hour 24, an
    // empty fraction, a space for T, an offset without a colon, a trailing newline, an offset of
    // 24:00, and full-width digits.
    const std::string_view refused[] = {
        "2024-05-01T12:30:00.1234567Z", "2024-05-01T12:30:00z",     "2024-05-01T12:30:00",
        "2024-02-30T00:00:00Z",         "2024-05-01T24:00:00Z",     "2024-05-01T12:30:00.Z",
        "2024-05-01 12:30:00Z",         "2024-05-01T12:30:00+0800", "2024-05-01T12:30:00Z\n",
        "2024-05-01T12:30:00+24:00",    "２０２４-05-01T12:30:00Z",
    };
    for (const std::string_view text : refused)
        EXPECT_TRUE(refusedAsInvalid([&] { (void)Snapshot::canonicalCreatedAt(text); })) << text;
}

TEST(EnterpriseContractAnalysisSnapshot, DecodesBothVersions)
{
    const Snapshot two = Snapshot::decode(snapshotJSON("analysis_v2.json"));
    EXPECT_EQ(two.snapshotVersion, 2);
    EXPECT_EQ(two.sequenceNumber, 2);
    EXPECT_EQ(two.createdByUserID, "user-7");
    // Only version 2 carries the review context digest.
    EXPECT_TRUE(two.reviewContextSHA256.has_value());

    const Snapshot one = Snapshot::decode(snapshotJSON("analysis_v1.json"));
    EXPECT_EQ(one.snapshotVersion, 1);
    EXPECT_FALSE(one.reviewContextSHA256.has_value());

    nlohmann::json longID = snapshotJSON("analysis_v1.json");
    longID["snapshot_id"] = std::string(37, 's');
    EXPECT_EQ(Snapshot::decode(longID).snapshotID.size(), 37u) << "the 36-scalar bound is version 2's";
}

TEST(EnterpriseContractAnalysisSnapshot, MemberSetFollowsTheVersion)
{
    nlohmann::json one = snapshotJSON("analysis_v1.json");
    one["review_context_sha256"] = std::string(64, 'a');
    // Version 1 with the version 2 member is refused by the key set, not by value.
    EXPECT_TRUE(refusedByExactKeys([&] { (void)Snapshot::decode(one); }));

    nlohmann::json two = snapshotJSON("analysis_v2.json");
    two.erase("review_context_sha256");
    // Version 2 without that member is refused the same way.
    EXPECT_TRUE(refusedByExactKeys([&] { (void)Snapshot::decode(two); }));

    nlohmann::json unversioned = snapshotJSON("analysis_v2.json");
    unversioned.erase("snapshot_version");
    // Without a version the member set cannot be chosen; any DecodingError is accepted here.
    EXPECT_THROW((void)Snapshot::decode(unversioned), DecodingError);
}

TEST(EnterpriseContractAnalysisSnapshot, RefusesBrokenMembers)
{
    using SnapshotChange = std::function<void(nlohmann::json &)>;
    // Each case changes one member of the version 2 fixture and must be refused by value. A null
    // context digest is present but invalid. Sequence 1 must have a null predecessor and a later
    // sequence must have one. Sequence numbers start at 1. Identifiers of 0 or 37 characters are
    // refused. Digests must be 64 lower-case characters. A 256-character creator is refused.
    const std::pair<const char *, SnapshotChange> cases[] = {
        {"a null context digest", [](auto &s) { s["review_context_sha256"] = nullptr; }},
        {"version 3",
         [](auto &s) {
             s.erase("review_context_sha256");
             // Version 3 is refused even with its member set and contract name made consistent.
             s["snapshot_version"] = 3;
             s["contract"] = "base-contract-analysis-snapshot.v3";
         }},
        {"a contract of another version",
         [](auto &s) { s["contract"] = "base-contract-analysis-snapshot.v1"; }},
        {"sequence 1 with a predecessor", [](auto &s) { s["sequence_no"] = 1; }},
        {"sequence 2 without one", [](auto &s) { s["previous_snapshot_sha256"] = nullptr; }},
        {"sequence 0", [](auto &s) { s["sequence_no"] = 0; }},
        {"an identifier of 37", [](auto &s) { s["snapshot_id"] = std::string(37, 's'); }},
        {"an empty identifier", [](auto &s) { s["snapshot_id"] = ""; }},
        {"a creator of 256", [](auto &s) { s["created_by_user_id"] = std::string(256, 'u'); }},
        {"contract version 0", [](auto &s) { s["contract_version"] = 0; }},
        {"another rule pack", [](auto &s) { s["rule_pack_version"] = "1.0.1"; }},
        {"another assessment contract",
         [](auto &s) { s["assessment_contract"] = "base-contract-dual-axis.v2"; }},
        {"an upper-case digest", [](auto &s) { s["snapshot_sha256"] = std::string(64, 'A'); }},
        {"a short digest", [](auto &s) { s["analysis_payload_sha256"] = std::string(63, 'a'); }},
        {"a time without zone", [](auto &s) { s["created_at"] = "2024-05-01T20:30:00"; }},
    };
    for (const auto &[name, mutate] : cases) {
        nlohmann::json json = snapshotJSON("analysis_v2.json");
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)Snapshot::decode(json); })) << name;
    }
}

TEST(EnterpriseContractAnalysisSnapshot, IntegritySealsEveryMemberAndTheScopeUser)
{
    const Snapshot sealed = Snapshot::decode(snapshotJSON("analysis_v2.json"));
    // The sealed fixture passes for its own creator.
    EXPECT_NO_THROW(sealed.requiringIntegrity("user-7"));

    // The same instant written in another zone, or the fraction padded, keeps the seal.
    Snapshot sameInstant = sealed;
    // The seal covers the canonical instant, so this text, with the same canonical form as the
    // fixture's time, keeps it valid.
    sameInstant.createdAt = "2024-05-01T12:30:00.50Z";
    EXPECT_NO_THROW(sameInstant.requiringIntegrity("user-7"));

    using SnapshotChange = std::function<void(Snapshot &)>;
    const std::string otherDigest(64, 'e');
    // Each change to a single member, including a time one microsecond later or a dropped
    // predecessor, must break the seal.
    const std::pair<const char *, SnapshotChange> cases[] = {
        {"snapshot id", [](auto &s) { s.snapshotID = "snap-0003"; }},
        {"contract", [](auto &s) { s.contract = "base-contract-analysis-snapshot.v1"; }},
        {"contract id", [](auto &s) { s.contractID = "ct-1002"; }},
        {"contract version", [](auto &s) { s.contractVersion = 4; }},
        {"content digest", [&](auto &s) { s.contractContentSHA256 = otherDigest; }},
        {"assessment contract", [](auto &s) { s.assessmentContract += "x"; }},
        {"rule pack id", [](auto &s) { s.rulePackID += "x"; }},
        {"rule pack version", [](auto &s) { s.rulePackVersion = "1.0.1"; }},
        {"rule pack digest", [&](auto &s) { s.rulePackSHA256 = otherDigest; }},
        {"payload digest", [&](auto &s) { s.analysisPayloadSHA256 = otherDigest; }},
        {"sequence", [](auto &s) { s.sequenceNumber = 3; }},
        {"predecessor", [&](auto &s) { s.previousSnapshotSHA256 = otherDigest; }},
        {"no predecessor", [](auto &s) { s.previousSnapshotSHA256.reset(); }},
        {"creator", [](auto &s) { s.createdByUserID = "user-8"; }},
        {"created at", [](auto &s) { s.createdAt = "2024-05-01T20:30:00.500001+08:00"; }},
        {"context digest", [&](auto &s) { s.reviewContextSHA256 = otherDigest; }},
        {"seal", [&](auto &s) { s.snapshotSHA256 = otherDigest; }},
    };
    for (const auto &[name, mutate] : cases) {
        Snapshot changed = sealed;
        mutate(changed);
        EXPECT_TRUE(refusedAsInvalid([&] { changed.requiringIntegrity("user-7"); })) << name;
    }
    // The scope user must match the creator, and an empty user is refused.
    EXPECT_TRUE(refusedAsInvalid([&] { sealed.requiringIntegrity("owner-9"); })) << "another scope user";
    EXPECT_TRUE(refusedAsInvalid([&] { sealed.requiringIntegrity(""); }));
    EXPECT_TRUE(refusedAsInvalid(
        [&] { Snapshot::decode(snapshotJSON("analysis_v1.json")).requiringIntegrity("user-7"); }));
}

TEST(EnterpriseContractAnalysisSnapshot, GoldenFixtures)
{
    // The minimal answer is the first link of a chain: no predecessor, named as null.
    const nlohmann::json full = snapshotJSON("analysis_v2.json");
    nlohmann::json minimal = full;
    // Made the first link of a chain so it keeps the sequence rules tested above: sequence 1 with
    // a null predecessor.
    minimal["sequence_no"] = 1;
    minimal["previous_snapshot_sha256"] = nullptr;
    ::brannoway::testing::checkGoldenFixtures<Snapshot>({full, minimal});
    // A null predecessor decodes to an empty optional.
    EXPECT_FALSE(Snapshot::decode(minimal).previousSnapshotSHA256.has_value());
}

} // namespace
} // namespace brannoway
