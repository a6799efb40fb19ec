/*
 * Exercises the practice-profile decoder against the "profiles.json" fixture. A decoded profile
 * exposes its sequence, history count and effective object, renders a fixed multi-line
 * presentation text, and yields a pin that holds only the identity keys. Each refusal case starts
 * from a fresh "base" fixture, applies one mutation and expects decode to refuse it as invalid, so
 * the base fixture must itself decode cleanly. The summary digest seals the facts on every decode,
 * while the identity digest is checked only when validateEffective is given a scope.
 */
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "ContractReviewFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>

namespace brannoway {
namespace {

using testing::contractFixture;
using testing::jsonValue;
using testing::refusedAsInvalid;

nlohmann::json profileFixture(const std::string &name)
{
    // at throws if the file lacks the named profile, so a misspelt fixture name fails the test
    // instead of yielding null.
    return contractFixture("profiles.json").at(name);
}

TEST(EnterpriseContractPracticeProfile, DecodesAndDescribesAnEffectiveProfile)
{
    const nlohmann::json json = profileFixture("base");
    const auto profile = EnterpriseContractPracticeProfile::decode(json);
    EXPECT_EQ(profile.stateSequence, 12);
    EXPECT_EQ(profile.historyCount, 4);
    // The decoded effective member keeps the whole effective object, identity keys and facts
    // alike, compared after conversion with jsonValue.
    EXPECT_EQ(profile.effective, jsonValue(json.at("effective")));

    const nlohmann::json &e = json.at("effective");
    // The expected text lists the fact keys in alphabetical order, pretty-prints each array with a
    // two-space indent and writes the posture as a bare word; both digests are read from the
    // fixture instead of being written out.
    EXPECT_EQ(profile.presentationText(),
              "画像状态序号 12\n"
              "画像 pp-2024-01 · 版本 7.0\n"
              "画像 SHA-256：" +
                  e.at("profile_sha256").get<std::string>() + "\n有效摘要 SHA-256：" +
                  e.at("effective_summary_sha256").get<std::string>() +
                  "\nescalation_thresholds：[\n  \"irreversible_action\",\n  \"regulatory_deadline\"\n]"
                  "\nhouse_style：[\n  \"concise\",\n  \"irac\"\n]"
                  "\npractice_areas：[\n  \"contract\",\n  \"corporate\"\n]"
                  "\nprohibited_actions：[\n  \"autonomous_filing\",\n  \"invent_citations\"\n]"
                  "\nrisk_posture：conservative");

    // The pin is the effective object with the five fact keys removed: nine keys minus five leaves
    // the four identity keys, which the size check below confirms.
    nlohmann::json pin = e;
    for (const char *fact :
         {"practice_areas", "risk_posture", "escalation_thresholds", "house_style", "prohibited_actions"})
        pin.erase(fact);
    EXPECT_EQ(profile.pin(), jsonValue(pin));
    EXPECT_EQ(profile.pin().asObject()->size(), 4u);
}

TEST(EnterpriseContractPracticeProfile, AcceptsNoProfileInForceAndEveryPracticeArea)
{
    // A null effective means no profile is in force, so the pin is null too and the text falls
    // back to one fixed line after the sequence.
    const auto none = EnterpriseContractPracticeProfile::decode(profileFixture("null_effective"));
    EXPECT_EQ(none.stateSequence, 0);
    EXPECT_TRUE(none.effective.isNull());
    EXPECT_TRUE(none.pin().isNull());
    EXPECT_EQ(none.presentationText(), "画像状态序号 0\n无生效画像（仅默认筛查政策）");

    const auto all = EnterpriseContractPracticeProfile::decode(profileFixture("all_areas"));
    // Ten listed areas decode, and duplicates are refused below, so at least ten distinct areas
    // are accepted.
    EXPECT_EQ(all.effective.asObject()->at("practice_areas").asArray()->size(), 10u);
}

TEST(EnterpriseContractPracticeProfile, RefusesEveryBrokenRule)
{
    using ProfileChange = std::function<void(nlohmann::json &)>;
    // Lifts a change of the effective object into a change of the whole answer, so one case list
    // can target either level.
    const auto effective = [](const ProfileChange &change) {
        return [change](nlohmann::json &p) { change(p["effective"]); };
    };
    // Each case breaks one rule of an otherwise valid answer; the name is streamed with a failure
    // to show which case decode accepted.
    const std::pair<const char *, ProfileChange> cases[] = {
        {"a fourth key", [](auto &p) { p["extra"] = 1; }},
        {"no history count", [](auto &p) { p.erase("history_count"); }},
        {"a fractional sequence", [](auto &p) { p["state_sequence"] = 1.5; }},
        {"a negative sequence", [](auto &p) { p["state_sequence"] = -1; }},
        {"a sequence of 2^53", [](auto &p) { p["state_sequence"] = 9007199254740992LL; }},
        {"a text sequence", [](auto &p) { p["state_sequence"] = "12"; }},
        {"an effective text", [](auto &p) { p["effective"] = "pp-2024-01"; }},
        {"a tenth effective key", effective([](auto &e) { e["note"] = "x"; })},
        {"version 0", effective([](auto &e) { e["version"] = 0; })},
        {"a profile id of 81", effective([](auto &e) { e["profile_id"] = std::string(81, 'p'); })},
        {"an upper-case summary digest", effective([](auto &e) {
             // Upper-casing keeps the digest's value and length, so the refusal shows that the
             // digest must be written in lower-case hex.
             std::string digest = e["effective_summary_sha256"].template get<std::string>();
             for (char &c : digest)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             e["effective_summary_sha256"] = digest;
         })},
        {"no practice area", effective([](auto &e) { e["practice_areas"] = nlohmann::json::array(); })},
        {"an area twice", effective([](auto &e) {
             e["practice_areas"] = {"contract", "contract"};
         })},
        {"an unknown area", effective([](auto &e) {
             e["practice_areas"] = {"contract", "tax"};
         })},
        {"a capitalised posture", effective([](auto &e) { e["risk_posture"] = "Balanced"; })},
        {"seven thresholds", effective([](auto &e) {
             // Six distinct names plus a second low_confidence make seven entries.
             e["escalation_thresholds"] = {
                 "conflicting_authority", "criminal_exposure",  "irreversible_action", "low_confidence",
                 "regulatory_deadline",   "rights_expiry_risk", "low_confidence"};
         })},
        // Facts are sealed by the summary digest.
        {"a changed fact", effective([](auto &e) { e["house_style"] = {"concise"}; })},
        {"a changed posture", effective([](auto &e) { e["risk_posture"] = "balanced"; })},
    };
    for (const auto &[name, mutate] : cases) {
        // A fresh copy per case keeps one mutation from leaking into the next.
        nlohmann::json json = profileFixture("base");
        mutate(json);
        EXPECT_TRUE(refusedAsInvalid([&] { (void)EnterpriseContractPracticeProfile::decode(json); })) << name;
    }
}

TEST(EnterpriseContractPracticeProfile, IdentityDigestIsCheckedOnlyAgainstAScope)
{
    const nlohmann::json base = profileFixture("base").at("effective");
    // The two scopes differ only in scope_id, so the pair isolates the identifier's effect on the
    // identity digest.
    const auto scope = [](const char *scopeID) {
        return *jsonValue(
                    {{"scope_type", "enterprise"}, {"scope_id", scopeID}, {"scope_owner_user_id", "owner-9"}})
                    .asObject();
    };
    const JSONValue::Object ownScope = scope("ent-42");
    const JSONValue::Object otherScope = scope("ent-43");

    // The base identity digest matches ent-42, so the same profile under ent-43 is refused.
    EXPECT_NO_THROW(EnterpriseContractPracticeProfile::validateEffective(jsonValue(base), &ownScope));
    EXPECT_TRUE(refusedAsInvalid(
        [&] { EnterpriseContractPracticeProfile::validateEffective(jsonValue(base), &otherScope); }));

    // The identity keys are outside the summary digest: without a scope, a wrong identity
    // digest of the right form, another identifier or another version still passes.
    nlohmann::json reidentified = base;
    reidentified["profile_sha256"] = std::string(64, 'a');
    reidentified["profile_id"] = "pp-other";
    reidentified["version"] = 8;
    EXPECT_NO_THROW(EnterpriseContractPracticeProfile::validateEffective(jsonValue(reidentified)));
    // Given a scope, the changed identifier, version and digest no longer agree, and the profile
    // is refused.
    EXPECT_TRUE(refusedAsInvalid(
        [&] { EnterpriseContractPracticeProfile::validateEffective(jsonValue(reidentified), &ownScope); }));
}

TEST(EnterpriseContractPracticeProfile, GoldenFixtures)
{
    // Every key is required; with no profile in force, "effective" is null.
    ::brannoway::testing::checkGoldenFixtures<EnterpriseContractPracticeProfile>(
        {profileFixture("base"), profileFixture("null_effective")});
}

} // namespace
} // namespace brannoway
