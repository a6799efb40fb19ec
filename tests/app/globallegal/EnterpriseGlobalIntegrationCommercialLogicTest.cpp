/*
 * Tests the F22 integration and commercial register logic, from sheet state to submitted action
 * and on to screen rows. The draft helper builds a sheet's state in a fixed order: the form's
 * initial values, the first application for picker fields, f22ConfigureDefaults, then caller
 * edits. That state feeds f22IsValid, f22Submission and f22Perform. Recording actions built over
 * InMemoryAnswers log each action name, target id and JSON body, so payloads can be compared
 * exactly. The screen tests decode fixture records with overridden keys and check group headers,
 * row details, buttons, alarms and the cap on event lines.
 */
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialLogic.h"

#include "tests/app/globallegal/InMemoryRegisterActions.h"
#include "tests/core/globallegal/IntegrationCommercialFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace calderwick::integration_logic_tests {
namespace {

using namespace brannoway;
namespace fx = brannoway::testing::integrationfixtures;
using Mode = F22Sheet::Mode;
using nlohmann::json;
using Edits = std::vector<std::pair<std::string, std::string>>;

// Three 64-character hex digests. kUpper is kLower in capitals, which lets cases show that digests
// are accepted in upper case and sent in lower case. kOther differs from both, so fields that
// carry different digests can be told apart in the sent bodies.
const std::string kLower = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";
const std::string kUpper = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
const std::string kOther = "fcde2b2edba56bf408601fb721fe9b5c338d10ee429ea04fae5511b68fbf8fb9";

/// The state a sheet of `mode` shows: its initial values, the first application picked where it
/// has a picker, its defaults, then `edits`.
F22Draft draft(Mode mode, const Edits &edits = {}, const std::string &firstApplication = "app-1")
{
    // Order matters here. The picker value is set before f22ConfigureDefaults runs, and edits come
    // last so they override both. An empty firstApplication leaves picker fields empty, which the
    // validity test relies on.
    F22Draft state = f22Form(mode).defaults();
    for (const RegisterFormSection &section : f22Form(mode).sections) {
        for (const RegisterField &field : section.fields) {
            // Only fields whose first default links to the applications list get the picked id.
            // The defaults test expects applicationID to be app-1 for Connector, Webhook and
            // Receipt.
            if (field.firstLinkDefault == kF22Applications)
                state.set(field.key, firstApplication);
        }
    }
    // Runs after the picker loop and before the edits, so any value it sets can still be replaced
    // by a case's edits.
    f22ConfigureDefaults(mode, state);
    for (const auto &[key, value] : edits)
        state.set(key, value);
    return state;
}

/// What each mode needs to be valid.
Edits validEdits(Mode mode)
{
    // The baseline each validity case extends. Application and Webhook need codes, Connector and
    // Webhook need a tertiary digest, and Versioned needs only the primary digest.
    switch (mode) {
    case Mode::Application:
        return {{"reference", "APP-1"},
                {"primarySHA", kLower},
                {"secondarySHA", kOther},
                {"codes", "cases.read"}};
    case Mode::Connector:
        return {{"reference", "BIND-1"},
                {"primarySHA", kLower},
                {"secondarySHA", kOther},
                {"tertiarySHA", kLower}};
    case Mode::Webhook:
        return {{"reference", "WH-1"},
                {"primarySHA", kLower},
                {"secondarySHA", kOther},
                {"tertiarySHA", kLower},
                {"codes", "case.created"}};
    case Mode::Receipt:
        return {{"primarySHA", kLower}, {"secondarySHA", kOther}};
    case Mode::Entitlement:
        return {{"reference", "ENT-1"}, {"primarySHA", kLower}};
    case Mode::Versioned:
        return {{"primarySHA", kLower}};
    }
    // Reached only if mode holds a value outside the enumerators; it then yields no edits.
    return {};
}

// Appends more after edits. Because draft applies edits in order, a key in more overrides the same
// key from the baseline: plus(validEdits(Entitlement), {{"reference", ""}}) sets reference to
// ENT-1 and then to empty.
Edits plus(Edits edits, const Edits &more)
{
    edits.insert(edits.end(), more.begin(), more.end());
    return edits;
}

// A versioned id keeps the kind and the record id but drops the version, so versions 2 and 9 of
// app-1 share one id. Creating ids are the lower-case mode name.
TEST(F22SheetTest, identitiesAndVersionedKinds)
{
    EXPECT_EQ(F22Sheet::versioned(F22VersionedKind::Application, "app-1", 2).id(),
              "versioned-application-app-1");
    EXPECT_EQ(F22Sheet::versioned(F22VersionedKind::Application, "app-1", 9).id(),
              F22Sheet::versioned(F22VersionedKind::Application, "app-1", 2).id());
    EXPECT_EQ(F22Sheet::versioned(F22VersionedKind::Entitlement, "cer-3", 1).id(),
              "versioned-entitlement-cer-3");
    const std::pair<Mode, const char *> creates[] = {{Mode::Application, "application"},
                                                     {Mode::Connector, "connector"},
                                                     {Mode::Webhook, "webhook"},
                                                     {Mode::Receipt, "receipt"},
                                                     {Mode::Entitlement, "entitlement"}};
    for (const auto &[mode, id] : creates)
        EXPECT_EQ(F22Sheet::creating(mode).id(), id);

    // rawValue round-trips through f22VersionedKind for the four versioned kinds. Receipt is not
    // among them. The parser returns nullopt for capitalised, empty or trailing-space text rather
    // than normalising it.
    for (const F22VersionedKind kind : {F22VersionedKind::Application, F22VersionedKind::Connector,
                                        F22VersionedKind::Webhook, F22VersionedKind::Entitlement})
        EXPECT_EQ(f22VersionedKind(rawValue(kind)), kind);
    for (const char *raw : {"Application", "receipt", "", "webhook "})
        EXPECT_EQ(f22VersionedKind(raw), std::nullopt) << raw;
}

TEST(F22ControlSheetTest, controlledCodes)
{
    // f22ControlledCodes splits on commas, trims blanks, drops empty parts and upper-cases each
    // part. It then drops repeats after upper-casing while keeping first order, so "x, X" yields
    // one X. Upper-casing expands ß to SS.
    const std::pair<const char *, std::vector<std::string>> cases[] = {
        {" ab , cd", {"AB", "CD"}},  {"a,,b", {"A", "B"}}, {"x, X", {"X"}},
        {"Cn, ,sg,,", {"CN", "SG"}}, {" , ,, ", {}},       {"", {}},
        {"straße", {"STRASSE"}},
    };
    for (const auto &[text, codes] : cases)
        EXPECT_EQ(f22ControlledCodes(text), codes) << text;
}

TEST(F22ControlSheetTest, validityPerMode)
{
    struct Case
    {
        Mode mode;
        Edits edits;
        bool valid;
        const char *what;
    };
    // A trailing blank makes the digest 65 characters long. Digests are not trimmed, so this case
    // and the later leading-blank case both fail.
    const std::string spaced = kLower + " ";
    // A reference counts as present unless it is empty, so a single space passes. Digests must be
    // exactly 64 hex characters: upper case is accepted but a full-width digit is not. Application
    // does not check tertiaryType, and Entitlement compares the product type case-sensitively, so
    // Country_pack is not treated as a country pack.
    const Case cases[] = {
        {Mode::Application, {}, true, "valid"},
        {Mode::Application, {{"reference", ""}}, false, "no reference"},
        {Mode::Application, {{"reference", " "}}, true, "a blank reference is present"},
        {Mode::Application, {{"primarySHA", kLower.substr(1)}}, false, "63 characters"},
        {Mode::Application, {{"primarySHA", spaced}}, false, "65 characters"},
        {Mode::Application, {{"secondarySHA", kUpper}}, true, "upper case"},
        {Mode::Application,
         {{"secondarySHA", "\xEF\xBC\x99" + kLower.substr(1)}},
         false,
         "a full-width digit"},
        {Mode::Application, {{"codes", " , ,"}}, false, "commas and blanks only"},
        {Mode::Application, {{"tertiaryType", ""}}, true, "the region is not tested"},
        {Mode::Connector, {}, true, "valid"},
        {Mode::Connector, {{"applicationID", ""}}, false, "no application"},
        {Mode::Connector, {{"reference", ""}}, false, "no reference"},
        {Mode::Connector, {{"tertiarySHA", ""}}, false, "no evidence digest"},
        {Mode::Webhook, {}, true, "valid"},
        {Mode::Webhook, {{"applicationID", ""}}, false, "no application"},
        {Mode::Webhook, {{"codes", ",,"}}, false, "no event codes"},
        {Mode::Webhook, {{"secondarySHA", kLower + "0"}}, false, "65 digits"},
        {Mode::Receipt, {}, true, "valid"},
        {Mode::Receipt, {{"applicationID", ""}}, false, "no application"},
        {Mode::Receipt, {{"secondarySHA", ""}}, false, "no payload digest"},
        {Mode::Entitlement, {}, true, "global base without packs"},
        {Mode::Entitlement, {{"reference", ""}}, false, "no reference"},
        {Mode::Entitlement, {{"type", "country_pack"}}, false, "country pack without countries"},
        {Mode::Entitlement, {{"type", "country_pack"}, {"codes", "sg"}}, true, "country pack with a country"},
        {Mode::Entitlement,
         {{"type", "country_pack"}, {"extraCodes", "fintech"}},
         false,
         "industries do not count"},
        {Mode::Entitlement,
         {{"type", "industry_pack"}, {"codes", "sg"}},
         false,
         "industry pack without industries"},
        {Mode::Entitlement, {{"type", "industry_pack"}, {"extraCodes", " , "}}, false, "blank industries"},
        {Mode::Entitlement, {{"type", "industry_pack"}, {"extraCodes", "fintech"}}, true, "industry pack"},
        {Mode::Entitlement, {{"type", "Country_pack"}}, true, "the product type is compared exactly"},
        {Mode::Versioned, {}, true, "valid"},
        {Mode::Versioned, {{"primarySHA", " " + kLower}}, false, "a leading blank"},
    };
    // Each case layers its edits onto the mode's valid baseline, so the one change it names
    // decides the result.
    for (const Case &c : cases)
        EXPECT_EQ(f22IsValid(c.mode, draft(c.mode, plus(validEdits(c.mode), c.edits))), c.valid) << c.what;

    // Without applications the picker leaves nothing picked, whatever else is typed.
    for (const Mode mode : {Mode::Connector, Mode::Webhook, Mode::Receipt})
        EXPECT_FALSE(f22IsValid(mode, draft(mode, validEdits(mode), ""))) << F22Sheet::creating(mode).id();
}

TEST(F22ControlSheetTest, defaultsPerMode)
{
    struct Case
    {
        Mode mode;
        Edits expected;
    };
    // Values expected from draft with no edits. Webhook's codes and Versioned's primarySHA both
    // start empty, so the user has to type them.
    const Case cases[] = {
        {Mode::Application, {{"type", "open_api"}, {"secondaryType", "standard"}, {"tertiaryType", "CN"}}},
        {Mode::Connector, {{"type", "crm"}, {"applicationID", "app-1"}}},
        {Mode::Webhook, {{"applicationID", "app-1"}, {"codes", ""}}},
        {Mode::Receipt, {{"type", "customer"}, {"secondaryType", "create"}, {"applicationID", "app-1"}}},
        {Mode::Entitlement,
         {{"type", "global_base"},
          {"secondaryType", "seat"},
          {"tertiaryType", "one"},
          {"quaternaryType", "monthly"}}},
        {Mode::Versioned, {{"primarySHA", ""}, {"type", "open_api"}}},
    };
    for (const Case &c : cases) {
        const F22Draft state = draft(c.mode);
        for (const auto &[key, value] : c.expected)
            EXPECT_EQ(state.text(key), value) << F22Sheet::creating(c.mode).id() << " " << key;
    }
    // Only the picker modes preselect the first application.
    for (const Mode mode : {Mode::Application, Mode::Entitlement, Mode::Versioned}) {
        // Becomes true once any field in the first section links its first default to the
        // applications list.
        bool picks = false;
        for (const RegisterField &field : f22Form(mode).sections.front().fields)
            picks = picks || field.firstLinkDefault == kF22Applications;
        EXPECT_FALSE(picks);
    }
}

/// Actions that record what they are sent and answer the fixtures' records.
EnterpriseGlobalIntegrationCommercialActions recordingActions(const registertest::InMemoryAnswers &memory)
{
    // Each create or change slot is a writer from memory.write, named by the action it logs and
    // the answers key it reads. Receipts get only a create slot, which matches Receipt being
    // absent from the versioned kinds.
    EnterpriseGlobalIntegrationCommercialActions actions;
    actions.applications.create =
        memory.write<EnterpriseIntegrationApplication, EnterpriseIntegrationApplicationCreate>(
            "createApplication", "applications");
    actions.applications.change =
        memory.write<EnterpriseIntegrationApplication, EnterpriseIntegrationCommercialVersionedReason>(
            "revokeApplication", "applications");
    actions.connectors.create = memory.write<EnterpriseConnectorBinding, EnterpriseConnectorBindingCreate>(
        "createConnector", "connectors");
    actions.connectors.change =
        memory.write<EnterpriseConnectorBinding, EnterpriseIntegrationCommercialVersionedReason>(
            "disableConnector", "connectors");
    actions.webhooks.create =
        memory.write<EnterpriseWebhookSubscription, EnterpriseWebhookSubscriptionCreate>("createWebhook",
                                                                                         "webhooks");
    actions.webhooks.change =
        memory.write<EnterpriseWebhookSubscription, EnterpriseIntegrationCommercialVersionedReason>(
            "disableWebhook", "webhooks");
    actions.receipts.create =
        memory.write<EnterpriseIdempotentAPIReceipt, EnterpriseIdempotentAPIReceiptCreate>("createReceipt",
                                                                                           "receipts");
    actions.entitlements.create =
        memory.write<EnterpriseCommercialEntitlementRequest, EnterpriseCommercialEntitlementRequestCreate>(
            "createEntitlement", "entitlements");
    actions.entitlements.change =
        memory.write<EnterpriseCommercialEntitlementRequest, EnterpriseIntegrationCommercialVersionedReason>(
            "cancelEntitlement", "entitlements");
    return actions;
}

// Each submission built from a sheet's state and sent through the action its case names.
TEST(F22ControlSheetTest, submissionsReachTheirActions)
{
    registertest::InMemoryAnswers memory;
    // One fixture record per answers key, matching the keys recordingActions passes to
    // memory.write.
    memory.answers = {{"applications", json::array({fx::kApplication})},
                      {"connectors", json::array({fx::kBinding})},
                      {"webhooks", json::array({fx::kWebhook})},
                      {"receipts", json::array({fx::kReceipt})},
                      {"entitlements", json::array({fx::kEntitlement})}};
    const EnterpriseGlobalIntegrationCommercialActions actions = recordingActions(memory);
    struct Case
    {
        F22Sheet sheet;
        Edits edits;
        // The action name, the id the action is sent to, and the JSON body expected for the case.
        registertest::Sent expected;
    };
    // In the first case the reference is sent untrimmed, the upper-case digest arrives in lower
    // case, and "cases.read, x, X" becomes two codes with the repeat dropped. An empty
    // tertiaryType is sent as an empty data_region_code. The receipt goes to the picked
    // application app-2 instead of the project. Versioned sheets send their own record id and
    // version, so version 7 reaches revokeApplication for app-1.
    const Case cases[] = {
        {F22Sheet::creating(Mode::Application),
         {{"reference", " app-1 "},
          {"primarySHA", kUpper},
          {"secondarySHA", kOther},
          {"codes", "cases.read, x, X"}},
         {"createApplication",
          "proj-1",
          {{"application_reference", " app-1 "},
           {"application_type", "open_api"},
           {"client_subject_sha256", kLower},
           {"requested_scope_codes", {"CASES.READ", "X"}},
           {"data_region_code", "CN"},
           {"rate_limit_band", "standard"},
           {"request_snapshot_sha256", kOther}}}},
        {F22Sheet::creating(Mode::Application),
         plus(validEdits(Mode::Application),
              {{"tertiaryType", ""}, {"type", "sso"}, {"secondaryType", "low"}}),
         {"createApplication",
          "proj-1",
          {{"application_reference", "APP-1"},
           {"application_type", "sso"},
           {"client_subject_sha256", kLower},
           {"requested_scope_codes", {"CASES.READ"}},
           {"data_region_code", ""},
           {"rate_limit_band", "low"},
           {"request_snapshot_sha256", kOther}}}},
        {F22Sheet::creating(Mode::Connector),
         validEdits(Mode::Connector),
         {"createConnector",
          "proj-1",
          {{"application_id", "app-1"},
           {"binding_reference", "BIND-1"},
           {"connector_type", "crm"},
           {"provider_profile_snapshot_sha256", kLower},
           {"configuration_snapshot_sha256", kOther},
           {"authorization_evidence_sha256", kLower}}}},
        {F22Sheet::creating(Mode::Webhook),
         plus(validEdits(Mode::Webhook), {{"codes", "case.created , case.closed"}}),
         {"createWebhook",
          "proj-1",
          {{"application_id", "app-1"},
           {"subscription_reference", "WH-1"},
           {"event_type_codes", {"CASE.CREATED", "CASE.CLOSED"}},
           {"endpoint_host_sha256", kLower},
           {"endpoint_path_sha256", kOther},
           {"contract_snapshot_sha256", kLower}}}},
        {F22Sheet::creating(Mode::Receipt),
         plus(validEdits(Mode::Receipt), {{"applicationID", "app-2"}, {"secondaryType", "status_sync"}}),
         {"createReceipt",
          "app-2",
          {{"idempotency_key_sha256", kLower},
           {"request_payload_sha256", kOther},
           {"object_type", "customer"},
           {"operation_type", "status_sync"}}}},
        {F22Sheet::creating(Mode::Entitlement),
         validEdits(Mode::Entitlement),
         {"createEntitlement",
          "proj-1",
          {{"entitlement_reference", "ENT-1"},
           {"product_type", "global_base"},
           {"billing_unit", "seat"},
           {"country_pack_codes", json::array()},
           {"industry_pack_codes", json::array()},
           {"quantity_band", "one"},
           {"period_code", "monthly"},
           {"eligibility_snapshot_sha256", kLower}}}},
        {F22Sheet::versioned(F22VersionedKind::Application, "app-1", 7),
         {{"primarySHA", kUpper}},
         {"revokeApplication", "app-1", {{"expected_version", 7}, {"reason_sha256", kLower}}}},
        {F22Sheet::versioned(F22VersionedKind::Connector, "bind-4", 1),
         {{"primarySHA", kOther}},
         {"disableConnector", "bind-4", {{"expected_version", 1}, {"reason_sha256", kOther}}}},
        {F22Sheet::versioned(F22VersionedKind::Webhook, "wh-2", 3),
         {{"primarySHA", kOther}},
         {"disableWebhook", "wh-2", {{"expected_version", 3}, {"reason_sha256", kOther}}}},
        {F22Sheet::versioned(F22VersionedKind::Entitlement, "cer-3", 2),
         {{"primarySHA", kOther}},
         {"cancelEntitlement", "cer-3", {{"expected_version", 2}, {"reason_sha256", kOther}}}},
    };
    for (const Case &c : cases) {
        // The sent log is shared by every case through memory and reached through ->, so it is
        // cleared first. A size of one then shows each submission triggers exactly one action.
        memory.sent->clear();
        // The state is drafted for the sheet's own mode. f22Submission turns the sheet and its
        // state into what f22Perform dispatches.
        f22Perform(actions, "proj-1", f22Submission(c.sheet, draft(c.sheet.mode, c.edits)), {});
        ASSERT_EQ(memory.sent->size(), 1u) << c.sheet.id();
        EXPECT_EQ(memory.sent->front().action, c.expected.action);
        EXPECT_EQ(memory.sent->front().id, c.expected.id) << c.sheet.id();
        EXPECT_EQ(memory.sent->front().body, c.expected.body) << c.sheet.id();
    }

    // A sheet whose register may not write sends nothing and says so.
    const auto description = f22ControlDescription(
        F22Sheet::creating(Mode::Receipt), [](const F22Submission &) { return std::optional<F22Work>(); });
    const F22Draft state = draft(Mode::Receipt, validEdits(Mode::Receipt));
    const std::string project = "proj-1";
    // The callback yields no F22Work, so buildWrite on the first kind has to throw
    // RegisterInputError carrying kF22ReadOnly. Reaching ADD_FAILURE means a write was built
    // anyway.
    try {
        (void)description->kinds.front().buildWrite(RegisterEditorInput{state, nullptr, project});
        ADD_FAILURE() << "a write was built";
    } catch (const RegisterInputError &error) {
        EXPECT_EQ(error.text(), kF22ReadOnly);
    }
}

// withKeys overlays changes onto base before decoding, so a test varies only the fields it names,
// such as id app-2 with status Revoked.
template <typename Record> Record record(const json &base, const json &changes = json::object())
{
    return Record::decode(registertest::withKeys(base, changes));
}

TEST(F22ScreenLogicTest, statusLabels)
{
    // Only exact lower-case statuses are mapped. Three closed statuses share one label and four
    // review statuses share another. Anything else, including a capitalised Revoked and the empty
    // string, gets the fallback label.
    const std::pair<const char *, const char *> cases[] = {
        {"revoked", "已撤销或停用"},
        {"disabled", "已撤销或停用"},
        {"cancelled", "已撤销或停用"},
        {"review_required", "申请待复核"},
        {"provider_verification_required", "申请待复核"},
        {"endpoint_verification_required", "申请待复核"},
        {"received_review_required", "申请待复核"},
        {"Revoked", "待复核"},
        {"active", "待复核"},
        {"", "待复核"},
    };
    for (const auto &[status, label] : cases)
        EXPECT_EQ(f22StatusLabel(status), label) << status;
}

TEST(F22ScreenLogicTest, groupsRowsAndEvents)
{
    F22Lists lists;
    lists.applications = {
        record<EnterpriseIntegrationApplication>(fx::kApplication, {{"status", "revoked"}}),
        record<EnterpriseIntegrationApplication>(fx::kApplication, {{"id", "app-2"}, {"status", "Revoked"}})};
    lists.connectors = {record<EnterpriseConnectorBinding>(fx::kBinding, {{"status", "disabled"}})};
    lists.webhooks = {record<EnterpriseWebhookSubscription>(
                          fx::kWebhook, {{"event_type_codes", {"CASE.CREATED", "CASE.CLOSED"}}}),
                      record<EnterpriseWebhookSubscription>(
                          fx::kWebhook, {{"event_type_codes", json::array()}, {"webhook_verified", true}})};
    lists.receipts = {record<EnterpriseIdempotentAPIReceipt>(fx::kReceipt)};
    lists.entitlements = {record<EnterpriseCommercialEntitlementRequest>(fx::kEntitlement)};

    // true enables action buttons. The five groups are applications, connectors, webhooks,
    // receipts and entitlements, and each header ends with its row count.
    std::array<F22Group, 5> groups = f22Groups(lists, true);
    EXPECT_EQ(groups[0].header, "集成应用申请 · 2");
    EXPECT_EQ(groups[1].header, "连接器绑定申请 · 1");
    EXPECT_EQ(groups[3].header, "开放 API 幂等收件 · 1");
    // A row's detail reads type, status label and version, separated by dots. A closed status
    // removes the button. Revoked with a capital is not treated as closed, so app-2 keeps its
    // button, and its sheet carries the record id and version 2.
    const F22Row &revoked = groups[0].rows[0];
    EXPECT_EQ(revoked.title, "APP-CRM-1");
    EXPECT_EQ(revoked.detail, "open_api · 已撤销或停用 · v2");
    EXPECT_EQ(revoked.button, std::nullopt);
    const F22Row &caseDiffers = groups[0].rows[1];
    EXPECT_EQ(caseDiffers.detail, "open_api · 待复核 · v2");
    EXPECT_EQ(caseDiffers.button, "撤销");
    EXPECT_EQ(caseDiffers.sheet, F22Sheet::versioned(F22VersionedKind::Application, "app-2", 2));
    EXPECT_EQ(groups[1].rows[0].button, std::nullopt);
    // Webhook details join event codes with " / ". An empty code list leaves the detail starting
    // with " · ".
    EXPECT_EQ(groups[2].rows[0].detail, "CASE.CREATED / CASE.CLOSED · 申请待复核 · v1");
    EXPECT_FALSE(groups[2].rows[0].alarm);
    // One claim alone raises the alarm; the button stays.
    EXPECT_EQ(groups[2].rows[1].detail, " · 申请待复核 · v1");
    EXPECT_TRUE(groups[2].rows[1].alarm);
    EXPECT_EQ(groups[2].rows[1].button, "停用");
    EXPECT_EQ(groups[2].rows[1].sheet, F22Sheet::versioned(F22VersionedKind::Webhook, "wh-2", 1));
    // Receipts are titled by object type and detailed by operation. They get no button even when
    // buttons are enabled.
    EXPECT_EQ(groups[3].rows[0].title, "customer");
    EXPECT_EQ(groups[3].rows[0].detail, "create · 申请待复核 · v1");
    EXPECT_EQ(groups[3].rows[0].button, std::nullopt);
    EXPECT_EQ(groups[4].rows[0].button, "取消");
    EXPECT_EQ(groups[4].rows[0].sheet, F22Sheet::versioned(F22VersionedKind::Entitlement, "cer-3", 1));

    // With buttons disabled, no row in any group has one.
    for (const F22Group &group : f22Groups(lists, false)) {
        for (const F22Row &row : group.rows)
            EXPECT_EQ(row.button, std::nullopt) << row.title;
    }
    // Empty lists still produce all five groups, each with a zero count.
    EXPECT_EQ(f22Groups(F22Lists{}, true)[4].header, "商业权益申请 · 0");

    for (int index = 0; index < 25; ++index)
        lists.events.push_back(record<EnterpriseIntegrationCommercialEvent>(
            fx::kEvent, {{"resource_version", index}, {"event_hash", std::to_string(index)}}));
    EXPECT_EQ(f22EventHeader(lists), "事件元数据 · 25");
    const std::vector<F22EventLines> lines = f22EventLines(lists);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[19].summary, "application_revoked · integration_application v19");
    // The digest line shows the event's snapshot_sha256, which the overrides leave as in the
    // fixture.
    EXPECT_EQ(lines[0].digest, fx::kEvent["snapshot_sha256"].get<std::string>());
}

} // namespace
} // namespace calderwick::integration_logic_tests
