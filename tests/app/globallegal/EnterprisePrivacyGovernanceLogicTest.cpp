/*
 * Tests of the privacy governance register's logic without widgets: seeding an editor state from
 * form defaults and an optional record, normalising code lists, the checks that refuse a form, the
 * JSON bodies for the three kinds, which fields each form shows, and how outputs reach their
 * actions. Each test starts from the shared description and the fixed kNow, builds a state with
 * seeded and with, and passes it to privacyEditorOutput, where a null record means a create and a
 * record means a reassessment of it. failure and body turn the result into a refusal message or
 * the encoded body for comparison.
 */
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceActions.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceRegister.h"
#include "tests/app/globallegal/PrivacyTestRecords.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <variant>

namespace calderwick::f07privacytest {

using namespace privacytest;
using brannoway::EnterprisePrivacyGovernanceRecord;
using brannoway::EnterprisePrivacyResource;
using Mode = RegisterEditorMode;

// Positions of the three kinds in the description's kinds, used by seeded, shown and
// reassessLabel.
constexpr std::size_t kDPA = 0;
constexpr std::size_t kDSAR = 1;
constexpr std::size_t kPIA = 2;

/// 2024-06-01T08:00:00Z and a half second, which the written times drop.
const brannoway::EnterpriseDate kNow =
    brannoway::EnterpriseDate(std::chrono::seconds(1'717'228'800) + std::chrono::milliseconds(500));

// Built once on first use from an empty argument and shared by every test, since the tests only
// read its kinds and forms.
std::shared_ptr<const RegisterDescription> description()
{
    static const auto shared = enterprisePrivacyGovernanceDescription({});
    return shared;
}

/// The editor's state of the kind as the sheet shows it: the form's defaults, then what the kind's `seed`
/// hook writes.
RegisterFormState seeded(std::size_t kind, const EnterprisePrivacyGovernanceRecord *record = nullptr)
{
    // kinds.at throws std::out_of_range for any index beyond the three kinds.
    RegisterFormState state = description()->kinds.at(kind).form.defaults();
    // With a null record the hook writes new-form values derived from kNow; with a record it
    // copies that record's fields, as the seed tests show.
    seedPrivacyEditor(record, state, kNow);
    return state;
}

// Takes the state by value and sets the pairs in order, so a later pair for the same key wins and
// the caller's state is left as it was.
RegisterFormState with(RegisterFormState state,
                       const std::vector<std::pair<std::string, std::string>> &values)
{
    for (const auto &[key, value] : values)
        state.set(key, value);
    return state;
}

/// The body of an output, as sent.
nlohmann::json body(const EnterprisePrivacyEditorOutput &output)
{
    // Every alternative of the output variant carries a payload with encode, so one generic lambda
    // serves creates and reassessments alike.
    return std::visit([](const auto &value) { return value.payload.encode(); }, output);
}

// Returns the text of the RegisterInputError raised by the checks, or an empty string when the
// output builds; any other exception escapes to the test.
std::string failure(EnterprisePrivacyResource resource, const RegisterFormState &state,
                    const EnterprisePrivacyGovernanceRecord *record = nullptr)
{
    try {
        (void)privacyEditorOutput(resource, state, record);
    } catch (const RegisterInputError &error) {
        return error.text();
    }
    return "";
}

// The six digest fields a DPA requires, all valid, so that the checks after the digest check can
// be reached.
const std::vector<std::pair<std::string, std::string>> kDPADigests = {
    {"processor_subject_sha256", kSHA1}, {"subprocessor_manifest_sha256", kSHA2},
    {"security_terms_sha256", kSHA3},    {"transfer_terms_sha256", kSHA4},
    {"contract_snapshot_sha256", kSHA5}, {"policy_snapshot_sha256", kPolicy}};
// The four digest fields a PIA requires.
const std::vector<std::pair<std::string, std::string>> kPIADigests = {
    {"necessity_proportionality_sha256", kSHA1},
    {"risk_register_sha256", kSHA2},
    {"mitigation_plan_sha256", kSHA3},
    {"policy_snapshot_sha256", kPolicy}};

// Seeding

TEST(PrivacyGovernanceSeedTest, aNewFormHoldsTheThreeTimesAndTheFirstVersion)
{
    // Each time is kNow with its half second dropped; the statutory due time is 30 days later and
    // the reassessment due time one year later.
    const RegisterFormState state = seeded(kDPA);
    EXPECT_EQ(state.text("effective_at"), "2024-06-01T08:00:00Z");
    EXPECT_EQ(state.text("received_at"), "2024-06-01T08:00:00Z");
    EXPECT_EQ(state.text("delivered_at"), "2024-06-01T08:00:00Z");
    EXPECT_EQ(state.text("statutory_due_at"), "2024-07-01T08:00:00Z");
    EXPECT_EQ(state.text("reassessment_due_at"), "2025-06-01T08:00:00Z");
    EXPECT_EQ(state.text("agreement_version"), "v1");
    // The pickers start on their first option.
    EXPECT_EQ(state.text("role"), "processor");
    EXPECT_EQ(seeded(kDSAR).text("requestType"), "access");
    EXPECT_EQ(seeded(kDSAR).text("verificationMethod"), "account_step_up");
    EXPECT_EQ(seeded(kDSAR).text("exemption"), "no_exemption_candidate");
    EXPECT_EQ(seeded(kDSAR).text("delivery"), "secure_download");
    EXPECT_EQ(seeded(kPIA).text("trigger"), "new_processing");
    EXPECT_EQ(seeded(kPIA).text("risk"), "unassessed");
    // The consultation flag starts off.
    EXPECT_FALSE(seeded(kPIA).flag("consultation"));
}

TEST(PrivacyGovernanceSeedTest, aReassessmentCopiesTheRecordAndSendsAnOffListCodeBack)
{
    // The record lists its data categories in lower case and has a null expiry.
    const EnterprisePrivacyGovernanceRecord record =
        decoded(dpa("pg-1", {{"data_categories", {"hr", "health"}}, {"expires_at", nullptr}}));
    const RegisterFormState state = seeded(kDPA, &record);
    EXPECT_EQ(state.text("agreement_reference"), "DPA-2024-07");
    // Lists are seeded joined by commas, and a role code that is not among the picker's options is
    // kept as the record gives it.
    EXPECT_EQ(state.text("data_categories"), "hr,health");
    EXPECT_EQ(state.text("processing_purposes"), "support");
    EXPECT_EQ(state.text("effective_at"), "2024-05-01T00:00:00Z");
    EXPECT_EQ(state.text("role"), "controller_to_processor");
    // A null expiry seeds as empty text, and the empty field is then left out of the body.
    EXPECT_EQ(state.text("expires_at"), "");
    const nlohmann::json sent = body(privacyEditorOutput(EnterprisePrivacyResource::Dpa, state, &record));
    EXPECT_EQ(sent.at("role_scope"), "controller_to_processor");
    // Sent categories are upper-cased and sorted; a reassessment adds the record's version 1, and
    // the drift flag is false because the policy digest is the record's own.
    EXPECT_EQ(sent.at("data_categories"), nlohmann::json({"HEALTH", "HR"}));
    EXPECT_EQ(sent.at("expected_version"), 1);
    EXPECT_EQ(sent.at("policy_drift_detected"), false);
    EXPECT_FALSE(sent.contains("expires_at"));
}

TEST(PrivacyGovernanceSeedTest, aRecordWithoutADateKeepsNowAndStageEvidenceIsNeverCopied)
{
    // A DSAR record carrying stage digests, a delivered time and a pending exemption.
    const EnterprisePrivacyGovernanceRecord record = decoded(dsar("ds-1", "delivery_ready",
                                                                  {{"verification_evidence_sha256", kSHA5},
                                                                   {"delivery_receipt_sha256", kSHA6},
                                                                   {"delivered_at", "2024-05-20T00:00:00Z"},
                                                                   {"exemption_decision", "pending"}}));
    const RegisterFormState state = seeded(kDSAR, &record);
    // The fixture has no received time, so now stays; the delivered time also stays at now despite
    // the record's value, while the statutory due time and the exemption are copied.
    EXPECT_EQ(state.text("received_at"), "2024-06-01T08:00:00Z");
    EXPECT_EQ(state.text("delivered_at"), "2024-06-01T08:00:00Z");
    EXPECT_EQ(state.text("verification_evidence_sha256"), "");
    EXPECT_EQ(state.text("delivery_receipt_sha256"), "");
    EXPECT_EQ(state.text("statutory_due_at"), "2024-05-31T00:00:00Z");
    EXPECT_EQ(state.text("exemption"), "pending");
    EXPECT_EQ(state.text("delivery"), "secure_download");

    // A PIA record seeds its risk and consultation flag, but the retire flag always starts off.
    const EnterprisePrivacyGovernanceRecord assessment = decoded(pia("pi-1"));
    const RegisterFormState piaState = seeded(kPIA, &assessment);
    EXPECT_EQ(piaState.text("subject_categories"), "");
    EXPECT_EQ(piaState.text("risk"), "critical");
    EXPECT_TRUE(piaState.flag("consultation"));
    EXPECT_FALSE(piaState.flag("retire"));
}

// Code lists

TEST(PrivacyGovernanceCodesTest, listsAreTrimmedUpperCasedWithoutRepeatsAndSorted)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {" , ,,", {}},
        {" hr , Health,HR,health,, ", {"HEALTH", "HR"}},
        {"\tcn\t,sg", {"CN", "SG"}},
        {"b,a,B", {"A", "B"}},
        // A line break is not trimmed: it stays part of its code.
        {"de\n,de", {"DE", "DE\n"}},
        // Canonically equal forms are one code (decomposed and precomposed e-acute).
        {"e\u0301u,\u00e9u", {"\u00c9U"}},
        {"stra\u00dfe", {"STRASSE"}},
    };
    for (const auto &[typed, expected] : cases) {
        RegisterFormState state;
        state.set("data_categories", typed);
        // Splitting is on commas; each piece loses surrounding spaces and tabs, is upper-cased
        // with full case mapping so one letter can become two, and canonically equal spellings
        // merge; empty pieces are dropped, duplicates merge and the result is sorted.
        EXPECT_EQ(privacyCodes(state, "data_categories"), expected) << typed;
    }
    // A missing key gives nullopt, but text of spaces only comes back untouched rather than
    // trimmed or treated as absent.
    EXPECT_EQ(privacyOptional(RegisterFormState{}, "expires_at"), std::nullopt);
    RegisterFormState spaces;
    spaces.set("expires_at", "  ");
    EXPECT_EQ(privacyOptional(spaces, "expires_at"), "  ");
}

// Checks

TEST(PrivacyGovernanceChecksTest, aDigestPassesOnlyAsSixtyFourLowerCaseHexadecimalCharacters)
{
    // Only the first case passes; the others fail on upper case, a space on either side, a length
    // of 63 or 65, a trailing newline or a non-hexadecimal character.
    const std::vector<std::pair<std::string, bool>> cases = {
        {kSHAa, true},
        {"", false},
        {std::string(64, 'A'), false},
        {" " + std::string(63, 'a'), false},
        {kSHAa + " ", false},
        {std::string(63, 'a'), false},
        {std::string(65, 'a'), false},
        {kSHAa + "\n", false},
        {std::string(63, 'a') + "g", false},
    };
    for (const auto &[digest, passes] : cases) {
        // Every other DPA digest is valid, so the transfer terms digest alone decides the outcome.
        const RegisterFormState state = with(seeded(kDPA), kDPADigests);
        const std::string message =
            failure(EnterprisePrivacyResource::Dpa, with(state, {{"transfer_terms_sha256", digest}}));
        EXPECT_EQ(message, passes ? "" : kPrivacyDigestMessage) << digest;
    }
    // A new form saved at once: the digests start empty.
    EXPECT_EQ(failure(EnterprisePrivacyResource::Dpa, seeded(kDPA)), kPrivacyDigestMessage);
    EXPECT_EQ(failure(EnterprisePrivacyResource::Dsar, seeded(kDSAR)), kPrivacyDigestMessage);
}

TEST(PrivacyGovernanceChecksTest, highOrCriticalRiskNeedsConsultationAfterTheDigests)
{
    // One PIA case: the risk level, the consultation flag, whether the digests are filled and the
    // expected message, empty for success.
    struct Case
    {
        std::string risk;
        bool consultation;
        bool digests;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"high", false, true, kPrivacyConsultationMessage},
        {"critical", false, true, kPrivacyConsultationMessage},
        {"critical", true, true, ""},
        {"medium", false, true, ""},
        {"unassessed", false, true, ""},
        {"high", false, false, kPrivacyDigestMessage},
    };
    // The last case has high risk, no consultation and no digests yet fails on the digests, so the
    // digest check runs before the consultation check.
    for (const Case &test : cases) {
        RegisterFormState state = with(seeded(kPIA), {{"risk", test.risk}});
        if (test.digests)
            state = with(state, kPIADigests);
        state.setFlag("consultation", test.consultation);
        EXPECT_EQ(failure(EnterprisePrivacyResource::Pia, state), test.message) << test.risk;
        // When the checks pass, consultation_required carries the flag as set, whatever the risk
        // level.
        if (test.message.empty()) {
            EXPECT_EQ(body(privacyEditorOutput(EnterprisePrivacyResource::Pia, state, nullptr))
                          .at("consultation_required"),
                      test.consultation);
        }
    }
}

// Bodies

TEST(PrivacyGovernanceBodiesTest, createsCarryEveryFieldAsTheFormGivesIt)
{
    // Categories are normalised as privacyCodes does, an empty purposes field becomes an empty
    // list and the typed expiry is sent; times not typed come from kNow.
    const RegisterFormState dpaState = with(seeded(kDPA), {{"agreement_reference", "DPA-1"},
                                                           {"role", "joint_controller"},
                                                           {"data_categories", " hr , Health,HR,,"},
                                                           {"processing_purposes", ""},
                                                           {"jurisdiction_codes", "de"},
                                                           {"expires_at", "2026-01-01T00:00:00Z"}});
    EXPECT_EQ(body(privacyEditorOutput(EnterprisePrivacyResource::Dpa, with(dpaState, kDPADigests), nullptr)),
              nlohmann::json::parse(R"({
        "agreement_reference": "DPA-1",
        "processor_subject_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
        "agreement_version": "v1", "role_scope": "joint_controller",
        "data_categories": ["HEALTH", "HR"], "processing_purposes": [], "jurisdiction_codes": ["DE"],
        "subprocessor_manifest_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
        "security_terms_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
        "transfer_terms_sha256": "4444444444444444444444444444444444444444444444444444444444444444",
        "contract_snapshot_sha256": "5555555555555555555555555555555555555555555555555555555555555555",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "effective_at": "2024-06-01T08:00:00Z", "expires_at": "2026-01-01T00:00:00Z"})"));

    // A DSAR create body has no stage fields; its single jurisdiction code is upper-cased but
    // keeps its leading space, unlike codes in a list.
    const RegisterFormState dsarState = with(seeded(kDSAR), {{"case_reference", "R-1"},
                                                             {"requester_subject_sha256", kSHA1},
                                                             {"jurisdiction_code", " de"},
                                                             {"requestType", "erasure"},
                                                             {"deadline_policy_sha256", kSHA2},
                                                             {"policy_snapshot_sha256", kPolicy}});
    EXPECT_EQ(body(privacyEditorOutput(EnterprisePrivacyResource::Dsar, dsarState, nullptr)),
              nlohmann::json::parse(R"({
        "case_reference": "R-1",
        "requester_subject_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
        "request_type": "erasure", "jurisdiction_code": " DE", "verification_method": "account_step_up",
        "received_at": "2024-06-01T08:00:00Z", "statutory_due_at": "2024-07-01T08:00:00Z",
        "deadline_policy_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210"})"));

    // Empty list fields are sent as empty arrays, and the seeded risk and consultation defaults
    // are included.
    const RegisterFormState piaState =
        with(seeded(kPIA), {{"assessment_reference", "PIA-1"}, {"activity_reference", "ACT-1"}});
    EXPECT_EQ(body(privacyEditorOutput(EnterprisePrivacyResource::Pia, with(piaState, kPIADigests), nullptr)),
              nlohmann::json::parse(R"({
        "assessment_reference": "PIA-1", "activity_reference": "ACT-1", "trigger_type": "new_processing",
        "data_categories": [], "subject_categories": [], "jurisdiction_codes": [],
        "necessity_proportionality_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
        "risk_register_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
        "mitigation_plan_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "residual_risk_candidate": "unassessed", "consultation_required": false,
        "reassessment_due_at": "2025-06-01T08:00:00Z"})"));
}

TEST(PrivacyGovernanceBodiesTest, aPIAReassessmentIsOneFlatObjectWithTheDriftOfItsPolicy)
{
    const EnterprisePrivacyGovernanceRecord record = decoded(pia("pi-1"));
    RegisterFormState state = seeded(kPIA, &record);
    state.setFlag("retire", true);
    const EnterprisePrivacyEditorOutput same =
        privacyEditorOutput(EnterprisePrivacyResource::Pia, state, &record);
    // Alternative 5 of the output variant is the PIA reassessment, which carries the record id
    // beside its body.
    ASSERT_EQ(same.index(), 5u);
    EXPECT_EQ(std::get<5>(same).id, "pi-1");
    // A reassessment body is the create body plus the record's version 2, the drift flag and the
    // retire flag, all at the top level.
    EXPECT_EQ(body(same), nlohmann::json::parse(R"({
        "assessment_reference": "PIA-3", "activity_reference": "ACT-1", "trigger_type": "high_risk_ai",
        "data_categories": ["CONTACT", "HEALTH"], "subject_categories": [], "jurisdiction_codes": ["DE", "FR"],
        "necessity_proportionality_sha256": "1111111111111111111111111111111111111111111111111111111111111111",
        "risk_register_sha256": "2222222222222222222222222222222222222222222222222222222222222222",
        "mitigation_plan_sha256": "3333333333333333333333333333333333333333333333333333333333333333",
        "policy_snapshot_sha256": "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210",
        "residual_risk_candidate": "critical", "consultation_required": true,
        "reassessment_due_at": "2025-05-01T00:00:00Z",
        "expected_version": 2, "policy_drift_detected": false, "retire_candidate": true})"));
    // A policy digest that differs from the record's sets policy_drift_detected.
    const nlohmann::json changed = body(privacyEditorOutput(
        EnterprisePrivacyResource::Pia, with(state, {{"policy_snapshot_sha256", kSHA7}}), &record));
    EXPECT_EQ(changed.at("policy_drift_detected"), true);
}

/// What a DSAR reassessment sends beside the deadline and policy fields.
struct StageCase
{
    // Printed beside any failure to name the case.
    std::string name;
    // Status of the DSAR record the case builds.
    std::string status;
    // Exemption to set on the form, or empty to keep what the record seeded.
    std::string exemption;
    // Pairs typed into the seeded form.
    std::vector<std::pair<std::string, std::string>> typed;
    // Stage fields of the expected body, before the common fields are merged in.
    nlohmann::json stage;
};

// Outside the response stage the record's exemption reason and redaction digests pass through
// unchanged. In it, no exemption sends neither, a partial exemption sends both typed digests and a
// full one only the reason. Only verification sends verified_candidate, and only delivery sends
// the typed channel, its receipt and kNow as delivered_at; every other stage sends the channel
// none.
TEST(PrivacyGovernanceBodiesTest, aDSARReassessmentSuppliesTheStageOfItsStatus)
{
    // The record carries an exemption reason and a redaction manifest; the form's typed stage
    // digests are 5, 6 and 7.
    const std::vector<StageCase> cases = {
        {"verification",
         "verification_pending",
         "",
         {{"verification_evidence_sha256", kSHA5}},
         {{"verification_status", "verified_candidate"},
          {"verification_evidence_sha256", kSHA5},
          {"exemption_decision", "pending"},
          {"exemption_reason_snapshot_sha256", kSHA3},
          {"redaction_manifest_sha256", kSHA4},
          {"delivery_channel", "none"}}},
        {"scope",
         "scope_review",
         "",
         {{"scope_manifest_sha256", kSHA5}},
         {{"verification_status", "pending"},
          {"scope_manifest_sha256", kSHA5},
          {"exemption_decision", "pending"},
          {"exemption_reason_snapshot_sha256", kSHA3},
          {"redaction_manifest_sha256", kSHA4},
          {"delivery_channel", "none"}}},
        {"response, no exemption",
         "response_preparation",
         "no_exemption_candidate",
         {{"response_package_sha256", kSHA5}},
         {{"verification_status", "pending"},
          {"exemption_decision", "no_exemption_candidate"},
          {"response_package_sha256", kSHA5},
          {"delivery_channel", "none"}}},
        {"response, partial exemption",
         "response_preparation",
         "partial_exemption_candidate",
         {{"response_package_sha256", kSHA5},
          {"exemption_reason_snapshot_sha256", kSHA6},
          {"redaction_manifest_sha256", kSHA7}},
         {{"verification_status", "pending"},
          {"exemption_decision", "partial_exemption_candidate"},
          {"exemption_reason_snapshot_sha256", kSHA6},
          {"redaction_manifest_sha256", kSHA7},
          {"response_package_sha256", kSHA5},
          {"delivery_channel", "none"}}},
        {"response, full exemption",
         "response_preparation",
         "full_exemption_candidate",
         {{"response_package_sha256", kSHA5}, {"exemption_reason_snapshot_sha256", kSHA6}},
         {{"verification_status", "pending"},
          {"exemption_decision", "full_exemption_candidate"},
          {"exemption_reason_snapshot_sha256", kSHA6},
          {"response_package_sha256", kSHA5},
          {"delivery_channel", "none"}}},
        {"delivery",
         "delivery_ready",
         "",
         {{"delivery_receipt_sha256", kSHA5}, {"delivery", "in_person"}},
         {{"verification_status", "pending"},
          {"exemption_decision", "pending"},
          {"exemption_reason_snapshot_sha256", kSHA3},
          {"redaction_manifest_sha256", kSHA4},
          {"delivery_channel", "in_person"},
          {"delivery_receipt_sha256", kSHA5},
          {"delivered_at", "2024-06-01T08:00:00Z"}}},
        {"other",
         "reassessment_due",
         "",
         {},
         {{"verification_status", "pending"},
          {"exemption_decision", "pending"},
          {"exemption_reason_snapshot_sha256", kSHA3},
          {"redaction_manifest_sha256", kSHA4},
          {"delivery_channel", "none"}}},
    };
    // Each case builds a record in its status, seeds the form from it, types the case's pairs and,
    // if given, sets the exemption.
    for (const StageCase &test : cases) {
        const EnterprisePrivacyGovernanceRecord record = decoded(dsar("ds-1", test.status));
        RegisterFormState state = with(seeded(kDSAR, &record), test.typed);
        if (!test.exemption.empty())
            state.set("exemption", test.exemption);
        nlohmann::json expected = test.stage;
        // update merges in the fields every DSAR reassessment sends, among them the record's
        // version 3 and its statutory due time.
        expected.update({{"expected_version", 3},
                         {"statutory_due_at", "2024-05-31T00:00:00Z"},
                         {"deadline_policy_sha256", kSHA2},
                         {"policy_snapshot_sha256", kPolicy},
                         {"policy_drift_detected", false}});
        const EnterprisePrivacyEditorOutput output =
            privacyEditorOutput(EnterprisePrivacyResource::Dsar, state, &record);
        // Alternative 3 is the DSAR reassessment, addressed by the record id.
        ASSERT_EQ(output.index(), 3u) << test.name;
        EXPECT_EQ(std::get<3>(output).id, "ds-1");
        EXPECT_EQ(body(output), expected) << test.name;
        // Each stage digest the stage needs is required.
        for (const auto &[key, value] : test.typed) {
            // Clearing any typed stage digest brings back the digest message; the delivery channel
            // pair is skipped by the suffix test.
            if (key.ends_with("sha256")) {
                EXPECT_EQ(failure(EnterprisePrivacyResource::Dsar, with(state, {{key, ""}}), &record),
                          kPrivacyDigestMessage)
                    << test.name << " " << key;
            }
        }
    }
}

// The form

/// The keys (or texts) of the fields a form shows.
std::vector<std::string> shown(std::size_t kind, Mode mode, const RegisterFormState &state)
{
    std::vector<std::string> items;
    const RegisterKind &owner = description()->kinds.at(kind);
    // Only the first section is read; notice fields are skipped, and a field without a key is
    // reported by its label, which is how the reassessment_due text enters the list.
    for (const RegisterField &field : owner.form.sections.front().fields) {
        if (field.type != RegisterFieldType::Notice && isFieldShown(field, mode, owner.key, state))
            items.push_back(field.key.empty() ? field.label : field.key);
    }
    return items;
}

TEST(PrivacyGovernanceFormTest, eachKindShowsItsItemsByModeStatusAndExemption)
{
    const std::vector<std::string> dpaItems = {"agreement_reference",
                                               "processor_subject_sha256",
                                               "agreement_version",
                                               "role",
                                               "data_categories",
                                               "processing_purposes",
                                               "jurisdiction_codes",
                                               "subprocessor_manifest_sha256",
                                               "security_terms_sha256",
                                               "transfer_terms_sha256",
                                               "contract_snapshot_sha256",
                                               "policy_snapshot_sha256",
                                               "effective_at",
                                               "expires_at"};
    // A DPA reassessment shows the create fields plus the retire flag at the end.
    EXPECT_EQ(shown(kDPA, Mode::Create, {}), dpaItems);
    std::vector<std::string> reassessed = dpaItems;
    reassessed.push_back("retire");
    EXPECT_EQ(shown(kDPA, Mode::Reassess, {}), reassessed);
    EXPECT_EQ(shown(kPIA, Mode::Create, {}).size(), 13u);
    EXPECT_EQ(shown(kPIA, Mode::Reassess, {}).back(), "retire");
    // A new DSAR shows identity, request and deadline fields but no stage fields.
    EXPECT_EQ(
        shown(kDSAR, Mode::Create, {}),
        (std::vector<std::string>{"case_reference", "requester_subject_sha256", "requestType",
                                  "jurisdiction_code", "verificationMethod", "received_at",
                                  "statutory_due_at", "deadline_policy_sha256", "policy_snapshot_sha256"}));

    // Every DSAR reassessment starts with these three fields; the stage's own items follow them.
    const std::vector<std::string> common = {"statutory_due_at", "deadline_policy_sha256",
                                             "policy_snapshot_sha256"};
    const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> stages = {
        {"verification_pending", "", {"verification_evidence_sha256"}},
        {"scope_review", "", {"scope_manifest_sha256"}},
        {"response_preparation", "no_exemption_candidate", {"exemption", "response_package_sha256"}},
        {"response_preparation",
         "partial_exemption_candidate",
         {"exemption", "exemption_reason_snapshot_sha256", "redaction_manifest_sha256",
          "response_package_sha256"}},
        {"response_preparation",
         "full_exemption_candidate",
         {"exemption", "exemption_reason_snapshot_sha256", "response_package_sha256"}},
        {"response_preparation",
         "pending",
         {"exemption", "exemption_reason_snapshot_sha256", "response_package_sha256"}},
        {"delivery_ready", "", {"delivery", "delivery_receipt_sha256", "delivered_at"}},
        {"reassessment_due", "", {"核对政策和截止时间后提交，服务端将按现有证据恢复对应阶段。"}},
        {"Verification_Pending", "", {}},
        {"closed", "", {}},
    };
    // Status matching is exact: a differently cased status and a closed record show only the
    // common fields, and a pending exemption shows the reason but not the redaction manifest.
    for (const auto &[status, exemption, stageItems] : stages) {
        RegisterFormState state;
        state.set("record_status", status);
        state.set("exemption", exemption);
        std::vector<std::string> expected = common;
        expected.insert(expected.end(), stageItems.begin(), stageItems.end());
        EXPECT_EQ(shown(kDSAR, Mode::Reassess, state), expected) << status << " " << exemption;
    }
}

TEST(PrivacyGovernanceFormTest, identityFieldsAreLockedOnlyWhenReassessing)
{
    // Across all kinds, in their order, exactly three fields are locked when reassessing.
    std::vector<std::string> locked;
    for (const RegisterKind &kind : description()->kinds) {
        for (const RegisterField &field : kind.form.sections.front().fields) {
            if (field.lockedWhenReassessing)
                locked.push_back(field.key);
        }
    }
    EXPECT_EQ(locked, (std::vector<std::string>{"agreement_reference", "processor_subject_sha256",
                                                "assessment_reference"}));
}

// The register

TEST(PrivacyGovernanceRegisterTest, rowsReceiptAndReassessmentFollowTheRecord)
{
    // Row facts join the version, the drift flag and the review need; the DPA fixture shows no
    // drift and the PIA fixture does.
    EXPECT_EQ(privacyRowFacts(decoded(dpa("pg-1"))), "v1 · 政策漂移 否 · 专业复核需要");
    EXPECT_EQ(privacyRowFacts(decoded(pia("pi-1"))), "v2 · 政策漂移 是 · 专业复核需要");

    brannoway::EnterprisePrivacyExportReceipt receipt = brannoway::EnterprisePrivacyExportReceipt::decode(
        brannoway::testing::privacydifffixtures::kPrivacyReceipt);
    // The note shows the first 12 characters of the snapshot digest and an ellipsis; a shorter
    // digest is shown whole, still followed by the ellipsis.
    receipt.snapshotSHA256 = "0123456789abcdef" + std::string(48, '0');
    EXPECT_EQ(privacyReceiptNote(receipt), "回执 0123456789ab… 已记录；法律效果确认：否");
    receipt.snapshotSHA256 = "abc";
    EXPECT_EQ(privacyReceiptNote(receipt), "回执 abc… 已记录；法律效果确认：否");
    receipt.legalEffectConfirmed = true;
    // A receipt that claims confirmed legal effect is refused with an input error.
    EXPECT_THROW((void)privacyReceiptNote(receipt), RegisterInputError);

    const RegisterDescription &register_ = *description();
    // reassessOpen is false only for these statuses, matched exactly, so a capitalised status or
    // an empty one stays open.
    for (const std::string status : {"retired", "delivery_recorded_candidate", "rejected_candidate"})
        EXPECT_FALSE(register_.reassessOpen(status)) << status;
    for (const std::string status : {"active", "verification_pending", "Retired", ""})
        EXPECT_TRUE(register_.reassessOpen(status)) << status;
    // DPA and PIA share one label; DSAR has its own.
    EXPECT_EQ(register_.reassessLabel(kDPA), "形成新复评版本");
    EXPECT_EQ(register_.reassessLabel(kDSAR), "推进受控阶段");
    EXPECT_EQ(register_.reassessLabel(kPIA), "形成新复评版本");
}

TEST(PrivacyGovernanceRegisterTest, eachOutputGoesToItsActionWithItsIdentifier)
{
    std::vector<std::string> calls;
    // Each action notes its name and identifier, and answers with a record.
    const auto noting = [&calls](std::string name) {
        return [&calls, name](const std::string &id, const auto &, std::stop_token) {
            calls.push_back(name + " " + id);
            return decoded(dpa(id));
        };
    };
    EnterprisePrivacyGovernanceActions actions;
    actions.createDPA = noting("createDPA");
    actions.reassessDPA = noting("reassessDPA");
    actions.createDSAR = noting("createDSAR");
    actions.reassessDSAR = noting("reassessDSAR");
    actions.createPIA = noting("createPIA");
    actions.reassessPIA = noting("reassessPIA");
    const EnterprisePrivacyGovernanceRecord dpaRecord = decoded(dpa("pg-9"));
    const EnterprisePrivacyGovernanceRecord dsarRecord = decoded(dsar("ds-9", "closed"));
    const EnterprisePrivacyGovernanceRecord piaRecord = decoded(pia("pi-9"));
    const RegisterFormState dpaState = with(seeded(kDPA), kDPADigests);
    const RegisterFormState dsarState = with(seeded(kDSAR), {{"requester_subject_sha256", kSHA1},
                                                             {"deadline_policy_sha256", kSHA2},
                                                             {"policy_snapshot_sha256", kPolicy}});
    const RegisterFormState piaState = with(seeded(kPIA), kPIADigests);
    // Creates receive the project id and reassessments the record id, in the order the outputs are
    // listed.
    for (const auto &output :
         {privacyEditorOutput(EnterprisePrivacyResource::Dpa, dpaState, nullptr),
          privacyEditorOutput(EnterprisePrivacyResource::Dpa, dpaState, &dpaRecord),
          privacyEditorOutput(EnterprisePrivacyResource::Dsar, dsarState, nullptr),
          privacyEditorOutput(EnterprisePrivacyResource::Dsar, seeded(kDSAR, &dsarRecord), &dsarRecord),
          privacyEditorOutput(EnterprisePrivacyResource::Pia, piaState, nullptr),
          privacyEditorOutput(EnterprisePrivacyResource::Pia, seeded(kPIA, &piaRecord), &piaRecord)})
        (void)submitPrivacyOutput(actions, "proj-1", output, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"createDPA proj-1", "reassessDPA pg-9", "createDSAR proj-1",
                                               "reassessDSAR ds-9", "createPIA proj-1", "reassessPIA pi-9"}));
}

} // namespace calderwick::f07privacytest
