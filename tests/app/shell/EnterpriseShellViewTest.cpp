/*
 * Exercises the enterprise shell, meaning its sidebar, header, error banner, refresh and sign-out
 * controls and the section area, against the real workspace store with scripted service answers.
 * Most tests sign in through signIn and then build the shell with showShell; the sign-out tests
 * instead keep a session id and build the root view with showRoot, which shows a shell once the
 * kept session restores. Sections are chosen by clicking sidebar items found by object name, and
 * store changes are made through publish. initScreen saves the reduced-motion setting and
 * cleanupScreen puts it back after destroying both views.
 */
#include "Calderwick/shell/EnterpriseShellView.h"
#include "Brannoway/dashboard/EnterpriseDashboardSlice.h"
#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Brannoway/workspace/EnterpriseStoreStatus.h"
#include "Calderwick/app/EnterpriseRootView.h"
#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseMetricCard.h"
#include "Calderwick/kit/EnterpriseQuickActionRow.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseSyncStatus.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/login/EnterpriseLoginView.h"
#include "Calderwick/shell/EnterpriseDashboardView.h"
#include "Calderwick/shell/EnterpriseShellParts.h"
#include "tests/app/ScreenTest.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/support/StandInStore.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <map>

using namespace calderwick;
using namespace calderwick::testsupport;
namespace stand_in = brannoway::testing;
using stand_in::ScriptedResponse;

namespace {

// Health check path; tests override its answer to drive the health label and to hold a reload
// open.
const std::string kHealthPath = "/health/ready";
using stand_in::kStatsPath;
// The logout endpoint lives under the session path.
const std::string kLogoutPath = stand_in::kSessionPath + "logout";
// Three distinct session ids: the kept one restored at start, the one named in the MFA challenge,
// and the one issued once the code is verified.
const std::string kJTI = stand_in::kTestSessionJTI;
const std::string kShellViewSecondJTI = "session-fedcba9876543210";
const std::string kThirdJTI = "session-aaaabbbbccccdddd";

// An empty optional becomes a JSON null for the owner field, covering the case of a profile
// without the flag.
nlohmann::json shellViewProfileWithOwnerFlag(std::optional<bool> owner)
{
    return stand_in::patched(stand_in::ownerProfile(),
                             {{"is_company_owner", owner ? nlohmann::json(*owner) : nlohmann::json()}});
}

// Object name a section screen carries, as in sectionScreen.cases.
QString sectionScreenName(const char *raw)
{
    return QStringLiteral("sectionScreen.") + QLatin1String(raw);
}

} // namespace

/// The shell against the real workspace store and the stand-in service.
class EnterpriseShellViewTest : public ScreenTest
{
    Q_OBJECT

private slots:
    void sidebarOffersTheSectionsOfTheUser_data();
    void sidebarOffersTheSectionsOfTheUser();
    void losingTheOwnerFlagKeepsTheOpenSection();
    void choosingASectionShowsItAndComingBackStartsItAfresh();
    void homePageControlsSwitchTheShellAndSendNothing();
    void healthLabelFollowsTheHealthCheck_data();
    void healthLabelFollowsTheHealthCheck();
    void bannerShowsOnlyANonEmptyLastError();
    void whileRefreshingBothRefreshButtonsAreDisabled();
    void retryRunsTheReload();
    void signOutReturnsToSignInAndTheNextSignInStartsAtHome();
    void signOutTheServiceCannotConfirmKeepsTheShell();
    void newLegalIDERequestsSwitchToTheLegalIDE();
    void sectionChangesFadeInUnlessMotionIsReduced();

private:
    void initScreen() override;
    void cleanupScreen() override;
    /// Signs in by restoring a kept session, with the reload answered as scripted.
    void signIn(const nlohmann::json &profile, const StandInStore::Answers &overrides = {});
    void showShell();
    void showRoot();
    void choose(const char *raw);

    // The store status slice, which carries the refresh flag, the last error and the refresh time.
    [[nodiscard]] const brannoway::EnterpriseStoreStatus &dashboard() const
    {
        return m_store->model()->slice<brannoway::EnterpriseStoreStatus>();
    }
    [[nodiscard]] const brannoway::EnterpriseLegalIDESlice &legalIDE() const
    {
        return m_store->model()->slice<brannoway::EnterpriseLegalIDESlice>();
    }
    // Publishes a status change that alters only the last error, which is enough to make the shell
    // redraw its banner.
    void publishLastError(std::optional<std::string> lastError)
    {
        m_store->publish<brannoway::EnterpriseStoreStatus>(
            [&](brannoway::EnterpriseStoreStatus &status) { status.lastError = std::move(lastError); });
    }
    // Looks a descendant up by object name; returns null when none matches.
    template <typename T> T *child(EnterpriseShellView *shell, const char *name) const
    {
        return shell->findChild<T *>(QLatin1String(name));
    }
    template <typename T> T *child(const char *name) const { return child<T>(m_shell.get(), name); }
    QString labelText(const char *name) const { return child<QLabel>(name)->text(); }
    [[nodiscard]] QStringList sidebarTitles() const;
    [[nodiscard]] QStringList markedItems() const;

    // Built by showShell; the sign-out tests leave it null and work on the shell inside m_root.
    std::unique_ptr<EnterpriseShellView> m_shell;
    std::unique_ptr<EnterpriseRootView> m_root;
    // Reduced-motion setting found at the start of the test, restored in cleanupScreen.
    bool m_reduceMotion = false;
};

void EnterpriseShellViewTest::initScreen()
{
    m_reduceMotion = EnterpriseAccessibility::instance().reduceMotion();
}

void EnterpriseShellViewTest::cleanupScreen()
{
    // Both views are destroyed before the setting is restored.
    m_shell.reset();
    m_root.reset();
    EnterpriseAccessibility::instance().setReduceMotion(m_reduceMotion);
}

void EnterpriseShellViewTest::signIn(const nlohmann::json &profile, const StandInStore::Answers &overrides)
{
    QVERIFY(m_store->signIn(profile, overrides));
}

void EnterpriseShellViewTest::showShell()
{
    // The actions are built from the same model the shell reads, so refresh and sign-out act on
    // the store the test inspects.
    m_shell =
        std::make_unique<EnterpriseShellView>(m_store->model(), enterpriseShellActions(*m_store->model()));
    m_shell->resize(1180, 760);
    QVERIFY(showActive(m_shell.get()));
}

void EnterpriseShellViewTest::showRoot()
{
    WorkspaceModel *model = m_store->model();
    // The root calls this factory when it needs a shell, passing the widget to parent it to; that
    // parent then owns it.
    m_root = std::make_unique<EnterpriseRootView>(model, [model](QWidget *parent) -> QWidget * {
        return new EnterpriseShellView(model, enterpriseShellActions(*model), parent);
    });
    m_root->resize(1180, 760);
    QVERIFY(showActive(m_root.get()));
}

void EnterpriseShellViewTest::choose(const char *raw)
{
    // Sidebar items are named sidebarItem. followed by the raw section name, as in
    // sidebarItem.cases.
    auto *item = child<EnterpriseSidebarItem>((std::string("sidebarItem.") + raw).c_str());
    QVERIFY(item != nullptr);
    QTest::mouseClick(item, Qt::LeftButton);
}

QStringList EnterpriseShellViewTest::sidebarTitles() const
{
    QStringList titles;
    for (const EnterpriseSidebarItem *item : m_shell->sidebarItems())
        titles << item->text();
    return titles;
}

QStringList EnterpriseShellViewTest::markedItems() const
{
    QStringList marked;
    for (const EnterpriseSidebarItem *item : m_shell->sidebarItems()) {
        if (item->isSelected())
            marked << item->text();
    }
    return marked;
}

void EnterpriseShellViewTest::sidebarOffersTheSectionsOfTheUser_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<int>("offered");
    // The owner gets 13 sidebar items; a false or missing flag, or no profile at all, gets 12.
    QTest::newRow("owner") << true << QByteArray::fromStdString(shellViewProfileWithOwnerFlag(true).dump())
                           << 13;
    QTest::newRow("owner flag false")
        << true << QByteArray::fromStdString(shellViewProfileWithOwnerFlag(false).dump()) << 12;
    QTest::newRow("no owner flag") << true
                                   << QByteArray::fromStdString(
                                          shellViewProfileWithOwnerFlag(std::nullopt).dump())
                                   << 12;
    // No sign-in for this row: the profile column is empty and never parsed.
    QTest::newRow("no profile") << false << QByteArray() << 12;
}

void EnterpriseShellViewTest::sidebarOffersTheSectionsOfTheUser()
{
    QFETCH(bool, signedIn);
    QFETCH(QByteArray, profile);
    QFETCH(int, offered);
    if (signedIn)
        signIn(nlohmann::json::parse(profile.toStdString()));
    showShell();

    const QStringList titles = sidebarTitles();
    QCOMPARE(titles.size(), offered);
    QCOMPARE(titles.first(), QStringLiteral("企业首页"));
    QCOMPARE(titles.last(), QStringLiteral("企业设置"));
    const qsizetype downloads = titles.indexOf(QStringLiteral("客户端下载"));
    // For the owner the sub-account item sits between the client download item and settings.
    if (offered == 13)
        QCOMPARE(titles.mid(downloads, 3),
                 (QStringList{QStringLiteral("客户端下载"), QStringLiteral("子账号管理"),
                              QStringLiteral("企业设置")}));
    else
        QVERIFY(!titles.contains(QStringLiteral("子账号管理")));
    // A fresh shell starts with only the home item marked, whoever the user is.
    QCOMPARE(markedItems(), QStringList{QStringLiteral("企业首页")});
    // The full text is compared because the label limits its lines; without a profile a fallback
    // name shows.
    QCOMPARE(child<LineLimitedLabel>("enterpriseName")->fullText(),
             signedIn ? QStringLiteral("测试企业") : QStringLiteral("已连接企业"));
    saveScreenshot(
        m_shell.get(),
        QStringLiteral("shell-sidebar-") +
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
}

void EnterpriseShellViewTest::losingTheOwnerFlagKeepsTheOpenSection()
{
    signIn(shellViewProfileWithOwnerFlag(true));
    showShell();
    choose("employees");
    QCOMPARE(m_shell->sectionScreen()->objectName(), sectionScreenName("employees"));

    // A reload that brings a profile without the flag takes the item away at once; the open
    // section stays, with no item marked.
    m_store->scriptReload(shellViewProfileWithOwnerFlag(false));
    // Refresh runs the reload, which now brings the profile without owner rights.
    QTest::mouseClick(child<QToolButton>("refreshButton"), Qt::LeftButton);
    // The sidebar drops to 12 items once the reloaded profile arrives.
    QTRY_COMPARE(m_shell->sidebarItems().size(), std::size_t(12));
    QCOMPARE(m_shell->selection(), std::optional(EnterpriseSection::Employees));
    QCOMPARE(m_shell->sectionScreen()->objectName(), sectionScreenName("employees"));
    QCOMPARE(labelText("sectionTitle"), QStringLiteral("子账号管理"));
    QCOMPARE(markedItems(), QStringList{});
    saveScreenshot(m_shell.get(), QStringLiteral("shell-employees-no-longer-offered"));
}

void EnterpriseShellViewTest::choosingASectionShowsItAndComingBackStartsItAfresh()
{
    signIn(shellViewProfileWithOwnerFlag(true));
    showShell();
    // A new shell selects the home section.
    QCOMPARE(m_shell->selection(), std::optional(EnterpriseSection::Dashboard));
    QCOMPARE(labelText("sectionTitle"), QStringLiteral("企业首页"));
    QCOMPARE(labelText("sectionSubtitle"), QStringLiteral("Enterprise console"));
    auto *home = qobject_cast<EnterpriseDashboardView *>(m_shell->sectionScreen());
    QVERIFY(home != nullptr);
    // Home fades in; waiting for full opacity keeps the screenshot from catching it mid-fade.
    QTRY_COMPARE(home->contentOpacity(), 1.0);
    saveScreenshot(m_shell.get(), QStringLiteral("shell-home"));

    choose("cases");
    QCOMPARE(m_shell->selection(), std::optional(EnterpriseSection::Cases));
    QCOMPARE(labelText("sectionTitle"), QStringLiteral("案件管理"));
    QCOMPARE(labelText("sectionSubtitle"), QStringLiteral("Case operations"));
    QCOMPARE(markedItems(), QStringList{QStringLiteral("案件管理")});
    // The QPointer turns null when this screen is destroyed, which shows when the shell replaces
    // it.
    const QPointer<QWidget> firstVisit = m_shell->sectionScreen();
    QCOMPARE(firstVisit->objectName(), sectionScreenName("cases"));
    // A dynamic property marks this instance, so a rebuilt screen can be told apart from the same
    // one shown again.
    firstVisit->setProperty("visited", true);
    saveScreenshot(m_shell.get(), QStringLiteral("shell-cases"));

    // Redraws that keep the section keep its screen.
    publishLastError("变化");
    QTRY_VERIFY(child<QWidget>("errorBanner")->isVisible());
    QCOMPARE(m_shell->sectionScreen(), firstVisit.data());

    choose("documents");
    QCOMPARE(labelText("sectionTitle"), QStringLiteral("文书生成"));
    // Leaving the section destroys its screen; the deletion may come from the event loop, hence
    // QTRY.
    QTRY_VERIFY(firstVisit.isNull());
    choose("cases");
    QCOMPARE(m_shell->sectionScreen()->objectName(), sectionScreenName("cases"));
    // Coming back builds a new cases screen, which lacks the property.
    QVERIFY(!m_shell->sectionScreen()->property("visited").isValid());

    // Without a selection the home page shows and no item is marked.
    m_shell->setSelection(std::nullopt);
    QCOMPARE(labelText("sectionTitle"), QStringLiteral("企业首页"));
    // The home page's object name is its class name, unlike the sectionScreen. names of the other
    // sections.
    QCOMPARE(m_shell->sectionScreen()->objectName(), QStringLiteral("EnterpriseDashboardView"));
    QCOMPARE(markedItems(), QStringList{});
    saveScreenshot(m_shell.get(), QStringLiteral("shell-no-selection"));
}

void EnterpriseShellViewTest::homePageControlsSwitchTheShellAndSendNothing()
{
    signIn(shellViewProfileWithOwnerFlag(true));
    showShell();
    // Requests made during sign-in are dropped, so the count below covers only what the clicks
    // cause.
    m_store->service().clearRequests();

    // Searches whichever screen is current, which each round is a freshly built home page.
    const auto clickOnHome = [this](const char *name) {
        QWidget *control = m_shell->sectionScreen()->findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(control != nullptr, name);
        // A screen built a moment ago is laid out from the event loop.
        QTRY_VERIFY(!control->geometry().isEmpty());
        // QTest clicks at the widget's centre by default, so the control needs real geometry
        // before the click lands on it.
        QTest::mouseClick(control, Qt::LeftButton);
    };
    const std::vector<std::pair<const char *, EnterpriseSection>> controls{
        {"newCaseButton", EnterpriseSection::Cases},
        {"tile.evidences", EnterpriseSection::Evidences},
        {"tile.employees", EnterpriseSection::Employees},
        {"shortcut.globalLegal", EnterpriseSection::GlobalLegal},
        {"shortcut.legalIDE", EnterpriseSection::LegalIDE},
    };
    for (const auto &[name, section] : controls) {
        // Every click leaves home, so each round first returns to the home section, which builds a
        // new home page.
        choose("dashboard");
        QCOMPARE(m_shell->sectionScreen()->objectName(), QStringLiteral("EnterpriseDashboardView"));
        clickOnHome(name);
        // The click switches the shown section and the header title to that control's target.
        QCOMPARE(m_shell->shownSection(), section);
        QCOMPARE(labelText("sectionTitle"), sectionTitle(section));
    }
    // The global legal centre reads its own lists once shown; the controls send nothing.
    std::size_t sent = 0;
    for (const stand_in::RecordedRequest &request : m_store->service().requests())
        sent += request.path.rfind(stand_in::kAPI + "/company/global-legal/", 0) != 0 ? 1 : 0;
    QCOMPARE(sent, std::size_t(0));
}

void EnterpriseShellViewTest::healthLabelFollowsTheHealthCheck_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("health");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbol");
    // A healthy status, or a ready status with ready checks, counts as reachable; a degraded
    // status or an error answer gives the pending text with the question symbol.
    QTest::newRow("healthy") << 200 << QByteArray(R"({"status":"healthy"})") << QStringLiteral("线上服务可达")
                             << QStringLiteral("checkmark.shield.fill");
    QTest::newRow("ready with both checks")
        << 200 << QByteArray(R"({"status":"ready","checks":{"database":"ready","schema":"ready"}})")
        << QStringLiteral("线上服务可达") << QStringLiteral("checkmark.shield.fill");
    QTest::newRow("unhealthy") << 200 << QByteArray(R"({"status":"degraded"})")
                               << QStringLiteral("服务状态待检测")
                               << QStringLiteral("clock.badge.questionmark");
    QTest::newRow("no answer") << 503 << QByteArray(R"({"detail":"down"})")
                               << QStringLiteral("服务状态待检测")
                               << QStringLiteral("clock.badge.questionmark");
}

void EnterpriseShellViewTest::healthLabelFollowsTheHealthCheck()
{
    QFETCH(int, status);
    QFETCH(QByteArray, health);
    QFETCH(QString, text);
    QFETCH(QString, symbol);
    // Before any check the label waits.
    showShell();
    QCOMPARE(child<ShellSymbolLabel>("serviceHealth")->text(), QStringLiteral("服务状态待检测"));

    // The health answer is scripted per row, along with its HTTP status.
    signIn(shellViewProfileWithOwnerFlag(true),
           {{kHealthPath, ScriptedResponse::json(nlohmann::json::parse(health.toStdString()), status)}});
    const auto *label = child<ShellSymbolLabel>("serviceHealth");
    // The label already shows the outcome when signIn returns, so no wait is needed.
    QCOMPARE(label->text(), text);
    QCOMPARE(QString::fromStdString(label->symbol()), symbol);
    saveScreenshot(
        m_shell.get(),
        QStringLiteral("shell-health-") +
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
}

void EnterpriseShellViewTest::bannerShowsOnlyANonEmptyLastError()
{
    // A failing stats read leaves an error in the status slice before the shell is even built.
    signIn(shellViewProfileWithOwnerFlag(true),
           {{kStatsPath, ScriptedResponse::json({{"detail", "统计暂不可用"}}, 500)}});
    showShell();
    QVERIFY(dashboard().lastError.has_value());
    auto *banner = child<QWidget>("errorBanner");
    QVERIFY(banner->isVisible());
    // The banner text is the last error itself.
    QCOMPARE(child<ShellSymbolLabel>("errorText")->text(), QString::fromStdString(*dashboard().lastError));
    QVERIFY(child<QPushButton>("retryButton")->isEnabled());
    // The header's sync status reports partial failure while an error stands.
    QCOMPARE(child<EnterpriseSyncStatus>("headerSyncStatus")->currentPresentation().text,
             QStringLiteral("部分数据同步异常"));
    saveScreenshot(m_shell.get(), QStringLiteral("shell-error-banner"));

    // An empty error hides the banner just as no error does.
    publishLastError("");
    QTRY_VERIFY(!banner->isVisible());

    // A long text stays within two lines, cut at the end.
    const std::string longText(600, 'x');
    publishLastError(longText);
    QTRY_VERIFY(banner->isVisible());
    const auto *text = child<ShellSymbolLabel>("errorText")->findChild<LineLimitedLabel *>();
    // Exactly one line break means two lines, the second ending in an ellipsis (U+2026).
    QCOMPARE(text->text().count(QLatin1Char('\n')), 1);
    QVERIFY(text->text().endsWith(QChar(0x2026)));
    saveScreenshot(m_shell.get(), QStringLiteral("shell-error-banner-long"));

    publishLastError(std::nullopt);
    QTRY_VERIFY(!banner->isVisible());
}

void EnterpriseShellViewTest::whileRefreshingBothRefreshButtonsAreDisabled()
{
    signIn(shellViewProfileWithOwnerFlag(true));
    showShell();
    auto *refresh = child<QToolButton>("refreshButton");
    QCOMPARE(refresh->text(), QStringLiteral("刷新真实数据"));
    QVERIFY(refresh->isEnabled());
    saveScreenshot(m_shell.get(), QStringLiteral("shell-idle"));

    // The held answer keeps the health check waiting until release, so the reload stays in
    // progress for the checks that follow.
    stand_in::HeldAnswer health(ScriptedResponse::json({{"status", "healthy"}}));
    m_store->service().on("GET", kHealthPath, health.handler());
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_VERIFY(dashboard().isRefreshing);
    QCOMPARE(refresh->text(), QStringLiteral("正在同步"));
    QVERIFY(!refresh->isEnabled());
    // Sign-out stays available during a reload.
    QVERIFY(child<QToolButton>("signOutButton")->isEnabled());
    QCOMPARE(child<EnterpriseSyncStatus>("sidebarSyncStatus")->currentPresentation().text,
             QStringLiteral("正在同步真实数据"));
    // An error published during the reload shows the banner, whose retry waits for it too.
    publishLastError("部分失败");
    QTRY_VERIFY(child<QWidget>("errorBanner")->isVisible());
    // Retry is disabled while the reload runs, like the refresh button.
    QVERIFY(!child<QPushButton>("retryButton")->isEnabled());
    saveScreenshot(m_shell.get(), QStringLiteral("shell-refreshing"));

    // Releasing the health answer lets the reload finish.
    health.release();
    QTRY_VERIFY(!dashboard().isRefreshing);
    QCOMPARE(refresh->text(), QStringLiteral("刷新真实数据"));
    QVERIFY(refresh->isEnabled());
    // The finished reload leaves no error, so the banner published during it goes away.
    QVERIFY(!child<QWidget>("errorBanner")->isVisible());
}

void EnterpriseShellViewTest::retryRunsTheReload()
{
    signIn(shellViewProfileWithOwnerFlag(true),
           {{kStatsPath, ScriptedResponse::json({{"detail", "统计暂不可用"}}, 500)}});
    showShell();
    QVERIFY(child<QWidget>("errorBanner")->isVisible());

    // The reload now answers normally; clearing the request log lets the counts below cover only
    // the retry.
    m_store->scriptReload(shellViewProfileWithOwnerFlag(true));
    m_store->service().clearRequests();
    QTest::mouseClick(child<QPushButton>("retryButton"), Qt::LeftButton);
    QTRY_VERIFY(!child<QWidget>("errorBanner")->isVisible());
    QTRY_VERIFY(!dashboard().isRefreshing);
    // Retry runs exactly one reload: one health check and one stats read.
    QCOMPARE(m_store->service().requestCount("GET", kHealthPath), std::size_t(1));
    QCOMPARE(m_store->service().requestCount("GET", kStatsPath), std::size_t(1));
    // The cases count from the scripted reload's stats reaches the dashboard slice.
    QCOMPARE(m_store->model()->slice<brannoway::EnterpriseDashboardSlice>().metrics.cases, std::int64_t(3));
    saveScreenshot(m_shell.get(), QStringLiteral("shell-after-retry"));
}

void EnterpriseShellViewTest::signOutReturnsToSignInAndTheNextSignInStartsAtHome()
{
    // A kept session id makes the root restore that session at start instead of asking to sign in;
    // the scripted reload supplies its profile.
    m_store->scriptReload(shellViewProfileWithOwnerFlag(true));
    m_store->persistence().saveSessionJTI(kJTI);
    showRoot();
    QTRY_VERIFY(m_root->showsShell());
    QTRY_VERIFY(!dashboard().isRefreshing);
    auto *shell = qobject_cast<EnterpriseShellView *>(m_root->content());
    QVERIFY(shell != nullptr);
    // Contracts is chosen so the end of the test can show that the next sign-in does not return to
    // it.
    QTest::mouseClick(child<EnterpriseSidebarItem>(shell, "sidebarItem.contracts"), Qt::LeftButton);
    QCOMPARE(shell->selection(), std::optional(EnterpriseSection::Contracts));
    saveScreenshot(m_root.get(), QStringLiteral("shell-before-sign-out"));

    // This logout answer confirms the sign-out.
    m_store->service().on("POST", kLogoutPath, ScriptedResponse::json({{"status", "logged_out"}}));
    QTest::mouseClick(child<QToolButton>(shell, "signOutButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_root->showsShell());
    QVERIFY(qobject_cast<EnterpriseLoginView *>(m_root->content()) != nullptr);
    QCOMPARE(m_store->service().requestCount("POST", kLogoutPath), std::size_t(1));
    // A confirmed sign-out removes the kept session id.
    QVERIFY(!m_store->persistence().loadSessionJTI().has_value());
    saveScreenshot(m_root.get(), QStringLiteral("shell-signed-out"));

    // The first step answers with an MFA challenge, so the sign-in view asks for a code; verifying
    // it issues a new session.
    nlohmann::json challenge = stand_in::sessionOutcome("mfa_required", kShellViewSecondJTI);
    challenge["challenge"] = "challenge-0123456789";
    m_store->service().on("POST", stand_in::kSessionPath + "login", ScriptedResponse::json(challenge));
    m_store->service().on("POST", stand_in::kSessionPath + "mfa/verify",
                          ScriptedResponse::json(stand_in::sessionOutcome("authenticated", kThirdJTI)));
    const auto field = [this](const char *name) {
        return m_root->findChild<QLineEdit *>(QLatin1String(name));
    };
    typeText(field("companyName"), QStringLiteral("测试企业"));
    typeText(field("username"), QStringLiteral("admin"));
    typeText(field("password"), QStringLiteral("secret"));
    // The same step button submits the credentials first and the code second.
    QTest::mouseClick(m_root->findChild<QPushButton *>(QStringLiteral("stepButton")), Qt::LeftButton);
    QTRY_VERIFY(field("mfaCode")->isVisible());
    typeText(field("mfaCode"), QStringLiteral("123456"));
    QTest::mouseClick(m_root->findChild<QPushButton *>(QStringLiteral("stepButton")), Qt::LeftButton);
    // Signing in stores the session in the secret store over the session bus: slow on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(m_root->showsShell(), 20000);

    shell = qobject_cast<EnterpriseShellView *>(m_root->content());
    QVERIFY(shell != nullptr);
    // The new shell begins at home, not at the contracts section that was open before signing out.
    QCOMPARE(shell->selection(), std::optional(EnterpriseSection::Dashboard));
    QCOMPARE(shell->sectionScreen()->objectName(), QStringLiteral("EnterpriseDashboardView"));
    QCOMPARE(child<QLabel>(shell, "sectionTitle")->text(), QStringLiteral("企业首页"));
    QTRY_VERIFY(!dashboard().isRefreshing);
    saveScreenshot(m_root.get(), QStringLiteral("shell-signed-in-again"));
}

void EnterpriseShellViewTest::signOutTheServiceCannotConfirmKeepsTheShell()
{
    m_store->scriptReload(shellViewProfileWithOwnerFlag(true));
    m_store->persistence().saveSessionJTI(kJTI);
    showRoot();
    QTRY_VERIFY(m_root->showsShell());
    QTRY_VERIFY(!dashboard().isRefreshing);
    const QPointer<EnterpriseShellView> shell = qobject_cast<EnterpriseShellView *>(m_root->content());
    QVERIFY(shell != nullptr);

    // The logout fails with a 500, so whether the service revoked the session is unknown.
    m_store->service().on("POST", kLogoutPath, ScriptedResponse::json({{"detail", "维护中"}}, 500));
    QTest::mouseClick(child<QToolButton>(shell, "signOutButton"), Qt::LeftButton);
    const QString unknown =
        QString::fromStdString(brannoway::EnterpriseAPIError::revocationOutcomeUnknown().description());
    // The banner shows the description of the unknown-outcome error.
    QTRY_COMPARE(child<ShellSymbolLabel>(shell, "errorText")->text(), unknown);
    QVERIFY(child<QWidget>(shell, "errorBanner")->isVisible());
    QVERIFY(m_root->showsShell());
    // The same shell instance is still shown; the QPointer would be null had it been destroyed.
    QCOMPARE(m_root->content(), shell.data());
    // The kept session id stays, since the sign-out was not confirmed.
    QCOMPARE(m_store->persistence().loadSessionJTI(), std::optional(kJTI));
    // The button stays available for another try.
    QVERIFY(child<QToolButton>(shell, "signOutButton")->isEnabled());
    saveScreenshot(m_root.get(), QStringLiteral("shell-sign-out-unconfirmed"));
}

void EnterpriseShellViewTest::newLegalIDERequestsSwitchToTheLegalIDE()
{
    signIn(shellViewProfileWithOwnerFlag(true));
    // A request made before the shell exists does not switch it, nor does a later change
    // that leaves the request as it is.
    brannoway::legalide::openLegalIDE(*m_store->workspace(), "case", "c-0");
    // Waits until the request reaches the Legal IDE slice before building the shell.
    QTRY_VERIFY(legalIDE().legalIDEIntent.has_value());
    showShell();
    publishLastError("变化");
    QTRY_VERIFY(child<QWidget>("errorBanner")->isVisible());
    // The shell ignores the request that came before it, even after a redraw.
    QCOMPARE(m_shell->selection(), std::optional(EnterpriseSection::Dashboard));

    // Requests are tried from both a list section and the profile section.
    for (const char *from : {"cases", "profile"}) {
        choose(from);
        QVERIFY(m_shell->selection() != std::optional(EnterpriseSection::LegalIDE));
        // The same entity twice: each request is new.
        brannoway::legalide::openLegalIDE(*m_store->workspace(), "case", "c-1");
        QTRY_COMPARE(m_shell->selection(), std::optional(EnterpriseSection::LegalIDE));
        QCOMPARE(labelText("sectionTitle"), QStringLiteral("司法答疑 IDE"));
        QCOMPARE(m_shell->sectionScreen()->objectName(), sectionScreenName("legalIDE"));
        QCOMPARE(markedItems(), QStringList{QStringLiteral("司法答疑 IDE")});
    }
    saveScreenshot(m_shell.get(), QStringLiteral("shell-legal-ide-request"));

    choose("contracts");
    // Clearing the request changes the slice but is no new request, so the shell stays on
    // contracts.
    m_store->publish<brannoway::EnterpriseLegalIDESlice>(
        [](brannoway::EnterpriseLegalIDESlice &slice) { slice.legalIDEIntent.reset(); });
    QTRY_VERIFY(!legalIDE().legalIDEIntent.has_value());
    QCOMPARE(m_shell->selection(), std::optional(EnterpriseSection::Contracts));
}

void EnterpriseShellViewTest::sectionChangesFadeInUnlessMotionIsReduced()
{
    signIn(shellViewProfileWithOwnerFlag(true));
    EnterpriseAccessibility::instance().setReduceMotion(true);
    showShell();
    choose("cases");
    // With reduced motion the new screen gets no opacity effect and is visible at once.
    QVERIFY(m_shell->sectionScreen()->graphicsEffect() == nullptr);
    QVERIFY(m_shell->sectionScreen()->isVisible());
    saveScreenshot(m_shell.get(), QStringLiteral("shell-reduced-motion-change"));

    EnterpriseAccessibility::instance().setReduceMotion(false);
    choose("evidences");
    QWidget *screen = m_shell->sectionScreen();
    // With motion allowed the new screen gets an opacity effect that starts below full opacity.
    const auto *fade = qobject_cast<QGraphicsOpacityEffect *>(screen->graphicsEffect());
    QVERIFY(fade != nullptr);
    QVERIFY(fade->opacity() < 1.0);
    saveScreenshot(m_shell.get(), QStringLiteral("shell-fading-in"));
    // The effect is removed when the fade ends, and the same screen stays in place.
    QTRY_VERIFY(screen->graphicsEffect() == nullptr);
    QCOMPARE(m_shell->sectionScreen(), screen);
}

CALDERWICK_SCREEN_TEST(EnterpriseShellViewTest)
#include "EnterpriseShellViewTest.moc"
