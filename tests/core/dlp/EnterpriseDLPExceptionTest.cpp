/*
 * Tests EnterpriseDLPException decoding, the lifecycle consistency checks applied while decoding,
 * the one-step transition check used on decision answers, and the reason normalizer. Each decoding
 * case patches top-level keys of the pending fixture and either expects success or expects a
 * DataCorrupted error, with the lifecycle or schema message. Transition tests compare a decided
 * answer with the exception it came from. The reason test runs raw strings through the normalizer
 * and expects either the trimmed text or a 422-shaped API error.
 */
#include "Brannoway/dlp/EnterpriseDLPException.h"
#include "tests/core/dlp/DLPTestFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::expectAPIError;
using testing::expectDecodingError;
using testing::pendingExceptionJSON;

// The debug description every lifecycle refusal carries. Schema and key errors use other
// descriptions, which lets the tests tell the two kinds of failure apart.
constexpr std::string_view kLifecycleFailure = "Invalid DLP exception lifecycle response";

struct LifecycleCase
{
    std::string name;
    // `accepted` false means decoding must fail as DataCorrupted with the lifecycle message.
    nlohmann::json changes; // members replaced in the pending fixture
    bool accepted;
};

// Shallow overwrite onto a fresh copy of the pending fixture. Nested values are replaced whole.
nlohmann::json changed(const nlohmann::json &changes)
{
    nlohmann::json json = pendingExceptionJSON();
    for (const auto &item : changes.items())
        json[item.key()] = item.value();
    return json;
}

TEST(EnterpriseDLPException, LifecycleTable)
{
    // Approval fields for an actor who is not the fixture's requester, reused by the approved,
    // revoked and expired rows.
    const nlohmann::json approvedByBob{{"approved_by_actor_id", "bob"},
                                       {"approved_at", "2026-03-01T09:00:00Z"}};
    auto with = [](nlohmann::json base, const nlohmann::json &more) {
        for (const auto &item : more.items())
            base[item.key()] = item.value();
        return base;
    };
    // The table fixes these rules. A pending exception has no decision or expiry fields. Approval
    // and rejection need a decider other than the requester plus a time. Revocation needs a
    // revoker and a time, and the requester may revoke. An approver present without an approval
    // time is refused. Expiry needs its time, and consumption needs a prior approval by the
    // requester. Ids may be at most 64 characters, and the revision must be at least 1. The scope
    // must be lowercase, and a two-character release version fails. Timestamps may carry fractions
    // with or without a zone, but a bare date fails.
    const std::vector<LifecycleCase> cases{
        {"pending", nlohmann::json::object(), true},
        {"pending with an approver", approvedByBob, false},
        {"pending with an expiry time", {{"expired_at", "2026-03-02T08:00:00Z"}}, false},
        {"approved by a second person", with(approvedByBob, {{"status", "approved"}}), true},
        {"approved by the requester",
         {{"status", "approved"}, {"approved_by_actor_id", "alice"}, {"approved_at", "2026-03-01T09:00:00Z"}},
         false},
        {"approved without its time", {{"status", "approved"}, {"approved_by_actor_id", "bob"}}, false},
        {"approval time without an approver", {{"approved_at", "2026-03-01T09:00:00Z"}}, false},
        {"rejected by a second person",
         {{"status", "rejected"}, {"rejected_by_actor_id", "bob"}, {"rejected_at", "2026-03-01T09:00:00Z"}},
         true},
        {"rejected by the requester",
         {{"status", "rejected"}, {"rejected_by_actor_id", "alice"}, {"rejected_at", "2026-03-01T09:00:00Z"}},
         false},
        {"revoked while pending",
         {{"status", "revoked"}, {"revoked_by_actor_id", "alice"}, {"revoked_at", "2026-03-01T09:00:00Z"}},
         true},
        {"revoked after approval",
         with(approvedByBob, {{"status", "revoked"},
                              {"revoked_by_actor_id", "carol"},
                              {"revoked_at", "2026-03-01T10:00:00Z"}}),
         true},
        {"revoked, approver without time",
         {{"status", "revoked"},
          {"approved_by_actor_id", "bob"},
          {"revoked_by_actor_id", "carol"},
          {"revoked_at", "2026-03-01T10:00:00Z"}},
         false},
        {"revoked without a revoker", {{"status", "revoked"}}, false},
        {"expired", {{"status", "expired"}, {"expired_at", "2026-03-02T08:00:00Z"}}, true},
        {"expired after approval",
         with(approvedByBob, {{"status", "expired"}, {"expired_at", "2026-03-02T08:00:00Z"}}), true},
        {"expired without its time", {{"status", "expired"}}, false},
        {"consumed by the requester",
         with(approvedByBob, {{"status", "consumed"},
                              {"consumed_by_actor_id", "alice"},
                              {"consumed_at", "2026-03-01T11:00:00Z"}}),
         true},
        {"consumed by someone else",
         with(approvedByBob, {{"status", "consumed"},
                              {"consumed_by_actor_id", "dave"},
                              {"consumed_at", "2026-03-01T11:00:00Z"}}),
         false},
        {"consumed without approval",
         {{"status", "consumed"}, {"consumed_by_actor_id", "alice"}, {"consumed_at", "2026-03-01T11:00:00Z"}},
         false},
        {"id of 64 characters", {{"id", std::string(64, 'e')}}, true},
        {"id of 65 characters", {{"id", std::string(65, 'e')}}, false},
        {"revision 0", {{"revision", 0}}, false},
        {"scope with a capital", {{"policy_scope", "Global"}}, false},
        {"release version of 2 characters", {{"policy_release_version", "v1"}}, false},
        {"requester with a tab", {{"requested_by_actor_id", "ali\tce"}}, false},
        {"expiry with milliseconds and an offset", {{"expires_at", "2026-03-02T08:00:00.123+08:00"}}, true},
        {"expiry with six fraction digits and no zone", {{"expires_at", "2026-03-02T08:00:00.123456"}}, true},
        {"update time as a bare date", {{"updated_at", "2026-03-01"}}, false},
    };
    for (const LifecycleCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an unmodified fixture, so changes never carry over between rows.
        const nlohmann::json json = changed(c.changes);
        if (c.accepted)
            EXPECT_NO_THROW((void)EnterpriseDLPException::decode(json));
        else
            expectDecodingError([&] { (void)EnterpriseDLPException::decode(json); },
                                DecodingError::Kind::DataCorrupted, kLifecycleFailure);
    }
}

TEST(EnterpriseDLPException, EveryKeyMustBePresentAndTyped)
{
    // A nullable key must still be present, set to null. Leaving it out is a schema failure, not a
    // lifecycle one.
    nlohmann::json withoutConsumedAt = pendingExceptionJSON();
    withoutConsumedAt.erase("consumed_at");
    // The exit is read only from exit_key. The same value under another key counts as missing.
    nlohmann::json exitWithoutKeySuffix = pendingExceptionJSON();
    exitWithoutKeySuffix["exit"] = exitWithoutKeySuffix["exit_key"];
    exitWithoutKeySuffix.erase("exit_key");
    for (const nlohmann::json &json : {withoutConsumedAt, exitWithoutKeySuffix})
        expectDecodingError([&] { (void)EnterpriseDLPException::decode(json); },
                            DecodingError::Kind::DataCorrupted, kEnterpriseResponseSchemaFailure);

    // An unknown exit value fails at its own coding path, exit_key, before any lifecycle check
    // runs.
    nlohmann::json unknownExit = pendingExceptionJSON();
    unknownExit["exit_key"] = "email_delivery";
    try {
        (void)EnterpriseDLPException::decode(unknownExit);
        ADD_FAILURE() << "decoded an unknown exit";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind(), DecodingError::Kind::DataCorrupted);
        EXPECT_EQ(error.codingPath().str(), "exit_key");
        EXPECT_NE(error.debugDescription(), kLifecycleFailure);
    }

    // A revision sent as a string is a TypeMismatch, not DataCorrupted.
    nlohmann::json revisionAsText = pendingExceptionJSON();
    revisionAsText["revision"] = "1";
    expectDecodingError([&] { (void)EnterpriseDLPException::decode(revisionAsText); },
                        DecodingError::Kind::TypeMismatch);
}

TEST(EnterpriseDLPException, DecodesTheFields)
{
    const EnterpriseDLPException exception =
        EnterpriseDLPException::decode(changed({{"exit_key", "evidence_text_access"}}));
    EXPECT_EQ(exception.id, "exc-1");
    EXPECT_EQ(exception.exit, EnterpriseDLPExit::EvidenceTextAccess);
    EXPECT_EQ(exception.status, EnterpriseDLPExceptionStatus::Pending);
    EXPECT_EQ(exception.revision, 1);
    EXPECT_EQ(exception.consumedAt, std::nullopt);
    EXPECT_FALSE(exception.isApproved());
    EXPECT_TRUE(exception.isRequested(std::string("alice")));
    EXPECT_FALSE(exception.isRequested(std::string("bob")));
    // With no identity given, nobody counts as the requester.
    EXPECT_FALSE(exception.isRequested(std::nullopt));
}

TEST(EnterpriseDLPException, TransitionMustKeepTheBindingAndRaiseTheRevisionByOne)
{
    const EnterpriseDLPException pending = EnterpriseDLPException::decode(pendingExceptionJSON());
    const EnterpriseDLPException approved =
        EnterpriseDLPException::decode(changed({{"status", "approved"},
                                                {"revision", 2},
                                                {"approved_by_actor_id", "bob"},
                                                {"approved_at", "2026-03-01T09:00:00Z"}}));
    // A valid transition returns the answer unchanged. Its bindings match, its revision is one
    // higher, and its status is the one asked for.
    EXPECT_EQ(approved.validatedTransition(pending, EnterpriseDLPExceptionStatus::Approved), approved);

    EnterpriseDLPException sameRevision = approved;
    sameRevision.revision = 1;
    EnterpriseDLPException otherRequestTime = approved;
    otherRequestTime.requestedAt = "2026-03-01T08:00:01Z";
    EnterpriseDLPException otherRelease = approved;
    otherRelease.policyReleaseVersion = "2026.04";
    // A revision that stays the same, or a change to the request time or release version, breaks
    // the binding.
    for (const EnterpriseDLPException &answer : {sameRevision, otherRequestTime, otherRelease})
        expectAPIError(
            [&] { (void)answer.validatedTransition(pending, EnterpriseDLPExceptionStatus::Approved); },
            EnterpriseAPIError::Case::InvalidResponse);
    // An answer whose status differs from the requested target is refused even when everything
    // else matches.
    expectAPIError(
        [&] { (void)approved.validatedTransition(pending, EnterpriseDLPExceptionStatus::Rejected); },
        EnterpriseAPIError::Case::InvalidResponse);

    // Above the maximum revision, a wrapped successor would be the minimum value. The check
    // refuses that value instead of accepting wraparound as one step higher.
    EnterpriseDLPException atCeiling = pending;
    atCeiling.revision = std::numeric_limits<std::int64_t>::max();
    EnterpriseDLPException wrapped = approved;
    wrapped.revision = std::numeric_limits<std::int64_t>::min();
    expectAPIError(
        [&] { (void)wrapped.validatedTransition(atCeiling, EnterpriseDLPExceptionStatus::Approved); },
        EnterpriseAPIError::Case::InvalidResponse);
}

TEST(EnterpriseDLPExceptionReason, IsTrimmedAndBounded)
{
    // Whitespace at either end, including newlines and tabs, is trimmed before counting, and 8 to
    // 500 characters must remain. A tab or newline inside the text is refused.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"abcdefg", std::nullopt},
        {"   abcdefg   ", std::nullopt},
        {"  abcdefgh  ", "abcdefgh"},
        {"\n理由需要至少八个字\t", "理由需要至少八个字"},
        {std::string(500, 'r'), std::string(500, 'r')},
        {std::string(501, 'r'), std::nullopt},
        {"abcd\tefgh", std::nullopt},
        {"abcd\nefgh", std::nullopt},
    };
    for (const auto &[reason, sent] : cases) {
        SCOPED_TRACE(reason);
        if (sent) {
            EXPECT_EQ(enterpriseDLPExceptionReason(reason), *sent);
            continue;
        }
        try {
            (void)enterpriseDLPExceptionReason(reason);
            ADD_FAILURE() << "accepted";
        } catch (const EnterpriseAPIError &error) {
            // The reason rule is reported with a server failure of status 422 and a fixed message,
            // the same shape the call-level tests expect.
            ASSERT_NE(error.serverFailure(), nullptr);
            EXPECT_EQ(error.serverFailure()->status, 422);
            EXPECT_EQ(error.description(),
                      "例外申请或决定理由至少 8 个字且不超过 500 个字，且不得包含控制字符");
        }
    }
}

} // namespace
} // namespace brannoway
