/*
 * Checks the pure functions behind the legal knowledge screen: toolbar flags, summary figures, row
 * lines and alarms, and request bodies built from form drafts and loaded lists. Records are
 * decoded from JSON fixtures, with per-test changes merged in through record<>. fullLists()
 * supplies one set of loaded lists, and lateEvening() a fixed clock, so dates and due times are
 * deterministic. Body builders return either a body or a refusal message, read back with
 * std::get<0> or std::get<std::string>; no network or widgets are involved.
 */
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeLogic.h"

#include "tests/app/globallegal/LegalKnowledgeTestRecords.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace calderwick::legalknowledge_logic_tests {
namespace {

using namespace brannoway;
using namespace calderwick::legalknowledgetest;
using nlohmann::json;
using Clock = std::chrono::system_clock;

// Merges the changes over the fixture with with() before decoding; the default empty object
// decodes the fixture unchanged.
template <typename Record> Record record(const json &base, const json &changes = json::object())
{
    return Record::decode(with(base, changes));
}

/// One of each list, every flag false.
F17Lists fullLists()
{
    // Two changes and two subscriptions let tests check that the first entry, from the base
    // fixture, is the one picked: chg-4 over chg-5 and sub-2 over sub-3. No reports are loaded.
    F17Lists lists;
    lists.sources = {record<EnterpriseLegalSourceCatalogEntry>(kSource)};
    lists.changes = {record<EnterpriseRegulatoryChange>(kChange),
                     record<EnterpriseRegulatoryChange>(kChange, {{"id", "chg-5"}})};
    lists.subscriptions = {record<EnterpriseRegulatoryChangeSubscription>(kSubscription),
                           record<EnterpriseRegulatoryChangeSubscription>(kSubscription, {{"id", "sub-3"}})};
    lists.courses = {record<EnterpriseLegalTrainingCourse>(kCourse)};
    lists.records = {record<EnterpriseLegalTrainingRecord>(kTrainingRecord)};
    return lists;
}

/// 2026-03-01T23:30:00Z.
Clock::time_point lateEvening()
{
    // Built from a civil day plus hours, so the value is exact UTC with no time zone involved.
    return Clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1)) +
           std::chrono::hours(23) + std::chrono::minutes(30);
}

TEST(LegalKnowledgeLogicTest, theToolbarFollowsWriteAndWhatIsLoaded)
{
    using L = F17Lists;
    // One case: the lists to empty, the write flag, and the four toolbar flags expected in field
    // order.
    struct Emptying
    {
        const char *name;
        bool canWrite;
        std::function<void(L &)> empty;
        F17Toolbar expected;
    };
    // Worked flags: the first flag follows only write. Emptying changes clears the second and
    // third, emptying subscriptions clears the second, emptying sources clears the third, and
    // emptying courses clears the fourth.
    const std::vector<Emptying> cases{
        {"everything", true, [](L &) {}, {true, true, true, true}},
        {"read only", false, [](L &) {}, {false, false, false, false}},
        {"no change", true, [](L &lists) { lists.changes.clear(); }, {true, false, false, true}},
        {"no source", true, [](L &lists) { lists.sources.clear(); }, {true, true, false, true}},
        {"no subscription", true, [](L &lists) { lists.subscriptions.clear(); }, {true, false, true, true}},
        {"no course", true, [](L &lists) { lists.courses.clear(); }, {true, true, true, false}},
    };
    for (const Emptying &row : cases) {
        // Labels a failing expectation with the case name.
        SCOPED_TRACE(row.name);
        F17Lists lists = fullLists();
        row.empty(lists);
        EXPECT_EQ(f17Toolbar(row.canWrite, lists), row.expected);
    }
}

TEST(LegalKnowledgeLogicTest, theFiguresCountTrainingRecordsNotCourses)
{
    // A duplicated course must not move the training figure, which counts the one training record
    // instead.
    F17Lists lists = fullLists();
    lists.courses.push_back(lists.courses.front());
    const auto figures = f17Summary(lists);
    std::vector<std::string> texts;
    for (const F17Figure &figure : figures)
        texts.push_back(figure.text);
    // Worked counts: 1 source, 2 changes, 2 subscriptions, 0 reports because fullLists has none,
    // and 1 training record.
    EXPECT_EQ(texts, (std::vector<std::string>{"来源 1", "变化 2", "订阅 2", "报告 0", "培训 1"}));
}

TEST(LegalKnowledgeLogicTest, theCandidateNamesTheFirstChangeAndSubscriptionOnTheProject)
{
    // The body links the first change and first subscription to the project id passed in, with
    // object type "project".
    const auto body = f17CandidateBody(true, "P", fullLists());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->encode(), json({{"regulatory_change_id", "chg-4"},
                                    {"subscription_id", "sub-2"},
                                    {"affected_object_type", "project"},
                                    {"affected_object_id", "P"}}));
    // No write, or no subscription to link, yields no body at all.
    EXPECT_FALSE(f17CandidateBody(false, "P", fullLists()));
    F17Lists noSubscription = fullLists();
    noSubscription.subscriptions.clear();
    EXPECT_FALSE(f17CandidateBody(true, "P", noSubscription));
}

TEST(LegalKnowledgeLogicTest, sheetsAreIdentifiedByKindAndRecord)
{
    // Singleton sheets use their kind as id; training evidence appends the record id, so two
    // records get separate sheets.
    EXPECT_EQ(F17Sheet::subscription().id(), "subscription");
    EXPECT_EQ(F17Sheet::report().id(), "report");
    EXPECT_EQ(F17Sheet::training().id(), "training");
    EXPECT_EQ(F17Sheet::trainingEvidence(record<EnterpriseLegalTrainingRecord>(kTrainingRecord)).id(),
              "evidence-trn-5");
}

TEST(LegalKnowledgeLogicTest, rowsShowTheirLinesAndTheAlarmForEachClaimFlag)
{
    // A change row has three lines: the title, then reference, jurisdiction, topic and version,
    // then the summary digest.
    EXPECT_EQ(f17ChangeRow(record<EnterpriseRegulatoryChange>(kChange)).lines,
              (std::vector<std::string>{
                  "数据泄露通知时限缩短", "SG-PDPA-2025-01 · SG · DATA_PROTECTION · v2",
                  "摘要 SHA-256 486ea46224d1bb4fb680f34f7c9ad96a8f24ec88be73ea8e5a6c65260e9cb8a7"}));
    EXPECT_EQ(f17SubscriptionRow(record<EnterpriseRegulatoryChangeSubscription>(kSubscription)).lines.at(1),
              "project · active · v5");
    EXPECT_EQ(f17CandidateRow(record<EnterpriseRegulatoryChangeImpactCandidate>(kCandidate)).lines.at(0),
              "影响候选 · project");
    EXPECT_EQ(f17TrainingRow(record<EnterpriseLegalTrainingRecord>(kTrainingRecord)).lines.at(1),
              "assigned · 到期 2025-06-08T09:00:00Z · v4");
    EXPECT_EQ(f17EventLine(record<EnterpriseLegalKnowledgeEvent>(kEvent)),
              "evidence_submitted · training_record v4 · " + kDigestB);

    // Raises one flag on a fixture and returns the alarm of the row built from it; row is any of
    // the builders below.
    const auto alarm = [](const json &base, const char *flag, auto row) {
        return row(with(base, {{flag, true}})).alarm;
    };
    const auto subscriptionRow = [](const json &answer) {
        return f17SubscriptionRow(EnterpriseRegulatoryChangeSubscription::decode(answer));
    };
    const auto candidateRow = [](const json &answer) {
        return f17CandidateRow(EnterpriseRegulatoryChangeImpactCandidate::decode(answer));
    };
    const auto reportRow = [](const json &answer) {
        return f17ReportRow(EnterpriseLegalKnowledgeReport::decode(answer));
    };
    const auto trainingRow = [](const json &answer) {
        return f17TrainingRow(EnterpriseLegalTrainingRecord::decode(answer));
    };
    // Each listed flag alone is enough to raise the alarm on its row kind.
    EXPECT_TRUE(alarm(kSubscription, "customer_notification_sent", subscriptionRow));
    for (const char *flag :
         {"legal_applicability_confirmed", "customer_notification_sent", "remediation_obligation_effective"})
        EXPECT_TRUE(alarm(kCandidate, flag, candidateRow)) << flag;
    for (const char *flag : {"report_approved", "customer_notification_sent", "legal_conclusion_confirmed"})
        EXPECT_TRUE(alarm(kReport, flag, reportRow)) << flag;
    for (const char *flag : {"training_completion_confirmed", "quiz_passed_confirmed",
                             "policy_acknowledgement_confirmed", "completion_certificate_issued"})
        EXPECT_TRUE(alarm(kTrainingRecord, flag, trainingRow)) << flag;
    // The fixtures carry none of the flags, so no row is alarmed.
    EXPECT_FALSE(subscriptionRow(kSubscription).alarm);
    EXPECT_FALSE(candidateRow(kCandidate).alarm);
    EXPECT_FALSE(reportRow(kReport).alarm);
    EXPECT_FALSE(trainingRow(kTrainingRecord).alarm);
}

TEST(LegalKnowledgeLogicTest, aToggleFlipsOnlyAnExactlyActiveStatusAndCopiesTheLists)
{
    struct Case
    {
        std::string status;
        std::string title;
        std::string sent;
    };
    // Only the exact lowercase "active" counts as running: it offers pause and sends paused.
    // "Active", paused and empty all offer enable and send active.
    for (const Case &row : std::vector<Case>{{"active", "暂停", "paused"},
                                             {"paused", "启用", "active"},
                                             {"Active", "启用", "active"},
                                             {"", "启用", "active"}}) {
        SCOPED_TRACE(row.status);
        const auto subscription =
            record<EnterpriseRegulatoryChangeSubscription>(kSubscription, {{"status", row.status}});
        EXPECT_EQ(f17ToggleTitle(subscription), row.title);
        // The body repeats the version and the three code lists as loaded, whatever the status;
        // the empty topic list stays empty.
        EXPECT_EQ(f17ToggleBody(subscription).encode(), json({{"expected_version", 5},
                                                              {"jurisdiction_codes", {"SG", "MY"}},
                                                              {"topic_codes", json::array()},
                                                              {"industry_codes", {"GENERAL"}},
                                                              {"status", row.sent}}));
    }
}

TEST(LegalKnowledgeLogicTest, remediationSendsItsTwoKeysAndOnlyWithoutALinkedObligation)
{
    const auto candidate = record<EnterpriseRegulatoryChangeImpactCandidate>(kCandidate);
    // Offered only while no obligation id is linked; the body carries just the version and the
    // criticality.
    EXPECT_TRUE(f17OffersRemediation(candidate));
    EXPECT_EQ(f17RemediationBody(candidate).encode(),
              json({{"expected_version", 2}, {"criticality_candidate", "key"}}));
    EXPECT_FALSE(f17OffersRemediation(record<EnterpriseRegulatoryChangeImpactCandidate>(
        kCandidate, {{"remediation_obligation_id", "obl-8"}})));
}

TEST(LegalKnowledgeLogicTest, onlyAPlainHttpsAddressWithAHostPasses)
{
    // Passing needs the lowercase scheme, a host and an optional port. Userinfo, any query or
    // fragment (even an empty one), a space, another scheme, a missing host or an empty string all
    // fail.
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://h/x", true},    {"https://h:8443/a/b", true}, {"HTTPS://h/x", false},
        {"https://u@h/x", false}, {"https://u:p@h/x", false},   {"https://h/x?a=1", false},
        {"https://h/x?", false},  {"https://h/x#f", false},     {"https://h/x#", false},
        {"https:///x", false},    {"ftp://h/x", false},         {"", false},
        {"https://h/a b", false},
    };
    // Streams the address so a failure shows which one was judged wrong.
    for (const auto &[text, passes] : cases)
        EXPECT_EQ(f17HTTPS(text), passes) << text;
}

TEST(LegalKnowledgeLogicTest, digestsAreSixtyFourHexadecimalDigitsOfEitherCaseAsTyped)
{
    // Builds an uppercase copy of the digest to show case is not checked.
    std::string upper = kDigestA;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(f17IsSHA(kDigestA));
    EXPECT_TRUE(f17IsSHA(upper));
    // 63 or 65 digits fail, and so does a leading space padding the length back to 64.
    EXPECT_FALSE(f17IsSHA(kDigestA.substr(1)));
    EXPECT_FALSE(f17IsSHA(kDigestA + "0"));
    EXPECT_FALSE(f17IsSHA(" " + kDigestA.substr(1)));
    // Fractions of a second are dropped: adding 900 ms still prints the same whole second.
    EXPECT_EQ(f17Timestamp(lateEvening() + std::chrono::milliseconds(900)), "2026-03-01T23:30:00Z");
}

// Starts from the form's defaults and overrides only the keys given; every value must be a JSON
// string, since get<std::string> throws on any other type.
RegisterFormState draftOf(const F17FormDescription &description, const json &values)
{
    RegisterFormState state = description.form.defaults();
    for (const auto &item : values.items())
        state.set(item.key(), item.value().get<std::string>());
    return state;
}

TEST(LegalKnowledgeLogicTest, aSubscriptionUpperCasesItsCodesAndNamesTheProjectOnlyForItsScope)
{
    // A one-letter reference is refused with the codes message, and so is a topic blanked over its
    // default.
    const auto refused = f17SubscriptionBody(draftOf(f17SubscriptionForm(), {{"reference", "s"}}), "P");
    EXPECT_EQ(std::get<std::string>(refused), "请补齐受控代码");
    EXPECT_EQ(std::get<std::string>(f17SubscriptionBody(
                  draftOf(f17SubscriptionForm(), {{"reference", "sg"}, {"topic", ""}}), "P")),
              "请补齐受控代码");

    // Worked defaults: reference sg becomes SG, jurisdiction SG, topic and industry GENERAL, scope
    // project, with the project id included.
    const auto defaults = f17SubscriptionBody(draftOf(f17SubscriptionForm(), {{"reference", "sg"}}), "P");
    EXPECT_EQ(std::get<0>(defaults).encode(), json({{"subscription_reference", "SG"},
                                                    {"project_id", "P"},
                                                    {"jurisdiction_codes", {"SG"}},
                                                    {"topic_codes", {"GENERAL"}},
                                                    {"industry_codes", {"GENERAL"}},
                                                    {"applicability_scope", "project"}}));
    // Typed codes are upper-cased with full case mapping, so ß becomes SS. "my, sg" stays one
    // code, not split on the comma.
    const auto typed = f17SubscriptionBody(draftOf(f17SubscriptionForm(), {{"reference", "straße"},
                                                                           {"jurisdiction", "my, sg"},
                                                                           {"topic", "data"},
                                                                           {"industry", "fintech"},
                                                                           {"scope", "enterprise"}}),
                                           "P");
    // With the enterprise scope, project_id is left out of the body.
    EXPECT_EQ(std::get<0>(typed).encode(), json({{"subscription_reference", "STRASSE"},
                                                 {"jurisdiction_codes", {"MY, SG"}},
                                                 {"topic_codes", {"DATA"}},
                                                 {"industry_codes", {"FINTECH"}},
                                                 {"applicability_scope", "enterprise"}}));
}

TEST(LegalKnowledgeLogicTest, aReportCitesTheFirstSourceAndChangeOnTheUtcDay)
{
    std::string upper = kDigestA;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The summary digest is typed in uppercase to check what gets sent.
    const json typed = {{"reference", "r-1"},
                        {"summarySHA", upper},
                        {"evidenceSHA", kDigestB},
                        {"evidenceURL", "https://evidence.example.test/a"}};
    // The clock's UTC day becomes both ends of the monthly period. The jurisdiction, topic, cited
    // change and source all come from the first loaded entries, and the typed uppercase digest is
    // sent as kDigestA.
    const auto built = f17ReportBody(draftOf(f17ReportForm(), typed), fullLists(), lateEvening());
    EXPECT_EQ(std::get<0>(built).encode(),
              json({{"report_reference", "R-1"},
                    {"report_type", "monthly"},
                    {"reporting_period_start", "2026-03-01"},
                    {"reporting_period_end", "2026-03-01"},
                    {"jurisdiction_code", "SG"},
                    {"topic_code", "DATA_PROTECTION"},
                    {"regulatory_change_ids", {"chg-4"}},
                    {"summary_snapshot_sha256", kDigestA},
                    {"citation_references",
                     {{{"regulatory_change_id", "chg-4"},
                       {"source_catalog_entry_id", "src-1"},
                       {"source_version", "2020-rev"},
                       {"locator", "SECTION-1"},
                       {"quoted_char_count", 0}}}},
                    {"evidence_references",
                     {{{"sha256", kDigestB}, {"source_url", "https://evidence.example.test/a"}}}}}));

    const std::string message = "请补齐编号、定位符、64 位 SHA-256 和安全 HTTPS 证据地址";
    // Each single break refuses the whole body with one message: a plain http address, a
    // one-letter reference, an empty locator, or a 63-digit summary digest.
    for (const json &change :
         {json{{"evidenceURL", "http://evidence.example.test/a"}}, json{{"reference", "r"}},
          json{{"locator", ""}}, json{{"summarySHA", kDigestA.substr(1)}}}) {
        json broken = typed;
        broken.update(change);
        EXPECT_EQ(std::get<std::string>(
                      f17ReportBody(draftOf(f17ReportForm(), broken), fullLists(), lateEvening())),
                  message)
            << change.dump();
    }
    // With no source to cite, the body is refused with the same message.
    F17Lists noSource = fullLists();
    noSource.sources.clear();
    EXPECT_EQ(std::get<std::string>(f17ReportBody(draftOf(f17ReportForm(), typed), noSource, lateEvening())),
              message);
    // An evidence id is optional; when given, it joins the evidence reference.
    json withEvidenceID = typed;
    withEvidenceID["evidenceID"] = "ev-1";
    EXPECT_EQ(std::get<0>(f17ReportBody(draftOf(f17ReportForm(), withEvidenceID), fullLists(), lateEvening()))
                  .encode()["evidence_references"][0]["evidence_id"],
              "ev-1");
}

TEST(LegalKnowledgeLogicTest, anAssignmentPicksTheFirstCourseAndFallsDueAWeekLater)
{
    // The draft preselects the first course and sets the due time seven days after the clock, at
    // the same time of day.
    F17TrainingDraft draft = f17TrainingDraft(fullLists(), lateEvening());
    EXPECT_EQ(draft.text("courseID"), "crs-1");
    EXPECT_EQ(draft.text("dueAt"), "2026-03-08T23:30:00Z");
    draft.set("reference", "tr-9");
    std::string upper = kDigestA;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    draft.set("learnerSHA", upper);
    // The reference is upper-cased, and the uppercase learner digest is sent as kDigestA.
    EXPECT_EQ(std::get<0>(f17TrainingBody(draft, fullLists())).encode(),
              json({{"course_id", "crs-1"},
                    {"record_reference", "TR-9"},
                    {"learner_subject_sha256", kDigestA},
                    {"due_at", "2026-03-08T23:30:00Z"}}));
    // A blank course is refused; with no courses loaded, the draft starts with a blank course.
    draft.set("courseID", "");
    EXPECT_EQ(std::get<std::string>(f17TrainingBody(draft, fullLists())),
              "请选择课程并填写编号和学习者 SHA-256");
    EXPECT_EQ(f17TrainingDraft(F17Lists{}, lateEvening()).text("courseID"), "");
}

TEST(LegalKnowledgeLogicTest, evidenceSendsTheOpenedVersionAndOnlyADigestAndAnAddress)
{
    // All three summary digests get the same value, and one evidence digest and address are added.
    RegisterFormState draft = f17TrainingEvidenceForm().form.defaults();
    for (const char *key : {"quizSHA", "policySHA", "completionSHA"})
        draft.set(key, kDigestA);
    draft.set("evidenceSHA", kDigestB);
    draft.set("evidenceURL", "https://evidence.example.test/t");
    const auto opened = record<EnterpriseLegalTrainingRecord>(kTrainingRecord);
    // expected_version is taken from the opened record, 4 here, not from the draft.
    EXPECT_EQ(std::get<0>(f17TrainingEvidenceBody(draft, opened)).encode(),
              json({{"expected_version", 4},
                    {"quiz_attempt_summary_sha256", kDigestA},
                    {"policy_acknowledgement_evidence_sha256", kDigestA},
                    {"completion_evidence_sha256", kDigestA},
                    {"evidence_references",
                     {{{"sha256", kDigestB}, {"source_url", "https://evidence.example.test/t"}}}}}));
    const std::string message = "全部摘要必须为 64 位 SHA-256，来源必须为无 userinfo 的 HTTPS";
    // A non-digest value, userinfo in the address, or a query all give the same refusal.
    for (const auto &[key, value] : std::vector<std::pair<std::string, std::string>>{
             {"policySHA", "x"},
             {"evidenceURL", "https://u@evidence.example.test/t"},
             {"evidenceURL", "https://h/t?q"}}) {
        RegisterFormState broken = draft;
        broken.set(key, value);
        EXPECT_EQ(std::get<std::string>(f17TrainingEvidenceBody(broken, opened)), message) << key;
    }
}

} // namespace
} // namespace calderwick::legalknowledge_logic_tests
