/*
 * Tests the file-delivery screen logic: the order of list loads, the header flags and count line,
 * row texts and their boundary alarms, sheet identities, the fields and defaults of each form
 * mode, the two input checks, and the request each mode builds. Fixture records are decoded from
 * shared base JSON, with single keys overridden through withKeys. validState fills a form that
 * passes both checks, so each case can change one field and see the effect of that field alone.
 * sentFor wires every action slot to an in-memory write, so a built request can be compared by
 * operation name, target id and body.
 */
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryLogic.h"

#include "tests/app/globallegal/FileDeliveryTestRecords.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"

#include <gtest/gtest.h>

#include <functional>

namespace calderwick::filedelivery_logic_tests {
namespace {

using namespace brannoway;
using namespace calderwick::filedeliverytest;
using calderwick::registertest::InMemoryAnswers;
using calderwick::registertest::withKeys;
using nlohmann::json;
using Clock = std::chrono::system_clock;
using Kind = F18Sheet::Kind;

// Merges the override keys into the base fixture before decoding, so a case can change one key
// (for example "id" to "trj-4") and keep every other field of the shared record.
template <typename Record> Record record(const json &base, const json &changes = json::object())
{
    return Record::decode(withKeys(base, changes));
}

/// 2026-03-01T08:00:00.700Z: the fraction is dropped from every time sent.
Clock::time_point morning()
{
    // The time is sys_days midnight plus 8 h plus 700 ms. The expected bodies show occurred_at as
    // 08:00:00Z and a grant expiry of 2026-03-08T08:00:00Z, seven days on, so the 700 ms prove the
    // fraction is cut off rather than rounded into the output.
    return Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) + std::chrono::hours(8) +
           std::chrono::milliseconds(700);
}

/// A state that passes both checks in every mode.
RegisterFormState validState(Kind mode)
{
    // Starting from the mode's defaults keeps the default language, category and action values,
    // which later cases rely on. The reference default is empty, so it must be set here for check
    // A to pass.
    RegisterFormState state = f18Form(mode).defaults();
    state.set(f18::kReference, "ref-7");
    state.set(f18::kPrimarySHA, kDigestA);
    state.set(f18::kSecondSHA, kDigestB);
    state.set(f18::kThirdSHA, kDigestC);
    // A lowercase https link with a host and a path but no user info, query or fragment, which the
    // f18HTTPS table below accepts.
    state.set(f18::kSourceURL, "https://provider.example.test/e/1");
    return state;
}

// The load order is traced here for two jobs ("trj-3" and "trj-4") and one package ("pkg-2").
TEST(FileDeliveryLogicTest, aLoadReadsTheProjectListsThenEachJobsFindingsAndEachPackagesGrants)
{
    using List = F18LoadStep::List;
    F18Lists lists;
    lists.jobs = {record<EnterpriseTranslationJob>(kJob),
                  record<EnterpriseTranslationJob>(kJob, {{"id", "trj-4"}})};
    lists.packages = {record<EnterpriseDeliveryPackage>(kPackage)};
    std::vector<F18LoadStep> steps;
    // The condition declares the step, so the loop stops at the first empty optional. f18LoadStep
    // therefore has to return nullopt once the index passes the last step, or this loop never
    // ends.
    for (std::size_t index = 0; const std::optional<F18LoadStep> step = f18LoadStep(lists, index); ++index)
        steps.push_back(*step);
    // There are four fixed list reads without an id, then one findings read per job in list order,
    // then one grants read per package. That gives 4 + 2 + 1 = 7 steps.
    EXPECT_EQ(steps, (std::vector<F18LoadStep>{{List::Imports, ""},
                                               {List::Jobs, ""},
                                               {List::Packages, ""},
                                               {List::Events, ""},
                                               {List::Findings, "trj-3"},
                                               {List::Findings, "trj-4"},
                                               {List::Grants, "pkg-2"}}));
    // With empty lists only indices 0–3, the fixed reads, exist, so index 4 is already past the
    // end.
    EXPECT_EQ(f18LoadStep(F18Lists{}, 4), std::nullopt);
}

TEST(FileDeliveryLogicTest, theHeaderAndTheCounts)
{
    F18Lists lists;
    // With no imports only the first field follows the argument. The other two stay false.
    EXPECT_EQ(f18Header(true, lists), (F18Header{true, false, false}));
    EXPECT_EQ(f18Header(false, lists), (F18Header{false, false, false}));
    lists.imports = {record<EnterpriseFileImportRecord>(kImport)};
    // Once an import exists and the argument is true, all three fields turn true. With false (next
    // line) all three stay false even though imports exist.
    EXPECT_EQ(f18Header(true, lists), (F18Header{true, true, true}));
    EXPECT_EQ(f18Header(false, lists), (F18Header{false, false, false}));

    lists.findings = {record<EnterpriseTerminologyFinding>(kFinding),
                      record<EnterpriseTerminologyFinding>(kFinding)};
    lists.grants = {record<EnterpriseDeliveryGrant>(kGrant)};
    lists.events = {record<EnterpriseFileDeliveryEvent>(kEvent), record<EnterpriseFileDeliveryEvent>(kEvent)};
    // Duplicate findings are each counted, giving 2. Events are not part of the line at all, so
    // the two events added above leave it unchanged. Jobs and packages show 0 because those lists
    // are still empty here.
    EXPECT_EQ(f18Counts(lists), "文件 1 · 翻译 0 · 术语 2 · 交付包 0 · 授权 1");
}

TEST(FileDeliveryLogicTest, rowsShowTheirPiecesAndEveryBoundaryFlagAlarmsAlone)
{
    // Each row holds the record's display code, a " · "-joined detail built from its type, state
    // and version, and the violation flag. The plain fixtures all give false.
    EXPECT_EQ(f18ImportRow(record<EnterpriseFileImportRecord>(kImport)),
              (F18RowText{"IMP-2025-07", "pdf · registered · v4", false}));
    EXPECT_EQ(f18JobRow(record<EnterpriseTranslationJob>(kJob)),
              (F18RowText{"TRJ-9", "ZH → EN · registered · v3", false}));
    EXPECT_EQ(f18FindingRow(record<EnterpriseTerminologyFinding>(kFinding)),
              (F18RowText{"TF-1", "legal_term · unassessed · open", false}));
    EXPECT_EQ(f18PackageRow(record<EnterpriseDeliveryPackage>(kPackage)),
              (F18RowText{"PKG-7", "report · ready_for_grant · v2", false}));
    EXPECT_EQ(f18GrantRow(record<EnterpriseDeliveryGrant>(kGrant)),
              (F18RowText{"GR-3", "secure_link · active · v5", false}));
    // The event line joins the event type, the resource type with its version, and the event's hex
    // digest from the fixture.
    EXPECT_EQ(f18EventLine(record<EnterpriseFileDeliveryEvent>(kEvent)),
              "grant_created · delivery_grant v5 · "
              "2e7d2c03a9507ae265ecf5b5356885a53393a2029d241394997265a1a25aefc6");

    // These eight boundary flags apply to every family. Imports and findings each add one flag of
    // their own below.
    const std::vector<std::string> eight{"virus_scan_clean",
                                         "ocr_completed",
                                         "machine_translation_completed",
                                         "human_translation_completed",
                                         "legal_review_completed",
                                         "delivery_approved",
                                         "external_delivery_completed",
                                         "receipt_confirmed"};
    // Each family carries the name used in failure messages, the base JSON, the flags to try, and
    // a function that decodes JSON into the family's record and returns its row's violation.
    struct Family
    {
        const char *name;
        json base;
        std::vector<std::string> flags;
        std::function<bool(const json &)> alarms;
    };
    std::vector<std::string> importFlags = eight;
    importFlags.push_back("source_format_verified");
    std::vector<std::string> findingFlags = eight;
    findingFlags.push_back("resolved");
    const std::vector<Family> families{
        {"import", kImport, importFlags,
         [](const json &j) { return f18ImportRow(EnterpriseFileImportRecord::decode(j)).violation; }},
        {"job", kJob, eight,
         [](const json &j) { return f18JobRow(EnterpriseTranslationJob::decode(j)).violation; }},
        {"finding", kFinding, findingFlags,
         [](const json &j) { return f18FindingRow(EnterpriseTerminologyFinding::decode(j)).violation; }},
        {"package", kPackage, eight,
         [](const json &j) { return f18PackageRow(EnterpriseDeliveryPackage::decode(j)).violation; }},
        {"grant", kGrant, eight,
         [](const json &j) { return f18GrantRow(EnterpriseDeliveryGrant::decode(j)).violation; }},
    };
    // The base record must not alarm. Then each flag is set to true on its own copy of the base,
    // so every single flag is shown to raise the alarm without help from any other.
    for (const Family &family : families) {
        EXPECT_FALSE(family.alarms(family.base)) << family.name;
        for (const std::string &flag : family.flags)
            EXPECT_TRUE(family.alarms(withKeys(family.base, {{flag, true}}))) << family.name << " " << flag;
    }
}

TEST(FileDeliveryLogicTest, eachSheetHasItsIdentity)
{
    // Each sheet id is a fixed prefix for its kind joined to the id of the record it opens. The
    // create sheets have no record and use fixed ids.
    const auto job = record<EnterpriseTranslationJob>(kJob);
    const struct
    {
        F18Sheet sheet;
        std::string id;
    } cases[] = {
        {F18Sheet::importEvidence(record<EnterpriseFileImportRecord>(kImport)), "import-evidence-fir-1"},
        {F18Sheet::jobEvidence(job), "job-evidence-trj-3"},
        {F18Sheet::finding(job), "finding-trj-3"},
        {F18Sheet::finding(record<EnterpriseTranslationJob>(kJob, {{"id", "trj-4"}})), "finding-trj-4"},
        {F18Sheet::grant(record<EnterpriseDeliveryPackage>(kPackage)), "grant-pkg-2"},
        {F18Sheet::grantControl(record<EnterpriseDeliveryGrant>(kGrant)), "grant-control-gr-5"},
        {F18Sheet::createImport(), "create-import"},
        {F18Sheet::createJob(), "create-job"},
        {F18Sheet::createPackage(), "create-package"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(row.sheet.id(), row.id);
}

TEST(FileDeliveryLogicTest, eachModeShowsItsFieldsAndEveryStateStartsTheSame)
{
    // Only the first section's fields are read. Fields with an empty key are skipped, so the
    // comparison covers only keyed inputs, in their shown order.
    const auto keys = [](Kind mode) {
        std::vector<std::string> shown;
        for (const RegisterField &field : f18Form(mode).sections.at(0).fields) {
            if (!field.key.empty())
                shown.push_back(field.key);
        }
        return shown;
    };
    // Every mode begins with these three keys. The evidence modes add the second and third digests
    // and the source link.
    const std::vector<std::string> common{"reference", "secondaryCode", "primarySHA"};
    const std::vector<std::string> evidence{"reference", "secondaryCode", "primarySHA",
                                            "secondSHA", "thirdSHA",      "sourceURL"};
    EXPECT_EQ(keys(Kind::importEvidence), evidence);
    EXPECT_EQ(keys(Kind::jobEvidence), evidence);
    EXPECT_EQ(keys(Kind::grant), common);
    EXPECT_EQ(keys(Kind::createPackage), common);
    EXPECT_EQ(keys(Kind::createImport),
              (std::vector<std::string>{"reference", "secondaryCode", "primarySHA", "category"}));
    EXPECT_EQ(keys(Kind::createJob), (std::vector<std::string>{"reference", "secondaryCode", "primarySHA",
                                                               "sourceLanguage", "targetLanguage"}));
    EXPECT_EQ(keys(Kind::finding),
              (std::vector<std::string>{"reference", "secondaryCode", "primarySHA", "category"}));
    // Grant control shows the most fields: the evidence set plus the action.
    EXPECT_EQ(keys(Kind::grantControl),
              (std::vector<std::string>{"reference", "secondaryCode", "primarySHA", "secondSHA", "thirdSHA",
                                        "sourceURL", "action"}));
    // Defaults are identical across these modes, even where a field is not shown. createImport,
    // for instance, has no language fields yet still defaults them to ZH and EN.
    for (Kind mode :
         {Kind::importEvidence, Kind::createImport, Kind::createJob, Kind::finding, Kind::grantControl}) {
        const RegisterFormState state = f18Form(mode).defaults();
        EXPECT_EQ(state.text(f18::kSourceLanguage), "ZH");
        EXPECT_EQ(state.text(f18::kTargetLanguage), "EN");
        EXPECT_EQ(state.text(f18::kCategory), "report");
        EXPECT_EQ(state.text(f18::kAction), "submit_external_evidence");
        // The reference starts empty in every mode listed, which is why validState has to set it.
        EXPECT_EQ(state.text(f18::kReference), "");
    }
}

TEST(FileDeliveryLogicTest, theChecksRefuseUnsafeReferencesBadDigestsAndLinks)
{
    // The expected messages are copied into strings so they can be compared with the optional
    // string built from the string_view result.
    const std::string checkA(kF18CheckA);
    const std::string checkB(kF18CheckB);
    struct Case
    {
        const char *name;
        Kind mode;
        std::string key;
        std::string value;
        std::optional<std::string> message;
    };
    // Each case starts from validState and changes one key, so the message shown comes from that
    // key alone. nullopt means the form passes.
    const std::vector<Case> cases{
        {"valid", Kind::importEvidence, f18::kReference, "ref-7", std::nullopt},
        {"one character", Kind::createImport, f18::kReference, "R", checkA},
        {"two characters", Kind::createImport, f18::kReference, "中文", std::nullopt},
        {"Api-Key", Kind::createImport, f18::kReference, "my-Api-Key", checkA},
        {"api_key", Kind::grant, f18::kReference, "api_key1", checkA},
        {"apikey", Kind::grant, f18::kReference, "APIKEY", checkA},
        {"TOKEN", Kind::finding, f18::kReference, "TOKEN-1", checkA},
        {"users folder", Kind::createPackage, f18::kReference, "x/Users/y", checkA},
        {"backslash", Kind::createPackage, f18::kReference, "a\\b", checkA},
        {"file link", Kind::createPackage, f18::kReference, "FILE://x", checkA},
        {"63 digits", Kind::createImport, f18::kPrimarySHA, kDigestA.substr(1), checkA},
        {"65 digits", Kind::createImport, f18::kPrimarySHA, kDigestA + "0", checkA},
        {"trailing space", Kind::createImport, f18::kPrimarySHA, kDigestA.substr(1) + " ", checkA},
        {"upper case", Kind::createImport, f18::kPrimarySHA,
         "2C26B46B68FFC68FF99B453C1D30413413422D706483BFA0F98A5E886266E7AE", std::nullopt},
        {"a job without its digest", Kind::createJob, f18::kPrimarySHA, "", checkA},
        {"check A before B", Kind::grantControl, f18::kReference, "X", checkA},
        {"second digest", Kind::jobEvidence, f18::kSecondSHA, kDigestB.substr(2), checkB},
        {"third digest", Kind::grantControl, f18::kThirdSHA, "", checkB},
        {"no link", Kind::importEvidence, f18::kSourceURL, "", checkB},
        {"http link", Kind::importEvidence, f18::kSourceURL, "http://h/x", checkB},
        {"link outside the evidence modes", Kind::grant, f18::kSourceURL, "", std::nullopt},
    };
    for (const Case &row : cases) {
        RegisterFormState state = validState(row.mode);
        state.set(row.key, row.value);
        // The returned view is turned into an owned optional string before being compared with the
        // case's expectation.
        const std::optional<std::string_view> message = f18Check(row.mode, state);
        EXPECT_EQ(message ? std::optional<std::string>(*message) : std::nullopt, row.message) << row.name;
    }

    const struct
    {
        const char *link;
        bool passes;
    } links[] = {
        {"https://h/x", true},
        {"https://h:443/a", true},
        {"HTTPS://h", false},
        {"http://h", false},
        {"https://u@h/x", false},
        {"https://u:p@h/x", false},
        {"https://h/x?a=1", false},
        {"https://h/x?", false},
        {"https://h/x#f", false},
        {"https:///x", false},
        {"", false},
    };
    for (const auto &row : links)
        EXPECT_EQ(f18HTTPS(row.link), row.passes) << row.link;
}

/// What each mode sends, as the in-memory actions received it.
registertest::Sent sentFor(const F18Sheet &mode, const RegisterFormState &state,
                           const std::vector<EnterpriseFileImportRecord> &imports)
{
    // The answers are keyed by list name. They supply the record each in-memory write returns for
    // that list.
    InMemoryAnswers answers;
    answers.answers = {{"imports", json::array({kImport})},
                       {"jobs", json::array({kJob})},
                       {"findings", json::array({kFinding})},
                       {"packages", json::array({kPackage})},
                       {"grants", json::array({kGrant})}};
    // Each slot records its operation name. Findings and packages get only a create slot, because
    // no mode in these tests changes them.
    EnterpriseGlobalFileDeliveryActions actions;
    actions.imports.create = answers.write<EnterpriseFileImportRecord, EnterpriseFileImportRecordCreate>(
        "createImport", "imports");
    actions.imports.change = answers.write<EnterpriseFileImportRecord, EnterpriseFileImportEvidenceSubmit>(
        "submitImportEvidence", "imports");
    actions.jobs.create =
        answers.write<EnterpriseTranslationJob, EnterpriseTranslationJobCreate>("createJob", "jobs");
    actions.jobs.change =
        answers.write<EnterpriseTranslationJob, EnterpriseTranslationProviderEvidenceSubmit>(
            "submitJobEvidence", "jobs");
    actions.findings.create = answers.write<EnterpriseTerminologyFinding, EnterpriseTerminologyFindingCreate>(
        "createFinding", "findings");
    actions.packages.create = answers.write<EnterpriseDeliveryPackage, EnterpriseDeliveryPackageCreate>(
        "createPackage", "packages");
    actions.grants.create =
        answers.write<EnterpriseDeliveryGrant, EnterpriseDeliveryGrantCreate>("createGrant", "grants");
    actions.grants.change =
        answers.write<EnterpriseDeliveryGrant, EnterpriseDeliveryGrantControl>("controlGrant", "grants");
    // The request uses project id "P", the given imports and morning(). The result of f18Send is
    // not inspected, only what the writes recorded.
    f18Send(actions, f18Request(mode, state, "P", imports, morning()), {});
    // Each mode must produce exactly one write.
    EXPECT_EQ(answers.sent->size(), 1u);
    // Returning an empty Sent when nothing was recorded avoids calling front() on an empty vector.
    // The caller's field comparisons then fail instead of crashing.
    return answers.sent->empty() ? registertest::Sent{} : answers.sent->front();
}

// Builds the expected evidence reference. The reference code shows "ref-7" sent upper-cased as
// "REF-7", and occurred_at is morning() without its fraction. "V1" is the version the bodies carry
// unless a case types its own secondary code.
json evidence(const char *kind, const char *version = "V1")
{
    return {{"evidence_kind", kind},
            {"provider_reference_code", "REF-7"},
            {"provider_version_code", version},
            {"provider_result_code", "evidence_received"},
            {"input_artifact_sha256", kDigestA},
            {"result_snapshot_sha256", kDigestB},
            {"evidence_sha256", kDigestC},
            {"source_url", "https://provider.example.test/e/1"},
            {"occurred_at", "2026-03-01T08:00:00Z"}};
}

TEST(FileDeliveryLogicTest, eachModeSendsItsBodyToItsOperation)
{
    const auto import = record<EnterpriseFileImportRecord>(kImport);
    const auto job = record<EnterpriseTranslationJob>(kJob);
    // The second import differs in id and version (9), so the job and package cases prove the
    // first import (fir-1, version 4) is the one linked.
    const std::vector<EnterpriseFileImportRecord> imports{
        import, record<EnterpriseFileImportRecord>(kImport, {{"id", "fir-2"}, {"version", 9}})};
    struct Case
    {
        const char *name;
        F18Sheet mode;
        std::vector<std::pair<std::string, std::string>> typed;
        std::string action;
        std::string id;
        json body;
    };
    // The same upper-case digest that passes check A, typed into the job evidence case, must still
    // be sent as kDigestA.
    const std::string upperA = "2C26B46B68FFC68FF99B453C1D30413413422D706483BFA0F98A5E886266E7AE";
    const std::vector<Case> cases{
        {"import evidence",
         F18Sheet::importEvidence(import),
         {},
         "submitImportEvidence",
         "fir-1",
         {{"expected_version", 4}, {"evidence_references", json::array({evidence("format_validation")})}}},
        {"job evidence",
         F18Sheet::jobEvidence(job),
         {{f18::kPrimarySHA, upperA}, {f18::kSecondaryCode, "v2"}},
         "submitJobEvidence",
         "trj-3",
         {{"expected_version", 3},
          {"translated_artifact_sha256", kDigestA},
          {"paragraph_alignment_manifest_sha256", kDigestB},
          {"terminology_report_sha256", kDigestC},
          {"source_segment_count", 0},
          {"target_segment_count", 0},
          {"evidence_references", json::array({evidence("human_translation", "V2")})}}},
        {"finding",
         F18Sheet::finding(job),
         {{f18::kCategory, "currency"}},
         "createFinding",
         "trj-3",
         {{"expected_translation_version", 3},
          {"finding_reference", "REF-7"},
          {"finding_category", "currency"},
          {"severity_candidate", "unassessed"},
          {"source_segment_reference_code", "SRC-1"},
          {"target_segment_reference_code", "TARGET-1"},
          {"finding_snapshot_sha256", kDigestA}}},
        {"finding with its own code, unchanged",
         F18Sheet::finding(job),
         {{f18::kSecondaryCode, "src-9"}},
         "createFinding",
         "trj-3",
         {{"expected_translation_version", 3},
          {"finding_reference", "REF-7"},
          {"finding_category", "report"},
          {"severity_candidate", "unassessed"},
          {"source_segment_reference_code", "src-9"},
          {"target_segment_reference_code", "TARGET-1"},
          {"finding_snapshot_sha256", kDigestA}}},
        {"grant",
         F18Sheet::grant(record<EnterpriseDeliveryPackage>(kPackage)),
         {},
         "createGrant",
         "pkg-2",
         {{"expected_package_version", 2},
          {"grant_reference", "REF-7"},
          {"recipient_subject_sha256", kDigestA},
          {"access_mode", "secure_link"},
          {"watermark_policy", "required"},
          {"download_permission", "view_only"},
          {"expires_at", "2026-03-08T08:00:00Z"}}},
        {"external result",
         F18Sheet::grantControl(record<EnterpriseDeliveryGrant>(kGrant)),
         {},
         "controlGrant",
         "gr-5",
         {{"expected_version", 5},
          {"action", "submit_external_evidence"},
          {"evidence_references", json::array({evidence("external_delivery")})}}},
        {"revocation",
         F18Sheet::grantControl(record<EnterpriseDeliveryGrant>(kGrant)),
         {{f18::kAction, "revoke"}},
         "controlGrant",
         "gr-5",
         {{"expected_version", 5},
          {"action", "revoke"},
          {"evidence_references", json::array({evidence("receipt")})},
          {"revocation_reason_sha256", kDigestA}}},
        {"import",
         F18Sheet::createImport(),
         {},
         "createImport",
         "P",
         {{"import_reference", "REF-7"},
          {"source_evidence_id", "EVIDENCE-REF"},
          {"declared_file_format", "report"},
          {"document_category", "report"},
          {"source_file_sha256", kDigestA},
          {"classification_code", "confidential"}}},
        {"import with its evidence id, as typed",
         F18Sheet::createImport(),
         {{f18::kSecondaryCode, "ev-1"}, {f18::kCategory, "docx"}},
         "createImport",
         "P",
         {{"import_reference", "REF-7"},
          {"source_evidence_id", "ev-1"},
          {"declared_file_format", "docx"},
          {"document_category", "report"},
          {"source_file_sha256", kDigestA},
          {"classification_code", "confidential"}}},
        {"job on the first import",
         F18Sheet::createJob(),
         {{f18::kSourceLanguage, "zh"}, {f18::kTargetLanguage, "de"}},
         "createJob",
         "P",
         {{"job_reference", "REF-7"},
          {"file_import_record_id", "fir-1"},
          {"expected_file_version", 4},
          {"source_language_code", "ZH"},
          {"target_language_code", "DE"},
          {"translation_mode_candidate", "hybrid"}}},
        {"package on the first import",
         F18Sheet::createPackage(),
         {{f18::kSecondaryCode, "src-9"}},
         "createPackage",
         "P",
         {{"package_reference", "REF-7"},
          {"package_type", "report"},
          {"package_label_code", "SRC-9"},
          {"items", json::array({{{"resource_type", "file_import_record"},
                                  {"resource_id", "fir-1"},
                                  {"expected_version", 4},
                                  {"artifact_sha256", kDigestA}}})}}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        RegisterFormState state = validState(row.mode.kind);
        for (const auto &[key, value] : row.typed)
            state.set(key, value);
        // ASSERT stops the case if the typed values fail a check, so a body mismatch is never
        // confused with a form the checks would have refused.
        ASSERT_EQ(f18Check(row.mode.kind, state), std::nullopt);
        const registertest::Sent sent = sentFor(row.mode, state, imports);
        EXPECT_EQ(sent.action, row.action);
        EXPECT_EQ(sent.id, row.id);
        EXPECT_EQ(sent.body, row.body);
    }
}

// The request must be refused rather than built when its link is missing or its languages clash.
TEST(FileDeliveryLogicTest, aNewJobOrPackageWithoutItsLinkFailsClosed)
{
    const std::vector<EnterpriseFileImportRecord> imports{record<EnterpriseFileImportRecord>(kImport)};
    const struct
    {
        const char *name;
        F18Sheet mode;
        std::vector<EnterpriseFileImportRecord> imports;
        // "ZH" keeps the languages apart in the first two cases, so only the missing import can
        // cause the error.
        std::string source;
    } cases[] = {
        {"job without an import", F18Sheet::createJob(), {}, "ZH"},
        {"package without an import", F18Sheet::createPackage(), {}, "ZH"},
        {"job from a language into itself", F18Sheet::createJob(), imports, "en"},
    };
    for (const auto &row : cases) {
        RegisterFormState state = validState(row.mode.kind);
        state.set(f18::kSourceLanguage, row.source);
        // Only F18FormError is caught. A normal return reaches ADD_FAILURE, and any other
        // exception escapes and fails the test.
        try {
            (void)f18Request(row.mode, state, "P", row.imports, morning());
            ADD_FAILURE() << row.name << ": no failure";
        } catch (const F18FormError &error) {
            EXPECT_EQ(error, F18FormError(F18FormError::Case::invalidDependency)) << row.name;
            // The error carries a fixed Chinese description: the linked object in the same project
            // is missing, so the request failed closed.
            EXPECT_EQ(error.description(), "缺少同项目有效关联对象，已失败关闭");
        }
    }
}

} // namespace
} // namespace calderwick::filedelivery_logic_tests
