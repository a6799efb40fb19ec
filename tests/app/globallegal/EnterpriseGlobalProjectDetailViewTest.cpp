/*
 * Qt Test screen tests for the global-legal project detail sheet. Each test signs a profile in on
 * `m_store`, scripts the service's answers path by path, and then calls `show`. `show` builds the
 * view with an obligation update whose refresh refetches the project into the view through
 * `setProject`, or keeps the error in `m_pageError`, and also refetches the dashboard. The tests
 * check headers, scope labels and alarms, and that owner-flag changes published through the
 * session slice reach registers that are already open without a reload. They also check that lists
 * and long facts stay inside the sheet's one vertical scroll, and they walk the obligation update
 * sheet through a local refusal, a service refusal, success and a failed refetch.
 */
#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailView.h"
#include "Brannoway/globallegal/EnterpriseGlobalLegalOperations.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdateView.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectSections.h"
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantView.h"
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIView.h"
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryView.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialView.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeView.h"
#include "Calderwick/globallegal/lifecycle/EnterpriseEntityLicenseLifecycleView.h"
#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycleView.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselView.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffLifecycleView.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceView.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeRows.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeView.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/AssistantTestRecords.h"
#include "tests/app/globallegal/DataAITestRecords.h"
#include "tests/app/globallegal/FileDeliveryTestRecords.h"
#include "tests/app/globallegal/LegalKnowledgeTestRecords.h"
#include "tests/app/globallegal/LocalCounselTestRecords.h"
#include "tests/app/globallegal/StructuredDiffTestRecords.h"
#include "tests/app/globallegal/TaxFinanceTestRecords.h"
#include "tests/app/globallegal/TradeTestRecords.h"
#include "tests/core/globallegal/GlobalLegalFixtures.h"
#include "tests/core/globallegal/IntegrationCommercialFixtures.h"

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
namespace fixtures = brannoway::testing::globallegalfixtures;
using nlohmann::json;
using stand_in::ScriptedResponse;

namespace {

// Base of every global-legal path. The paths below are built from it, so request counts by exact
// path match what the view and the update send.
const std::string kDetailGlobal = stand_in::kAPI + "/company/global-legal/";
// The status transition of obligation `ob-sg`, the id `detailBusyProject` gives its first
// obligation, so the first update button targets this path.
const std::string kDetailTransition = kDetailGlobal + "obligations/ob-sg/status";
// Project `proj-1`, the id `show` passes to the update and `ofDetailProject` stamps on records.
// The per-project register lists hang under this path, and an exact GET on it is the refetch after
// an update.
const std::string kDetailProjectPath = kDetailGlobal + "projects/proj-1";
// Read once after each accepted update, whether or not the project refetch succeeds.
const std::string kDetailDashboard = kDetailGlobal + "dashboard";

// Where the sheet's table places the registers the tests look into.
constexpr std::size_t kTradeRow = 2;
// Indices into `enterpriseGlobalProjectRows()`, as taken by `registerView`. `answerLongFacts` uses
// them as case labels and the long-facts data rows carry them, so each must stay distinct and name
// the register that the casts below expect.
constexpr std::size_t kDataAIRow = 3;
constexpr std::size_t kTaxRow = 7;
constexpr std::size_t kStructuredDiffRow = 5;
constexpr std::size_t kLocalCounselRow = 14;
constexpr std::size_t kLegalKnowledgeRow = 15;
constexpr std::size_t kFileDeliveryRow = 16;
constexpr std::size_t kAssistantRow = 17;
constexpr std::size_t kIntegrationRow = 18;

/// A title or reference longer than the sheet is wide at any size it opens at, breakable only
/// between its ideographs.
const std::string kLongTitle = "APAC-2026 跨境文件交付与翻译对照登记：新加坡、马来西亚与印度尼西亚三地子公司"
                               "合规审查第二阶段补充材料及外部律师意见汇总";

// One `scope_matrix` entry. The reason text is built from the code, so `"SG"` gives "SG " followed
// by the fixed suffix.
json detailScopeJSON(const char *jurisdiction, const char *coverage, bool workflow, bool deterministic)
{
    return stand_in::patched(fixtures::kScope, {{"jurisdiction", jurisdiction},
                                                {"coverage_level", coverage},
                                                {"workflow_generation_allowed", workflow},
                                                {"deterministic_legal_conclusion_allowed", deterministic},
                                                {"reason", std::string(jurisdiction) + " 的覆盖说明"}});
}

// One obligation. `version` becomes `expected_version` in the PATCH body, so `ob-sg` at version 3
// sends 3. The title is the jurisdiction code plus a fixed suffix.
json detailObligationJSON(const char *id, const char *jurisdiction, const char *status, int version)
{
    return stand_in::patched(fixtures::kObligation, {{"id", id},
                                                     {"jurisdiction_code", jurisdiction},
                                                     {"title", std::string(jurisdiction) + " 设立常驻董事"},
                                                     {"action", "任命并备案"},
                                                     {"status", status},
                                                     {"version", version}});
}

/// A project with an L0 scope, a lower-case l0 scope, a scope whose pack claims deterministic
/// conclusions, two missing facts and two obligations.
json detailBusyProject()
{
    // The tests read this shape back: SG and MY both land in `l0Jurisdictions` despite the
    // different case, JP alone raises the alarm, and the two obligations give two update buttons.
    return stand_in::patched(
        fixtures::kProject,
        {{"title", "东南亚子公司"},
         {"scope_matrix",
          json::array({detailScopeJSON("SG", "L0", false, false), detailScopeJSON("MY", "l0", true, false),
                       detailScopeJSON("JP", "L2", true, true)})},
         {"missing_facts", json::array({"注册资本", "数据出境路径"})},
         {"obligations", json::array({detailObligationJSON("ob-sg", "SG", "waiting_external", 3),
                                      detailObligationJSON("ob-my", "MY", "escalated", 1)})}});
}

// One US scope at L2 and empty facts and obligations. The facts header is dropped, no update
// button or alarm appears, and no L0 jurisdiction is recorded.
json detailQuietProject()
{
    return stand_in::patched(fixtures::kProject,
                             {{"scope_matrix", json::array({detailScopeJSON("US", "L2", true, false)})},
                              {"missing_facts", json::array()},
                              {"obligations", json::array()}});
}

// Decodes the answer the same way a refetch does, so a test can hand `setProject` a project
// directly.
brannoway::EnterpriseOutboundProject detailProjectOf(const json &answer)
{
    return brannoway::EnterpriseOutboundProject::decode(answer);
}

// The owner profile with only the owner flag cleared. The tests show such a user still has
// `canMutate`, but `owner` is false, so owner-only registers stay locked.
json detailNonOwnerProfile()
{
    return stand_in::patched(stand_in::ownerProfile(), {{"is_company_owner", false}});
}

/// The innermost shown widgets under `content` whose least width, where they stand, reaches past
/// `width`, each with its class, that edge and its text: what makes the content wider than its
/// viewport.
QStringList widgetsPast(QWidget *content, int width)
{
    // The least right edge a widget can have in `content`'s coordinates: its x offset plus the
    // larger of its minimum width and its minimum size hint. A label at x 24 whose hint is 900
    // reaches 924.
    const auto reach = [content](const QWidget *widget) {
        return widget->mapTo(content, QPoint(0, 0)).x() +
               std::max(widget->minimumWidth(), widget->minimumSizeHint().width());
    };
    QStringList past;
    // `findChildren` is recursive, so every descendant is looked at, not only the direct children.
    for (QWidget *widget : content->findChildren<QWidget *>()) {
        // Hidden widgets and widgets that fit are never reported.
        if (!widget->isVisible() || reach(widget) <= width)
            continue;
        // A widget is skipped when one of its visible direct children also reaches too far, so the
        // report names the deeper culprit rather than every ancestor that inherits its width.
        const QList<QWidget *> inner = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        if (std::any_of(inner.begin(), inner.end(),
                        [&](const QWidget *child) { return child->isVisible() && reach(child) > width; }))
            continue;
        const auto *label = qobject_cast<const QLabel *>(widget);
        // One entry per culprit: class name, reach, and for labels the first 40 characters of the
        // text. Other widgets leave the text slot empty.
        past << QStringLiteral("%1 to %2 %3")
                    .arg(QString::fromUtf8(widget->metaObject()->className()))
                    .arg(reach(widget))
                    .arg(label != nullptr ? label->text().left(40) : QString());
    }
    // Empty when nothing reaches past `width`. The caller appends this list to its failure
    // message.
    return past;
}

/// The shown label or group box under `panel` whose text holds `text`, if any.
QWidget *showing(QWidget *panel, const QString &text)
{
    // Returns the first match in `findChildren` order. Hidden widgets are passed over, so a label
    // inside a closed group is not found until the group opens.
    for (QWidget *widget : panel->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        // Matches on containment, so a label that shows the long title with more text around it
        // still counts.
        if (const auto *label = qobject_cast<QLabel *>(widget);
            label != nullptr && label->text().contains(text))
            return widget;
        if (const auto *box = qobject_cast<QGroupBox *>(widget);
            box != nullptr && box->title().contains(text))
            return widget;
    }
    // `nullptr` lets the caller poll with QTRY until the row has loaded and is visible.
    return nullptr;
}

/// `record` with `changes`, of the project of the sheet.
json ofDetailProject(json record, const json &changes)
{
    // `project_id` is set before `update`, so a `project_id` key in `changes` would overwrite it.
    // `update` replaces top-level keys and does not merge nested objects.
    record["project_id"] = "proj-1";
    record.update(changes);
    return record;
}

/// Shown and not hidden by the view: a write control a register offers.
bool offered(const QWidget *control)
{
    // `isHidden` is true only for a widget hidden itself, so a control whose parent is not on
    // screen still counts as offered. A null control is never offered.
    return control != nullptr && !control->isHidden();
}

// Collects the text of every label with this object name under `root`, in `findChildren` order.
// Obligation lines come back in the order the view creates them.
QStringList detailLabelTexts(const QWidget *root, const QString &name)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>(name))
        texts << label->text();
    return texts;
}

} // namespace

class EnterpriseGlobalProjectDetailViewTest : public ScreenTest
{
    Q_OBJECT

protected:
    // Dropping the view after each test lets the next `show` build a fresh sheet against a freshly
    // scripted service.
    void cleanupScreen() override { m_view.reset(); }

    /// The tax register's lists answer empty, so an owner's register loads quietly.
    void answerTaxRegister()
    {
        // These seven lists are answered as empty arrays so an owner's tax register finishes
        // loading with no rows and no error.
        for (const char *kind :
             {"tax-exposure-assessments", "tax-compliance-obligations", "transfer-pricing-arrangements",
              "fund-flow-plans", "entities", "workforce-engagements", "trade-transactions"})
            m_store->service().on("GET", kDetailProjectPath + "/" + kind,
                                  ScriptedResponse::json(json::array()));
    }

    /// The sheet of `project` at `size` (none: the size it opens at), wired to the store; the page's part of
    /// an update reads the project again into the sheet, or keeps the failure as the page would show it.
    void show(const json &project, std::optional<QSize> size = QSize(820, 900))
    {
        // The lifecycle registers load for every user: their lists answer empty.
        for (const char *kind : {"preflight-assessments", "entities", "licenses"})
            m_store->service().on("GET", kDetailProjectPath + "/" + kind,
                                  ScriptedResponse::json(json::array()));
        // The same model feeds the view and the update, so the update reads the same session
        // rights the view shows.
        const WorkspaceModel *model = m_store->model();
        EnterpriseGlobalObligationRefresh refresh;
        auto workspace = m_store->workspace();
        // The refresh callbacks take a stop token and post their results with
        // `Qt::QueuedConnection`, so `m_view` and `m_pageError` are written only from the event
        // loop of the thread that owns `this`.
        QPointer<QObject> page(this);
        // The project refetch: a success replaces the view's project, and an `EnterpriseError`
        // keeps its description as the page would.
        refresh.openProject = [this, workspace, page](const std::string &id, std::stop_token stop) {
            try {
                brannoway::EnterpriseOutboundProject fresh =
                    brannoway::globallegal::globalLegalProject(*workspace, id, stop);
                // `fresh` is captured by value so the decoded project outlives the callback that
                // fetched it.
                QMetaObject::invokeMethod(
                    page, [this, fresh] { m_view->setProject(fresh); }, Qt::QueuedConnection);
            } catch (const brannoway::EnterpriseError &error) {
                // `aFailedRefetchStillClosesTheSheetAndKeepsTheRows` waits for this value to
                // appear.
                QMetaObject::invokeMethod(
                    page, [this, text = error.description()] { m_pageError = QString::fromStdString(text); },
                    Qt::QueuedConnection);
            }
        };
        // The dashboard answer is thrown away and its errors are swallowed. Tests only count that
        // the GET was sent.
        refresh.loadDashboard = [workspace](std::stop_token stop) {
            try {
                brannoway::globallegal::globalLegalDashboard(*workspace, stop);
            } catch (const brannoway::EnterpriseError &) {
            }
        };
        // The view gets the decoded project and an update bound to `proj-1`. Any other id would
        // send the PATCH and refetch to paths the tests never script.
        m_view = std::make_unique<EnterpriseGlobalProjectDetailView>(
            model, detailProjectOf(project),
            enterpriseGlobalObligationUpdate(*model, "proj-1", std::move(refresh)));
        // With `std::nullopt` the view keeps the size it opens at, which the long-facts test
        // needs. Otherwise the default is 820 by 900.
        if (size)
            m_view->resize(*size);
        // A failure here returns only from `show`. Callers carry on and fail at their next check.
        QVERIFY(showActive(m_view.get()));
    }

    /// The legal knowledge register lists a change, two impact candidates, and their events:
    /// each row carries a 64-digit digest on one of its lines.
    void answerLegalKnowledge()
    {
        namespace lk = legalknowledgetest;
        // The shared prefix of the catalogue lists. Impact candidates, reports and training
        // records are read per project instead.
        const std::string knowledge = stand_in::kAPI + "/company/global-legal/legal-knowledge/";
        // Two candidates: the fixture one and a copy with id `cand-8` and another status.
        // `rowsOfLongFactsNeverWidenTheSheet` waits for exactly these two rows.
        const std::pair<std::string, json> lists[] = {
            {knowledge + "sources", json::array({lk::kSource})},
            {knowledge + "regulatory-changes", json::array({lk::kChange})},
            {knowledge + "subscriptions", json::array({lk::kSubscription})},
            {kDetailProjectPath + "/regulatory-change-impact-candidates",
             json::array({lk::kCandidate, lk::with(lk::kCandidate, {{"id", "cand-8"},
                                                                    {"status", "remediation_candidate"}})})},
            {kDetailProjectPath + "/legal-knowledge-reports", json::array({lk::kReport})},
            {knowledge + "training-courses", json::array({lk::kCourse})},
            {kDetailProjectPath + "/legal-training-records", json::array({lk::kTrainingRecord})},
            {knowledge + "events", json::array({lk::kEvent})}};
        // Each path gets its own canned answer. Nothing here is sent until the register asks.
        for (const auto &[path, records] : lists)
            m_store->service().on("GET", path, ScriptedResponse::json(records));
    }

    /// The register of sheet row `row` lists rows whose title or reference is `kLongTitle`
    /// (legal knowledge: rows that carry a digest beside their facts).
    void answerLongFacts(std::size_t row)
    {
        std::vector<std::pair<std::string, json>> lists;
        // Built once as JSON so each record's reference field below receives the same long string.
        const json title = kLongTitle;
        switch (row) {
        case kStructuredDiffRow: {
            const std::string diff = kDetailGlobal + "structured-diff/projects/proj-1/";
            // A single artifact titled with the long text, with no diffs, so only the artifact row
            // carries it.
            lists = {{diff + "artifacts", json::array({structureddifftest::artifact("a1", kLongTitle, 1)})},
                     {diff + "diffs", json::array()}};
            break;
        }
        case kLocalCounselRow: {
            namespace lc = localcounseltest;
            const std::string counsel = kDetailGlobal + "local-counsel/";
            // Only the engagement carries the long title. Profile and offering keep their fixture
            // values.
            lists = {{counsel + "profiles", json::array({lc::kProfile})},
                     {counsel + "service-offerings", json::array({lc::kOffering})},
                     {kDetailProjectPath + "/local-counsel-engagements",
                      json::array({ofDetailProject(lc::kEngagement, {{"title", title}})})}};
            break;
        }
        // The legal knowledge rows are wide because of the digest, not the title, so this case
        // scripts the knowledge lists and returns before the common loop.
        case kLegalKnowledgeRow:
            answerLegalKnowledge();
            return;
        // Each file-delivery record puts the long text in its own reference field. The child lists
        // under `trj-3` and `pkg-2` are answered too, in case the register reads them.
        case kFileDeliveryRow: {
            namespace fd = filedeliverytest;
            lists = {{kDetailProjectPath + "/file-import-records",
                      json::array({ofDetailProject(fd::kImport, {{"import_reference", title}})})},
                     {kDetailProjectPath + "/translation-jobs",
                      json::array({ofDetailProject(fd::kJob, {{"job_reference", title}})})},
                     {kDetailProjectPath + "/delivery-packages",
                      json::array({ofDetailProject(fd::kPackage, {{"package_reference", title}})})},
                     {kDetailGlobal + "file-delivery/events", json::array({fd::kEvent})},
                     {kDetailGlobal + "translation-jobs/trj-3/terminology-findings",
                      json::array({ofDetailProject(fd::kFinding, {{"finding_reference", title}})})},
                     {kDetailGlobal + "delivery-packages/pkg-2/grants",
                      json::array({ofDetailProject(fd::kGrant, {{"grant_reference", title}})})}};
            break;
        }
        case kAssistantRow: {
            namespace as = assistanttest;
            // The session is answered both as a list entry and as the single record under `as-1`.
            // Its requests, contexts and escalations hang under `as-1` and `aq-1`.
            const json session = ofDetailProject(as::kSession, {{"session_reference", title}});
            lists = {{kDetailProjectPath + "/assistant-sessions", json::array({session})},
                     {kDetailGlobal + "assistant-events", json::array({as::kEvent})},
                     {kDetailGlobal + "assistant-sessions/as-1", session},
                     {kDetailGlobal + "assistant-sessions/as-1/requests",
                      json::array({ofDetailProject(as::kRequest, {{"request_reference", title}})})},
                     {kDetailGlobal + "assistant-requests/aq-1/jurisdiction-contexts",
                      json::array({ofDetailProject(as::kContext, json::object())})},
                     {kDetailGlobal + "assistant-requests/aq-1/human-escalations",
                      json::array({ofDetailProject(as::kEscalation, json::object())})}};
            break;
        }
        case kIntegrationRow: {
            namespace f22 = brannoway::testing::integrationfixtures;
            // Only the application carries the long text. The other three project lists are empty,
            // and the event and receipt lists keep their fixture records.
            lists = {{kDetailProjectPath + "/integration-applications",
                      json::array({ofDetailProject(f22::kApplication, {{"application_reference", title}})})},
                     {kDetailProjectPath + "/connector-bindings", json::array()},
                     {kDetailProjectPath + "/webhook-subscriptions", json::array()},
                     {kDetailProjectPath + "/commercial-entitlement-requests", json::array()},
                     {kDetailGlobal + "integration-commercial-events", json::array({f22::kEvent})},
                     {kDetailGlobal + "integration-applications/app-1/idempotent-api-receipts",
                      json::array({f22::kReceipt})}};
            break;
        }
        default:
            // `QFAIL` returns from this helper only. The test then fails at `registersSettled` or
            // at the title search.
            QFAIL("no long facts for this row");
        }
        // Scripts every list the chosen case collected.
        for (const auto &[path, records] : lists)
            m_store->service().on("GET", path, ScriptedResponse::json(records));
    }

    /// Requests to any register but those that load for every user: the preflight, entity and
    /// licence lists, the trade register's four, the data and AI register's three, the privacy
    /// governance and structured diff registers, and the legal knowledge and local counsel
    /// catalogues (which read again when the rights come back).
    std::size_t requestsBeyondOpenRegisters() const
    {
        // Counts requests outside the registers every user loads. `/entities` and
        // `/trade-transactions` are also tax-register lists, so those two tax reads never count
        // and the other five do.
        std::size_t count = 0;
        for (const auto &request : m_store->service().requests()) {
            const std::string &path = request.path;
            const bool open = path.ends_with("/preflight-assessments") || path.ends_with("/entities") ||
                              path.ends_with("/licenses") || path.ends_with("/contracts") ||
                              path.ends_with("/trade-transactions") || path.ends_with("/screening-cases") ||
                              path.ends_with("/professional-assignments") || path.ends_with("/data-assets") ||
                              path.ends_with("/data-transfers") || path.ends_with("/ai-systems") ||
                              path.find("/privacy-governance/") != std::string::npos ||
                              path.find("/structured-diff/") != std::string::npos ||
                              path.find("/legal-knowledge/") != std::string::npos ||
                              path.find("/local-counsel/") != std::string::npos;
            // Adds one for each request outside the open set, so equal counts before and after
            // mean no owner-only register read anything.
            count += open ? 0 : 1;
        }
        return count;
    }

    /// No register of the sheet is loading.
    bool registersSettled() const
    {
        // `findChildren` finds `RegisterView`s at any depth. One still loading means the sheet is
        // not settled.
        for (const RegisterView *view : m_view->findChildren<RegisterView *>()) {
            if (view->model()->isLoading())
                return false;
        }
        // These six views are not `RegisterView`s and report loading themselves, so they are
        // checked by type.
        return notLoading<EnterpriseGlobalIntegrationCommercialView>() &&
               notLoading<EnterpriseGlobalAssistantView>() &&
               notLoading<EnterpriseGlobalFileDeliveryView>() &&
               notLoading<EnterpriseGlobalLegalKnowledgeView>() &&
               notLoading<EnterpriseGlobalLocalCounselView>() &&
               notLoading<EnterpriseStructuredLegalDiffLifecycleView>();
    }

    // A view the sheet did not build counts as settled, so a missing register never stalls a QTRY.
    template <class View> bool notLoading() const
    {
        const View *view = m_view->findChild<View *>();
        return view == nullptr || !view->isLoading();
    }

    EnterpriseGlobalTaxFinanceView *taxView() const
    {
        // A static cast with no type check: `kTaxRow` must name the tax register's row.
        return static_cast<EnterpriseGlobalTaxFinanceView *>(m_view->registerView(kTaxRow));
    }

    EnterpriseGlobalTradeView *tradeView() const
    {
        return static_cast<EnterpriseGlobalTradeView *>(m_view->registerView(kTradeRow));
    }

    EnterpriseGlobalDataAIView *dataAIView() const
    {
        return static_cast<EnterpriseGlobalDataAIView *>(m_view->registerView(kDataAIRow));
    }

    /// The trade register lists a contract that needs review and a screening still open.
    void answerTradeRegister()
    {
        const std::pair<const char *, json> lists[] = {
            {"contracts", json::array({tradetest::contract("c1", {{"review_required", true}})})},
            {"trade-transactions", json::array()},
            {"screening-cases", json::array({tradetest::screening("s1")})},
            {"professional-assignments", json::array()}};
        for (const auto &[kind, records] : lists)
            m_store->service().on("GET", kDetailProjectPath + "/" + kind, ScriptedResponse::json(records));
    }

    /// The captions of the buttons of the first row of a trade section.
    QStringList tradeButtons(EnterpriseGlobalTradeView::Section section) const
    {
        QStringList captions;
        // Returns the first row's captions. An empty list gives no captions, so a test must wait
        // for rows before a missing caption means anything.
        const EnterpriseTradeRowModel *rows = tradeView()->listModel(section);
        if (rows->rowCount() == 0)
            return captions;
        for (const TradeRowButton &button : rows->content(0).buttons)
            captions << QString::fromStdString(button.title);
        return captions;
    }

    /// The sheet's own scroll area, the one thing of the sheet that scrolls.
    QScrollArea *sheetScroll() const
    {
        // Only a direct child of the sheet matches, and an empty name matches any. Scroll areas
        // inside registers are not picked up.
        return m_view->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    }

    /// Every row of `list` and both its buttons lie whole inside the list's viewport, the list
    /// scrolls no further, and no scroll area stands between it and the sheet's.
    void checkListShowsEveryRow(QListView *list, const RegisterRowDelegate *delegate, int rows)
    {
        // The list must hold exactly `rows` rows before the geometry is checked.
        QCOMPARE(list->model()->rowCount(), rows);
        // A maximum of 0 means the list cannot scroll, so its own height covers every row.
        QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        const QRect viewport = list->viewport()->rect();
        for (int row = 0; row < rows; ++row) {
            // `visualRect` is in viewport coordinates, so it can be checked against the viewport's
            // rectangle directly.
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            QVERIFY2(viewport.contains(rect), qPrintable(QStringLiteral("row %1 cut").arg(row)));
            // `buttonRect` places each button inside the row rectangle. Both must lie whole inside
            // the viewport, or a button could be clipped though its row fits.
            for (RegisterRowDelegate::Button button :
                 {RegisterRowDelegate::Button::History, RegisterRowDelegate::Button::Reassess})
                QVERIFY(viewport.contains(delegate->buttonRect(rect, button)));
        }
        int scrollAreas = 0;
        // Walks from the list's parent up to the sheet. The list itself is not counted, and
        // exactly one scroll area, the sheet's, may stand between them.
        for (QWidget *up = list->parentWidget(); up != nullptr && up != m_view.get(); up = up->parentWidget())
            scrollAreas += qobject_cast<QAbstractScrollArea *>(up) != nullptr ? 1 : 0;
        QCOMPARE(scrollAreas, 1);
    }

    EnterpriseGlobalObligationUpdateView *openUpdate(std::size_t row)
    {
        // `updateButtons` is indexed in obligation order. `at` throws if the row has no button.
        QTest::mouseClick(m_view->updateButtons().at(row), Qt::LeftButton);
        // Waits for the update sheet to exist and be visible. A timeout returns `nullptr`, which
        // callers check.
        if (!QTest::qWaitFor(
                [this] { return m_view->updateSheet() != nullptr && m_view->updateSheet()->isVisible(); }))
            return nullptr;
        return m_view->updateSheet();
    }

    // Owned by the test and reset in `cleanupScreen`. The refresh callbacks reach it through
    // `this`.
    std::unique_ptr<EnterpriseGlobalProjectDetailView> m_view;
    // Empty until a project refetch fails. It then holds the error description.
    std::optional<QString> m_pageError;

private slots:
    // An owner opening the busy project sees the fixed sections, every titled sheet row, scope
    // labels coloured by coverage, one alarm, the facts, the obligations, and an unlocked tax
    // register.
    void aProjectWithAlarmsFactsAndObligations()
    {
        QVERIFY(m_store->signIn());
        answerTaxRegister();
        show(detailBusyProject());

        QCOMPARE(m_view->windowTitle(), QStringLiteral("东南亚子公司"));
        // The three fixed headers come first. Sheet rows with a null title add no header.
        QStringList headers{QStringLiteral("范围识别"), QStringLiteral("仍需补齐事实"),
                            QStringLiteral("合规义务")};
        for (const EnterpriseGlobalProjectSheetRow &row : enterpriseGlobalProjectRows()) {
            if (row.title != nullptr)
                headers << QString::fromUtf8(row.title);
        }
        QCOMPARE(m_view->sectionHeaders(), headers);
        // Three fixed headers plus seventeen titled rows.
        QCOMPARE(headers.size(), 20);
        QVERIFY(!headers.join(QString()).contains(QStringLiteral("F19")));
        QVERIFY(!headers.join(QString()).contains(QStringLiteral("F21")));

        // One label per scope, in `scope_matrix` order: SG, MY, JP.
        const QList<QLabel *> workflow = m_view->findChildren<QLabel *>(QStringLiteral("workflow"));
        QCOMPARE(workflow.size(), 3);
        QCOMPARE(workflow[0]->text(), QStringLiteral("仅导航/人工升级"));
        QCOMPARE(workflow[1]->text(), QStringLiteral("可生成受控工作流"));
        // Both L0 scopes are orange whatever their case and whatever their workflow flag. MY
        // allows workflows and is still orange. JP at L2 shows seafoam.
        QCOMPARE(workflow[0]->palette().color(QPalette::WindowText), enterpriseSystemOrange());
        QCOMPARE(workflow[1]->palette().color(QPalette::WindowText), enterpriseSystemOrange());
        QCOMPARE(workflow[2]->palette().color(QPalette::WindowText), EnterprisePalette::seafoam());
        // The alarm stands under the JP scope alone.
        const QList<RegisterAlarmLine *> alarms = m_view->findChildren<RegisterAlarmLine *>();
        // JP alone sets `deterministic_legal_conclusion_allowed`, so exactly one alarm line
        // exists.
        QCOMPARE(alarms.size(), 1);
        QCOMPARE(alarms[0]->textLabel()->text(),
                 QStringLiteral("异常：服务端声明允许确定性结论，请暂停并复核"));

        QVERIFY(!m_view->findChildren<QLabel *>().isEmpty());
        // Both missing facts appear joined in one label, in their given order.
        bool factsShown = false;
        for (const QLabel *label : m_view->findChildren<QLabel *>())
            factsShown = factsShown || label->text() == QStringLiteral("注册资本、数据出境路径");
        QVERIFY(factsShown);
        // A known status is shown by its caption. `escalated` has none and appears as sent.
        QCOMPARE(
            detailLabelTexts(m_view.get(), QStringLiteral("obligationLine")),
            QStringList({QStringLiteral("SG · 等待外部结果 · v3"), QStringLiteral("MY · escalated · v1")}));
        QCOMPARE(m_view->updateButtons().size(), std::size_t(2));
        // MY's lower-case `l0` is counted as L0, just like SG's `L0`.
        QVERIFY((m_view->context().l0Jurisdictions == std::set<std::string>{"MY", "SG"}));

        // The tax register must finish loading before the missing lock proves the owner may read
        // it.
        QTRY_VERIFY(!taxView()->model()->isLoading());
        QVERIFY(taxView()->lockPlaceholder() == nullptr);
        saveScreenshot(m_view.get(), QStringLiteral("global-project-detail-busy"));
    }

    // With no facts and no obligations the sheet drops the facts section, shows an
    // empty-obligations line, and offers no update.
    void aProjectWithoutFactsOrObligations()
    {
        QVERIFY(m_store->signIn());
        answerTaxRegister();
        show(detailQuietProject());

        const QStringList headers = m_view->sectionHeaders();
        QVERIFY(!headers.contains(QStringLiteral("仍需补齐事实")));
        // Without the facts header, obligations move up to second place.
        QCOMPARE(headers.mid(0, 2), QStringList({QStringLiteral("范围识别"), QStringLiteral("合规义务")}));
        bool none = false;
        for (const QLabel *label : m_view->findChildren<QLabel *>())
            none = none || label->text() == QStringLiteral("暂无义务记录");
        QVERIFY(none);
        QVERIFY(m_view->updateButtons().empty());
        QVERIFY(m_view->findChildren<RegisterAlarmLine *>().isEmpty());
        QVERIFY(m_view->context().l0Jurisdictions.empty());
        saveScreenshot(m_view.get(), QStringLiteral("global-project-detail-quiet"));
    }

    // A non-owner may still update obligations, but owner-only registers are locked and send
    // nothing.
    void aNonOwnerSeesTheUpdateButtonsButNoOwnerRegister()
    {
        QVERIFY(m_store->signIn(detailNonOwnerProfile()));
        // Taken before `show`, so anything an owner-only register sent while opening would raise
        // the count.
        const std::size_t sent = requestsBeyondOpenRegisters();
        show(detailBusyProject());

        const EnterpriseGlobalProjectPermissions &permissions = m_view->context().permissions;
        QVERIFY(permissions.canMutate);
        QVERIFY(!permissions.owner);
        // Without the owner flag the trade register cannot create an assignment itself, yet its
        // company-level creator is still handed in.
        QVERIFY(!tradeView()->actions().canCreateProfessionalAssignment);
        QVERIFY(tradeView()->actions().createCompanyProfessionalAssignment);
        QCOMPARE(m_view->updateButtons().size(), std::size_t(2));
        QVERIFY(taxView()->lockPlaceholder() != nullptr);
        QCOMPARE(taxView()->lockPlaceholder()->titleLabel()->text(), QStringLiteral("无 F09 读取权限"));
        // A fixed pause gives any stray register request time to go out before the count is
        // compared.
        QTest::qWait(50);
        QCOMPARE(requestsBeyondOpenRegisters(), sent);
        saveScreenshot(m_view.get(), QStringLiteral("global-project-detail-non-owner"));
    }

    // Toggling the owner flag while the sheet is open locks and unlocks the tax register in place.
    // The view is not replaced and no new list is read.
    void aProfileChangeReachesTheOpenRegisterWithoutARequest()
    {
        QVERIFY(m_store->signIn());
        answerTaxRegister();
        show(detailBusyProject());
        // The owner's registers read their lists as they show: counted once they are done.
        QTRY_VERIFY(registersSettled());
        EnterpriseGlobalTaxFinanceView *view = taxView();
        const std::size_t sent = requestsBeyondOpenRegisters();

        // `publish` edits the session slice in place, and the open sheet learns of the change from
        // there.
        m_store->publish<brannoway::EnterpriseSessionSlice>(
            [](brannoway::EnterpriseSessionSlice &slice) { slice.profile->isCompanyOwner = false; });
        QTRY_VERIFY(view->lockPlaceholder() != nullptr);
        QVERIFY(!m_view->context().permissions.owner);
        QVERIFY(!tradeView()->actions().canCreateProfessionalAssignment);

        m_store->publish<brannoway::EnterpriseSessionSlice>(
            [](brannoway::EnterpriseSessionSlice &slice) { slice.profile->isCompanyOwner = true; });
        QTRY_VERIFY(view->lockPlaceholder() == nullptr);
        QVERIFY(view->createButton(0) != nullptr);
        QVERIFY(tradeView()->actions().canCreateProfessionalAssignment);
        // The same widget comes back after both toggles, so the register was updated and not
        // rebuilt.
        QCOMPARE(taxView(), view);
        // Unlocking shows the register again without reloading any list.
        QCOMPARE(requestsBeyondOpenRegisters(), sent);
    }

    // The trade register offers "建立专业分派" on its contract and screening rows exactly while
    // the profile marks the company owner, without the sheet being opened again.
    void theOwnerFlagReachesTheOpenTradeRegister()
    {
        QVERIFY(m_store->signIn(detailNonOwnerProfile()));
        answerTradeRegister();
        show(detailQuietProject());
        // Waits for the screening row, so the absence checks below look at loaded rows.
        QTRY_COMPARE(tradeView()->listModel(EnterpriseGlobalTradeView::Screenings)->rowCount(), 1);
        const QString assign = QStringLiteral("建立专业分派");
        QVERIFY(!tradeButtons(EnterpriseGlobalTradeView::Contracts).contains(assign));
        QVERIFY(!tradeButtons(EnterpriseGlobalTradeView::Screenings).contains(assign));

        m_store->publish<brannoway::EnterpriseSessionSlice>(
            [](brannoway::EnterpriseSessionSlice &slice) { slice.profile->isCompanyOwner = true; });
        QTRY_VERIFY(tradeButtons(EnterpriseGlobalTradeView::Contracts).contains(assign));
        QVERIFY(tradeButtons(EnterpriseGlobalTradeView::Screenings).contains(assign));
        // Pressing the first button of the first contract row opens the assignment sheet, the
        // caption the owner flag just added.
        tradeView()->pressRowButton(EnterpriseGlobalTradeView::Contracts, 0, 0);
        QTRY_VERIFY(tradeView()->sheet() != nullptr);
        QCOMPARE(tradeView()->sheet()->windowTitle(), QStringLiteral("建立专业分派"));
        // Closing with `reject` must clear the trade register's sheet before the flag is cleared
        // again.
        tradeView()->sheet()->reject();
        QTRY_VERIFY(tradeView()->sheet() == nullptr);

        m_store->publish<brannoway::EnterpriseSessionSlice>(
            [](brannoway::EnterpriseSessionSlice &slice) { slice.profile->isCompanyOwner = false; });
        QTRY_VERIFY(!tradeButtons(EnterpriseGlobalTradeView::Contracts).contains(assign));
        QVERIFY(!tradeButtons(EnterpriseGlobalTradeView::Screenings).contains(assign));
        // The trade register is still the one built at `show`.
        QCOMPARE(m_view->registerView(kTradeRow), static_cast<QWidget *>(tradeView()));
    }

    // Each section hands its live view the rights of a new context; those that write under
    // the sheet's own write right then offer no write control.
    void everySectionHandsItsLiveViewTheNewRights()
    {
        QVERIFY(m_store->signIn());
        answerTaxRegister();
        answerTradeRegister();
        show(detailQuietProject());
        QTRY_VERIFY(registersSettled());
        EnterpriseGlobalProjectContext readOnly = m_view->context();
        // A designated initializer leaves every other right at its default, so `owner` is false as
        // well as `canMutate`.
        readOnly.permissions = EnterpriseGlobalProjectPermissions{.canMutate = false};
        const std::vector<EnterpriseGlobalProjectSheetRow> &rows = enterpriseGlobalProjectRows();
        // Every sheet row must have an update hook. The failure message names the index that lacks
        // one.
        for (std::size_t index = 0; index < rows.size(); ++index) {
            QVERIFY2(rows[index].update != nullptr, qPrintable(QString::number(index)));
            rows[index].updateView(m_view->registerView(index), readOnly);
        }

        const auto *preflight = static_cast<EnterprisePreflightLifecycleView *>(m_view->registerView(0));
        QVERIFY(!offered(preflight->createButton()));
        const auto *entities = static_cast<EnterpriseEntityLicenseLifecycleView *>(m_view->registerView(1));
        QVERIFY(!offered(entities->createEntityButton()));
        QVERIFY(!offered(entities->createLicenseButton()));
        QVERIFY(!offered(tradeView()->createContractButton()));
        QVERIFY(!offered(tradeView()->createTransactionButton()));
        // Row buttons are rebuilt later from the rights, so their disappearance is polled.
        QTRY_VERIFY(tradeButtons(EnterpriseGlobalTradeView::Contracts).isEmpty());
        // The data and AI register keeps its create button but relabels it as read-only.
        QCOMPARE(dataAIView()->createButton(0)->text(), QStringLiteral("当前为只读权限"));
        // With `owner` false in the new context, the tax register locks as well.
        QVERIFY(taxView()->lockPlaceholder() != nullptr);
    }

    // A flat register and a register of groups each show every row whole, with both its
    // buttons; the lists grow with their rows and only the sheet scrolls.
    void registerListsGrowWithTheirRowsInsideTheOneScroll()
    {
        // The tax register is flat. Data and AI groups its rows, and its first group is opened by
        // its header.
        QVERIFY(m_store->signIn());
        answerTaxRegister();
        // Scripted after `answerTaxRegister`, so this exposure list of four answers instead of the
        // empty one.
        m_store->service().on("GET", kDetailProjectPath + "/tax-exposure-assessments",
                              ScriptedResponse::json(json::array(
                                  {taxfinancetest::exposure("x1"), taxfinancetest::exposure("x2"),
                                   taxfinancetest::exposure("x3"), taxfinancetest::exposure("x4")})));
        m_store->service().on(
            "GET", kDetailProjectPath + "/data-assets",
            ScriptedResponse::json(
                json::array({dataaitest::asset("a1"), dataaitest::asset("a2"), dataaitest::asset("a3")})));
        for (const char *kind : {"data-transfers", "ai-systems"})
            m_store->service().on("GET", kDetailProjectPath + "/" + kind,
                                  ScriptedResponse::json(json::array()));
        show(detailQuietProject());
        QTRY_VERIFY(registersSettled());
        QTRY_COMPARE(taxView()->listModel()->rowCount(), 4);
        EnterpriseGlobalDataAIView *dataAI = dataAIView();
        // Groups start closed. The click on header 0 opens the group whose list is checked.
        QTest::mouseClick(dataAI->sectionHeader(0), Qt::LeftButton);
        QTRY_COMPARE(dataAI->listModel(0)->rowCount(), 3);
        // Each pass delivers pending layout requests. Nested layouts post new requests upward, so
        // several passes let the sizes settle before geometry is read.
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        QScrollArea *scroll = sheetScroll();
        QVERIFY(scroll != nullptr);
        // Margins of 0 scroll the sheet until the list's own rectangle is in view.
        scroll->ensureWidgetVisible(taxView()->listView(), 0, 0);
        checkListShowsEveryRow(taxView()->listView(), taxView()->rowDelegate(), 4);
        // A `QCOMPARE` failure inside the helper returns only from it, so the test stops here
        // rather than saving a misleading screenshot.
        if (QTest::currentTestFailed())
            return;
        saveScreenshot(m_view.get(), QStringLiteral("global-project-detail-flat-register-rows"));

        scroll->ensureWidgetVisible(dataAI->listView(0), 0, 0);
        checkListShowsEveryRow(dataAI->listView(0), dataAI->rowDelegate(), 3);
        saveScreenshot(m_view.get(), QStringLiteral("global-project-detail-dataai-rows"));
    }

    // The sheet at the size it opens at, one register at a time showing rows of long facts (a
    // title or reference longer than the sheet is wide, a 64-digit digest beside other facts),
    // its groups open: every line of a row fits the viewport's width, so the sheet never scrolls
    // sideways.
    void rowsOfLongFactsNeverWidenTheSheet_data()
    {
        // Each data row opens one register with long facts. The tag also names the screenshot.
        QTest::addColumn<int>("row");
        QTest::newRow("structured-diff") << int(kStructuredDiffRow);
        QTest::newRow("local-counsel") << int(kLocalCounselRow);
        QTest::newRow("legal-knowledge") << int(kLegalKnowledgeRow);
        QTest::newRow("file-delivery") << int(kFileDeliveryRow);
        QTest::newRow("assistant") << int(kAssistantRow);
        QTest::newRow("integration") << int(kIntegrationRow);
    }

    void rowsOfLongFactsNeverWidenTheSheet()
    {
        // The long facts are scripted for this row only, so any widening comes from that register.
        QFETCH(int, row);
        QVERIFY(m_store->signIn());
        answerTaxRegister();
        answerLongFacts(std::size_t(row));
        // `std::nullopt` keeps the size the sheet opens at, the width the facts must fit.
        show(detailQuietProject(), std::nullopt);
        QTRY_VERIFY(registersSettled());
        QWidget *panel = m_view->registerView(std::size_t(row));
        // Checkable tool buttons are group headers, and checking each opens every group so all
        // rows lay out.
        for (QToolButton *header : panel->findChildren<QToolButton *>()) {
            if (header->isCheckable())
                header->setChecked(true);
        }
        QWidget *longest = nullptr;
        // The legal knowledge case opens the first candidate's events and measures that
        // candidate's row.
        if (row == int(kLegalKnowledgeRow)) {
            auto *knowledge = static_cast<EnterpriseGlobalLegalKnowledgeView *>(panel);
            QTRY_COMPARE(knowledge->candidateRows().size(), std::size_t(2));
            QTest::mouseClick(knowledge->candidateRows().front().events, Qt::LeftButton);
            QTRY_COMPARE(knowledge->eventLines().size(), std::size_t(1));
            longest = knowledge->candidateRows().front().widget;
        } else {
            // Assigns inside the poll: `longest` is the first visible label or box that shows the
            // long title.
            QTRY_VERIFY((longest = showing(panel, QString::fromStdString(kLongTitle))) != nullptr);
        }
        for (int pass = 0; pass < 8; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        QScrollArea *scroll = sheetScroll();
        scroll->ensureWidgetVisible(longest, 0, 0);
        // The content widget may not be wider than the viewport. On failure the message lists the
        // innermost widgets that push past it.
        const int viewport = scroll->viewport()->width();
        QVERIFY2(scroll->widget()->width() <= viewport,
                 qPrintable(QStringLiteral("%1 wide in %2: ").arg(scroll->widget()->width()).arg(viewport) +
                            widgetsPast(scroll->widget(), viewport).join(QStringLiteral("; "))));
        // A visible horizontal scroll bar would mean sideways scrolling even if the widths
        // matched.
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        saveScreenshot(m_view.get(), QStringLiteral("global-project-detail-long-facts-") +
                                         QString::fromUtf8(QTest::currentDataTag()));
    }

    // Handing the view a newer project redraws scopes and obligations but keeps the registers.
    void aFresherCopyRedrawsTheRowsInPlace()
    {
        QVERIFY(m_store->signIn());
        answerTaxRegister();
        show(detailBusyProject());
        QWidget *view = taxView();

        // SG moves to L1 and its obligation to completed at version 4, and MY's obligation is
        // dropped.
        m_view->setProject(detailProjectOf(stand_in::patched(
            detailBusyProject(),
            {{"scope_matrix", json::array({detailScopeJSON("SG", "L1", true, false)})},
             {"obligations", json::array({detailObligationJSON("ob-sg", "SG", "completed", 4)})}})));
        QCOMPARE(detailLabelTexts(m_view.get(), QStringLiteral("obligationLine")),
                 QStringList({QStringLiteral("SG · 已完成 · v4")}));
        // No scope is at L0 any longer, so the set empties.
        QVERIFY(m_view->context().l0Jurisdictions.empty());
        // The tax register survives `setProject` as the same widget.
        QCOMPARE(m_view->registerView(kTaxRow), view);
    }

    // Marking an obligation with a digest that is not 64 hex digits fails the sheet's own check,
    // so nothing is sent.
    void anUpdateRefusedByACheckSendsNothing()
    {
        QVERIFY(m_store->signIn(detailNonOwnerProfile()));
        show(detailBusyProject());
        EnterpriseGlobalObligationUpdateView *sheet = openUpdate(0);
        QVERIFY(sheet != nullptr);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("更新合规义务"));
        auto *status = qobject_cast<QComboBox *>(sheet->form()->input(kObligationTargetStatus));
        QCOMPARE(status->currentText(), QStringLiteral("等待外部结果"));
        // Index 4 is the status whose check demands the evidence digest, as the error below shows.
        pick(status, 4);
        typeText(sheet->form()->input(kObligationEvidenceSHA), QStringLiteral("abc"));

        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QCOMPARE(sheet->errorLine()->text(),
                 QStringLiteral("标记完成前必须提交有效的 64 位 SHA-256 证据摘要。"));
        // After a local refusal the sheet keeps the button enabled and the typed digest, so the
        // user can correct it.
        QVERIFY(sheet->confirmButton()->isEnabled());
        QCOMPARE(qobject_cast<QLineEdit *>(sheet->form()->input(kObligationEvidenceSHA))->text(),
                 QStringLiteral("abc"));
        // No PATCH reached the transition path.
        QCOMPARE(m_store->service().requestCount("PATCH", kDetailTransition), std::size_t(0));
        saveScreenshot(sheet, QStringLiteral("global-obligation-update-check"));
    }

    // A status outside the picker's list still opens the sheet with that status selected, and
    // every field carries an accessible name.
    void theUpdateSheetStartsOnAnyCurrentStatusAndNamesEachField()
    {
        QVERIFY(m_store->signIn(detailNonOwnerProfile()));
        show(detailBusyProject());
        // The second obligation's status is none of the seven the picker offers.
        EnterpriseGlobalObligationUpdateView *sheet = openUpdate(1);
        QVERIFY(sheet != nullptr);
        saveScreenshot(sheet, QStringLiteral("global-obligation-update-unlisted-status"));
        auto *status = qobject_cast<QComboBox *>(sheet->form()->input(kObligationTargetStatus));
        QCOMPARE(status->currentText(), QStringLiteral("escalated"));
        // The form state holds the raw status too, so confirming unchanged would send `escalated`.
        QCOMPARE(sheet->flow().state().text(kObligationTargetStatus), std::string("escalated"));

        // The three groups share one label column, and each field is named by its own label.
        const int column = status->mapTo(sheet, QPoint(0, 0)).x();
        const std::vector<std::pair<const char *, QString>> fields{
            {kObligationEvidenceSHA, QStringLiteral("SHA-256（64 位十六进制）")},
            {kObligationEvidenceID, QStringLiteral("证据编号（可选）")},
            {kObligationReviewerID, QStringLiteral("复核人编号（可选）")},
            {kObligationSourceURL, QStringLiteral("来源 URL（可选）")},
            {kObligationReason, QStringLiteral("申请豁免时必须填写理由")}};
        for (const auto &[key, label] : fields) {
            QWidget *input = sheet->form()->input(key);
            QCOMPARE(input->mapTo(sheet, QPoint(0, 0)).x(), column);
            // The accessible name is each field's label text, so a screen reader names the field.
            QCOMPARE(QAccessible::queryAccessibleInterface(input)->text(QAccessible::Name), label);
        }
    }

    // A 409 from the service leaves both the update sheet and the sheet's edit state open, and
    // triggers no refetch.
    void anUpdateRefusedByTheServiceKeepsBothSheets()
    {
        QVERIFY(m_store->signIn(detailNonOwnerProfile()));
        // Answering 409 with a `detail` body makes the refusal arrive as an error from the
        // service.
        m_store->service().on("PATCH", kDetailTransition,
                              ScriptedResponse::json({{"detail", "义务版本已变化，请刷新后重试"}}, 409));
        show(detailBusyProject());
        EnterpriseGlobalObligationUpdateView *sheet = openUpdate(0);
        QVERIFY(sheet != nullptr);
        typeText(sheet->form()->input(kObligationReason), QStringLiteral("等待监管回复"));

        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // The error and the re-enabled button arrive asynchronously, so both are polled.
        QTRY_VERIFY(!sheet->errorLine()->text().isEmpty());
        QTRY_VERIFY(sheet->confirmButton()->isEnabled());
        QVERIFY(sheet->isVisible());
        QVERIFY(m_view->editing().has_value());
        // A refused update reads neither the project nor the dashboard again.
        QCOMPARE(m_store->service().requestCount("GET", kDetailProjectPath), std::size_t(0));
        QCOMPARE(m_store->service().requestCount("GET", kDetailDashboard), std::size_t(0));
        json sent;
        for (const auto &request : m_store->service().requests()) {
            // Lists may be read after the PATCH, so the body is taken from the PATCH request by
            // method, not from the last request.
            if (request.method == "PATCH") // the lifecycle registers' lists may load after it
                sent = request.json();
        }
        // The version 3 comes from the fixture. The status is unchanged, no evidence was given,
        // and the typed reason is sent as the decision reason.
        const json expected = {{"expected_version", 3},
                               {"target_status", "waiting_external"},
                               {"evidence_refs", json::array()},
                               {"decision_reason", "等待监管回复"}};
        QVERIFY2(sent == expected, sent.dump().c_str());
        saveScreenshot(sheet, QStringLiteral("global-obligation-update-refused"));
    }

    // An accepted update closes the sheet, refetches the project into the rows and reads the
    // dashboard once.
    void aSuccessfulUpdateClosesTheSheetOnTheRefetchedProject()
    {
        QVERIFY(m_store->signIn(detailNonOwnerProfile()));
        m_store->service().on("PATCH", kDetailTransition,
                              ScriptedResponse::json(detailObligationJSON("ob-sg", "SG", "completed", 4)));
        // The refetch answers `ob-sg` completed at version 4, so the first line can only change
        // through the refresh.
        m_store->service().on(
            "GET", kDetailProjectPath,
            ScriptedResponse::json(stand_in::patched(
                detailBusyProject(),
                {{"obligations", json::array({detailObligationJSON("ob-sg", "SG", "completed", 4),
                                              detailObligationJSON("ob-my", "MY", "escalated", 1)})}})));
        m_store->service().on("GET", kDetailDashboard, ScriptedResponse::json(fixtures::kDashboard));
        show(detailBusyProject());
        EnterpriseGlobalObligationUpdateView *sheet = openUpdate(0);
        QVERIFY(sheet != nullptr);
        pick(qobject_cast<QComboBox *>(sheet->form()->input(kObligationTargetStatus)), 4);
        // A leading space and upper-case hex digits pass the check, as the sheet closing shows.
        typeText(sheet->form()->input(kObligationEvidenceSHA),
                 QStringLiteral(" ") + QString(64, QLatin1Char('F')));

        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        // The sheet closes only after the PATCH is accepted. Editing ends with it.
        QTRY_VERIFY(m_view->updateSheet() == nullptr);
        QVERIFY(!m_view->editing().has_value());
        QCOMPARE(detailLabelTexts(m_view.get(), QStringLiteral("obligationLine")).first(),
                 QStringLiteral("SG · 已完成 · v4"));
        // The dashboard GET goes out once per accepted update.
        QCOMPARE(m_store->service().requestCount("GET", kDetailDashboard), std::size_t(1));
        QVERIFY(m_view->isVisible());
    }

    // When the PATCH is accepted but the refetch fails, the sheet still closes and the error goes
    // to the page, while the rows keep the old project.
    void aFailedRefetchStillClosesTheSheetAndKeepsTheRows()
    {
        QVERIFY(m_store->signIn(detailNonOwnerProfile()));
        m_store->service().on("PATCH", kDetailTransition,
                              ScriptedResponse::json(detailObligationJSON("ob-sg", "SG", "in_progress", 4)));
        m_store->service().on("GET", kDetailProjectPath,
                              ScriptedResponse::json({{"detail", "暂不可用"}}, 500));
        m_store->service().on("GET", kDetailDashboard, ScriptedResponse::json(fixtures::kDashboard));
        show(detailBusyProject());
        EnterpriseGlobalObligationUpdateView *sheet = openUpdate(0);
        QVERIFY(sheet != nullptr);

        // Confirming with the status unchanged and no reason passes the check here.
        QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(m_view->updateSheet() == nullptr);
        // The error reaches `m_pageError` through the queued call in `show`'s refresh.
        QTRY_VERIFY(m_pageError.has_value());
        // `setProject` was never called, so the line still shows version 3.
        QCOMPARE(detailLabelTexts(m_view.get(), QStringLiteral("obligationLine")).first(),
                 QStringLiteral("SG · 等待外部结果 · v3"));
        // The dashboard is read even though the project refetch failed.
        QCOMPARE(m_store->service().requestCount("GET", kDetailDashboard), std::size_t(1));
    }
};

// Registers the test class with the screen-test runner. The `.moc` include is needed because
// `Q_OBJECT` is declared in this `.cpp` file.
CALDERWICK_SCREEN_TEST(EnterpriseGlobalProjectDetailViewTest)
#include "EnterpriseGlobalProjectDetailViewTest.moc"
