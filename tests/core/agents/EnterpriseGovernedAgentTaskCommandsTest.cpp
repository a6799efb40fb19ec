/*
 * Tests the makers, encoders and decoders of the governed agent's task and processing-consent
 * commands. Each maker trims whitespace from the identifiers and key, checks every argument
 * against its rule, and throws EnterpriseAPIError when one fails. Each encoder writes a JSON body
 * that binds the case as a resource and sets its confirm flag to true. A table of rows pins the
 * boundary of each rule. Decoded consents are shown to reach isSafeRequest only while every field
 * still holds, and the key makers are checked for prefix, length, UUID form and freshness.
 */
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"

#include "Brannoway/agents/EnterpriseGovernedAgentContract.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "tests/core/agents/GovernedAgentFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::kCaseID;
using testing::kCaseVersion;
using CreateRequest = EnterpriseGovernedAgentTaskCreateRequest;
using Cancel = EnterpriseGovernedAgentTaskCancelRequest;
using DisclosureRequest = EnterpriseGovernedAgentProcessingDisclosureRequest;
using TaskCommandsConsent = EnterpriseGovernedAgentProcessingConsentRequest;
using Revoke = EnterpriseGovernedAgentProcessingConsentRevokeRequest;

// One key that passes the key rule, shared by every maker call; tests pad it to show trimming, and
// rows replace it with short or spaced keys to show refusal.
const std::string kTaskCommandsKey = "task:0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kNotice = "processing-notice-2026.1";
// Distinct digests for the disclosure and the manifest, so an encoder that swapped the two fields
// would fail the equality checks below.
const std::string kDisclosureDigest = testing::digest('d');
const std::string kManifestDigest = testing::digest('e');

/// A consent command of sound arguments but for the ones a row changes.
struct ConsentArguments
{
    std::string caseID{kCaseID};
    // The defaults lie inside the accepted ranges the table below pins: a task sequence from 1 up
    // to 2147483647, and a consent sequence from 0 up to 2147483647.
    std::int64_t taskSequence = 4;
    std::int64_t consentSequence = 2;
    std::string notice = kNotice;
    std::string disclosureDigest = kDisclosureDigest;
    std::string manifestDigest = kManifestDigest;

    // The case version and the key stay fixed, so a row can vary only the fields held in this
    // struct.
    [[nodiscard]] TaskCommandsConsent make() const
    {
        return TaskCommandsConsent::make(caseID, kCaseVersion, taskSequence, consentSequence,
                                         kTaskCommandsKey, notice, disclosureDigest, manifestDigest);
    }
};

// Reports whether the maker threw EnterpriseAPIError. A refusal of any kind other than
// InvalidResponse also records a test failure, and any other exception type escapes and fails the
// test.
bool taskCommandsRefused(const std::function<void()> &make)
{
    try {
        make();
        return false;
    } catch (const EnterpriseAPIError &error) {
        EXPECT_EQ(error.kind(), EnterpriseAPIError::Case::InvalidResponse);
        return true;
    }
}

TEST(EnterpriseGovernedAgentTaskCommands, MakersTrimIdentifiersAndKeysAndBindTheCase)
{
    // Newline, space and tab on both sides show that each maker trims leading and trailing
    // whitespace before it encodes the key.
    const std::string paddedKey = "\n " + kTaskCommandsKey + "\t";
    const std::string paddedCase = " case-42\n";
    // Every command binds the case as a resource of type case, with the trimmed identifier and the
    // case version as expected_version, which the fixture sets to 7.
    const nlohmann::json resource = {
        {"resource_type", "case"}, {"resource_id", "case-42"}, {"expected_version", 7}};

    // The receipt identifier is trimmed as well, and the create body adds its own confirm flag.
    const CreateRequest create = CreateRequest::make("\t receipt-01 \n", paddedCase, kCaseVersion, paddedKey);
    EXPECT_EQ(create.encode(), nlohmann::json({{"plan_receipt_id", "receipt-01"},
                                               {"resource", resource},
                                               {"idempotency_key", kTaskCommandsKey},
                                               {"confirm_create_governance_hold_task", true}}));
    const Cancel cancel = Cancel::make(paddedCase, kCaseVersion, 3, paddedKey);
    EXPECT_EQ(cancel.encode(), nlohmann::json({{"resource", resource},
                                               {"expected_event_sequence", 3},
                                               {"idempotency_key", kTaskCommandsKey},
                                               {"confirm_cancel_governance_hold_task", true}}));
    const DisclosureRequest disclosure = DisclosureRequest::make(paddedCase, kCaseVersion);
    EXPECT_EQ(disclosure.encode(), nlohmann::json({{"resource", resource}}));
    // A consent sequence of 0 is accepted here, meaning no consent event is recorded yet; revoke,
    // further down, refuses 0.
    const TaskCommandsConsent consent = TaskCommandsConsent::make(
        paddedCase, kCaseVersion, 4, 0, paddedKey, kNotice, kDisclosureDigest, kManifestDigest);
    EXPECT_EQ(consent.encode(),
              nlohmann::json({{"resource", resource},
                              {"expected_task_event_sequence", 4},
                              {"expected_consent_event_sequence", 0},
                              {"idempotency_key", kTaskCommandsKey},
                              {"notice_version", kNotice},
                              {"disclosure_sha256", kDisclosureDigest},
                              {"processor_manifest_set_sha256", kManifestDigest},
                              {"confirm_processor_disclosure_and_future_processing", true}}));
    const Revoke revoke = Revoke::make(paddedCase, kCaseVersion, 4, 2, paddedKey);
    EXPECT_EQ(revoke.encode(), nlohmann::json({{"resource", resource},
                                               {"expected_task_event_sequence", 4},
                                               {"expected_consent_event_sequence", 2},
                                               {"idempotency_key", kTaskCommandsKey},
                                               {"confirm_revoke_processing_consent", true}}));

    // Plain decoding: every key required, the encoded command read back whole.
    EXPECT_TRUE(CreateRequest::decode(create.encode()) == create);
    EXPECT_TRUE(Cancel::decode(cancel.encode()) == cancel);
    EXPECT_TRUE(DisclosureRequest::decode(disclosure.encode()) == disclosure);
    EXPECT_TRUE(TaskCommandsConsent::decode(consent.encode()) == consent);
    EXPECT_TRUE(Revoke::decode(revoke.encode()) == revoke);
    // Through the fixture, drops each key of these bodies in turn and expects decoding to fail, so
    // no field of a command is optional.
    testing::expectEveryKeyRequired<CreateRequest>(create.encode());
    testing::expectEveryKeyRequired<Cancel>(cancel.encode());
    testing::expectEveryKeyRequired<DisclosureRequest>(disclosure.encode());
    testing::expectEveryKeyRequired<TaskCommandsConsent>(consent.encode());
    testing::expectEveryKeyRequired<Revoke>(revoke.encode());
}

TEST(EnterpriseGovernedAgentTaskCommands, SequencesReceiptsNoticesAndDigestsOutsideTheirRulesAreRefused)
{
    struct Case
    {
        const char *name;
        std::function<void()> make;
        bool accepted;
    };
    // Each helper returns a closure instead of a command. The table can then hold the work, and
    // taskCommandsRefused runs it and catches what it throws. Results are cast to void because
    // only the throw matters.
    const auto consent = [](const std::function<void(ConsentArguments &)> &change) {
        return [change] {
            ConsentArguments arguments;
            change(arguments);
            (void)arguments.make();
        };
    };
    const auto cancel = [](std::int64_t sequence) {
        return [sequence] { (void)Cancel::make(kCaseID, kCaseVersion, sequence, kTaskCommandsKey); };
    };
    const auto revoke = [](std::int64_t task, std::int64_t consentSequence) {
        return [task, consentSequence] {
            (void)Revoke::make(kCaseID, kCaseVersion, task, consentSequence, kTaskCommandsKey);
        };
    };
    const auto create = [](std::string receipt) {
        return [receipt] { (void)CreateRequest::make(receipt, kCaseID, kCaseVersion, kTaskCommandsKey); };
    };
    // Cancel needs a sequence of at least 1 and has no 32-bit ceiling, since 2147483648 is
    // accepted. Consent and revoke sequences stop at 2147483647. The notice may be up to 160
    // characters, must have no leading space, and may be non-ASCII. A receipt may be up to 128
    // characters, with no slash and no leading full stop.
    const std::vector<Case> cases = {
        {"cancel at sequence 0", cancel(0), false},
        {"cancel at sequence -1", cancel(-1), false},
        {"cancel at sequence 1", cancel(1), true},
        {"cancel past 32 bits", cancel(2147483648), true},
        {"consent before any consent event", consent([](auto &a) { a.consentSequence = 0; }), true},
        {"consent at consent event -1", consent([](auto &a) { a.consentSequence = -1; }), false},
        {"consent at the largest consent event", consent([](auto &a) { a.consentSequence = 2147483647; }),
         true},
        {"consent past 32 bits", consent([](auto &a) { a.consentSequence = 2147483648; }), false},
        {"revoke before any consent event", revoke(4, 0), false},
        {"revoke at consent event 1", revoke(4, 1), true},
        {"consent at task event 0", consent([](auto &a) { a.taskSequence = 0; }), false},
        {"consent at task event 2147483648", consent([](auto &a) { a.taskSequence = 2147483648; }), false},
        {"revoke at task event 0", revoke(0, 1), false},
        {"revoke at task event 2147483648", revoke(2147483648, 1), false},
        {"an upper-case disclosure digest",
         consent([](auto &a) { a.disclosureDigest = std::string(64, 'D'); }), false},
        {"a 63-character disclosure digest",
         consent([](auto &a) { a.disclosureDigest = std::string(63, 'd'); }), false},
        {"a manifest digest with a g",
         consent([](auto &a) { a.manifestDigest = std::string(63, 'e') + "g"; }), false},
        {"a notice version of 160 characters", consent([](auto &a) { a.notice = std::string(160, 'n'); }),
         true},
        {"a notice version of 161 characters", consent([](auto &a) { a.notice = std::string(161, 'n'); }),
         false},
        {"a notice version with a leading space", consent([](auto &a) { a.notice = " " + kNotice; }), false},
        {"a notice version of other script",
         consent([](auto &a) { a.notice = "\xE5\xA4\x84\xE7\x90\x86 v1"; }), true},
        {"a receipt identifier of 128 characters", create(std::string(128, 'r')), true},
        {"a receipt identifier of 129 characters", create(std::string(129, 'r')), false},
        {"a receipt identifier with a slash", create("receipt/01"), false},
        {"a receipt identifier from a full stop", create(".receipt"), false},
        {"a short key", [] { (void)Cancel::make(kCaseID, kCaseVersion, 1, "task:short"); }, false},
        {"a key with an inner space",
         [] { (void)Revoke::make(kCaseID, kCaseVersion, 1, 1, "task: 0f8fad5b-d9cb"); }, false},
    };
    // A mismatch in either direction fails: a row marked accepted that throws, and a row marked
    // refused that builds.
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(taskCommandsRefused(row.make), !row.accepted);
    }
}

TEST(EnterpriseGovernedAgentTaskCommands, ABadCaseBindingFailsEveryCommand)
{
    // The three identifiers are blank after trimming, one character over the 128 a receipt allows,
    // and one with an inner tab; each must fail all five makers.
    for (const std::string &caseID : {std::string(" \n"), std::string(129, 'c'), std::string("case\t42")}) {
        SCOPED_TRACE(caseID);
        EXPECT_TRUE(taskCommandsRefused(
            [&] { (void)CreateRequest::make("receipt-01", caseID, kCaseVersion, kTaskCommandsKey); }));
        EXPECT_TRUE(
            taskCommandsRefused([&] { (void)Cancel::make(caseID, kCaseVersion, 1, kTaskCommandsKey); }));
        EXPECT_TRUE(taskCommandsRefused([&] { (void)DisclosureRequest::make(caseID, kCaseVersion); }));
        EXPECT_TRUE(taskCommandsRefused([&] {
            ConsentArguments arguments;
            arguments.caseID = caseID;
            (void)arguments.make();
        }));
        EXPECT_TRUE(
            taskCommandsRefused([&] { (void)Revoke::make(caseID, kCaseVersion, 1, 1, kTaskCommandsKey); }));
    }
    // A case version of 0 is refused too. The disclosure maker shows this alone, since it takes
    // only the case binding.
    EXPECT_TRUE(taskCommandsRefused([] { (void)DisclosureRequest::make(kCaseID, 0); }));
}

TEST(EnterpriseGovernedAgentTaskCommands, DecodedConsentsAreSentOnlyWhenSafe)
{
    // Both baselines are built through the makers, so they start sound. Each edit below breaks one
    // field after encoding, and the decode still succeeds. Refusing these values is therefore left
    // to isSafeRequest, not to decode.
    const nlohmann::json consent = ConsentArguments().make().encode();
    const nlohmann::json revoke = Revoke::make(kCaseID, kCaseVersion, 4, 2, kTaskCommandsKey).encode();
    EXPECT_TRUE(TaskCommandsConsent::decode(consent).isSafeRequest());
    EXPECT_TRUE(Revoke::decode(revoke).isSafeRequest());

    using testing::Edit;
    using testing::edited;
    for (const Edit &edit : std::vector<Edit>{{"/confirm_processor_disclosure_and_future_processing", false},
                                              {"/resource/resource_id", "case 42\n"},
                                              {"/idempotency_key", " " + kTaskCommandsKey},
                                              {"/notice_version", ""},
                                              {"/processor_manifest_set_sha256", "sha256:e"},
                                              {"/expected_consent_event_sequence", -1}}) {
        SCOPED_TRACE(edit.pointer);
        EXPECT_FALSE(TaskCommandsConsent::decode(edited(consent, {edit})).isSafeRequest());
    }
    // An expected_version of 0, a consent sequence of 0 and a task sequence of 2147483648 break
    // the same rules that the revoke maker enforces.
    for (const Edit &edit : std::vector<Edit>{{"/confirm_revoke_processing_consent", false},
                                              {"/resource/expected_version", 0},
                                              {"/expected_consent_event_sequence", 0},
                                              {"/expected_task_event_sequence", 2147483648}}) {
        SCOPED_TRACE(edit.pointer);
        EXPECT_FALSE(Revoke::decode(edited(revoke, {edit})).isSafeRequest());
    }
}

TEST(EnterpriseGovernedAgentTaskCommands, KeyMakersGiveThePrefixAndAFreshLowerCaseUUID)
{
    struct Case
    {
        std::string prefix;
        std::function<std::string()> make;
        std::size_t length;
    };
    // Each length is the prefix plus a 36-character UUID. For example, "processor:revoke:" has 17
    // characters, and 17 + 36 = 53.
    const std::vector<Case> cases = {
        {"receipt:", EnterpriseGovernedAgentPlanReceiptRequest::makeIdempotencyKey, 44},
        {"task:create:", CreateRequest::makeIdempotencyKey, 48},
        {"task:cancel:", Cancel::makeIdempotencyKey, 48},
        {"processor:consent:", TaskCommandsConsent::makeIdempotencyKey, 54},
        {"processor:revoke:", Revoke::makeIdempotencyKey, 53},
    };
    // Lower-case version 4 UUID form: the third group begins with 4, and the fourth group begins
    // with 8, 9, a or b.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (const Case &row : cases) {
        SCOPED_TRACE(row.prefix);
        const std::string key = row.make();
        EXPECT_EQ(key.size(), row.length);
        // ASSERT stops the test here, so substr is never run with a prefix offset on a key that is
        // too short.
        ASSERT_EQ(key.substr(0, row.prefix.size()), row.prefix);
        EXPECT_TRUE(std::regex_match(key.substr(row.prefix.size()), uuid)) << key;
        EXPECT_TRUE(EnterpriseGovernedAgentContract::isValidIdempotencyKey(key));
        // A second call must give a different key, so keys are generated fresh on each call.
        EXPECT_NE(row.make(), key);
    }
}

} // namespace
} // namespace brannoway
