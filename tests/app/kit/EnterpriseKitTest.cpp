/*
 * Tests the widgets of the app's kit by what they draw and report: symbol drawings, sync status
 * texts, animation under reduced motion and visibility changes, text weights, borders, sizing and
 * elision, plus file dialog defaults and a gallery screenshot. The tests share the
 * EnterpriseAccessibility singleton, and some of them turn its reduce-motion setting on, so
 * cleanup turns it off after every test. The helpers in the anonymous namespace build
 * service-health values, look for any drawn pixel, and record the regions a widget is asked to
 * paint.
 */
#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseAuroraBackground.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseElidingPicker.h"
#include "Calderwick/kit/EnterpriseInputSurface.h"
#include "Calderwick/kit/EnterpriseMetricCard.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseQuickActionRow.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSidebarItem.h"
#include "Calderwick/kit/EnterpriseSurfaceCard.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseSyncStatus.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "tests/app/ScreenTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace calderwick;
using namespace calderwick::testsupport;
using brannoway::EnterpriseServiceHealth;
using Tint = EnterpriseSyncStatus::Tint;

namespace {

// Builds a health value from a status text and optional named checks, given in the order the
// aggregate declares them.
EnterpriseServiceHealth health(std::string status, std::optional<std::map<std::string, std::string>> checks)
{
    return {std::move(status), std::move(checks)};
}

// Returns true at the first pixel with any alpha. A 16-pixel symbol that draws nothing visible
// scans all 256 pixels and gives false.
bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
        }
    }
    return false;
}

// Two checks, both "ready"; the sync status test passes these when it expects the reachable
// presentation.
const std::map<std::string, std::string> kReadyChecks{{"database", "ready"}, {"schema", "ready"}};

/// The regions a widget is asked to paint.
class PaintRecorder : public QObject
{
public:
    // Installs itself as the widget's event filter, so each paint event the widget receives from
    // then on adds its region to regions.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent *>(event)->region());
        // Returning false lets the paint reach the widget, so recording does not change what is
        // drawn.
        return false;
    }
};

} // namespace

class EnterpriseKitTest : public QObject
{
    Q_OBJECT

private slots:
    // The reduce-motion setting lives in a process-wide singleton; two tests switch it on, and
    // resetting it here keeps the next test from starting with motion stilled.
    void cleanup() { EnterpriseAccessibility::instance().setReduceMotion(false); }

    void everyCatalogueSymbolIsADrawing();
    void syncStatusTakesTheFirstRuleThatHolds();
    void reducedMotionStillsTheKit();
    void backgroundMovesOnlyWhileOnScreen();
    void movingGlowsRepaintNeitherTheCoveredAreaNorTheRest();
    void chineseTextHasItsOwnWeights_data();
    void chineseTextHasItsOwnWeights();
    void inputSurfaceBorders();
    void primaryActionLooks();
    void metricCardFiguresAndAccessibility();
    void surfaceCardSubtitleIsOptional();
    void destructiveButtonsDrawRedOnlyWhileOffered();
    void rowTitlesCutWhereTheRowIsNarrow();
    void pickersOfOutsideNamesCutTheChosenOne();
    void fileDialogsOpenInAUserFolderAndSpeakChinese();
    void galleryOfTheKit();
};

void EnterpriseKitTest::everyCatalogueSymbolIsADrawing()
{
    // Each catalogued name must have an existing resource, parse as a valid SVG and leave ink when
    // drawn red at 16 pixels; the name is the failure message, so a broken symbol is named.
    for (const std::string_view name : EnterpriseSymbols::names()) {
        const std::optional<QString> path = EnterpriseSymbols::resourcePath(name);
        QVERIFY2(path && QFile::exists(*path), name.data());
        QVERIFY2(QSvgRenderer(*path).isValid(), name.data());
        QVERIFY2(hasInk(EnterpriseSymbols::pixmap(name, Qt::red, 16).toImage()), name.data());
    }
    // A name outside the catalogue has no resource path.
    QVERIFY(!EnterpriseSymbols::resourcePath("no.such.symbol"));
}

void EnterpriseKitTest::syncStatusTakesTheFirstRuleThatHolds()
{
    using Presentation = EnterpriseSyncStatus::Presentation;
    const auto now = std::chrono::system_clock::now();
    const std::optional<std::string> failure = std::string("profile: 503");
    const auto unhealthy = health("degraded", std::nullopt);

    // The rules are tried in order. Syncing wins even with a failure and an unhealthy service.
    // Next, a "ready" status with no checks fails the health rule and wins over the failure. A "
    // Healthy " status, with spaces and a capital, passes the health rule, so the failure text
    // shows. With no time, failure or health, the status waits.
    QCOMPARE(EnterpriseSyncStatus::presentation(true, now, failure, unhealthy),
             (Presentation{QStringLiteral("正在同步真实数据"), "arrow.triangle.2.circlepath", Tint::Accent}));
    QCOMPARE(
        EnterpriseSyncStatus::presentation(false, now, failure, health("ready", std::nullopt)),
        (Presentation{QStringLiteral("服务健康检查未通过"), "exclamationmark.triangle.fill", Tint::Warning}));
    QCOMPARE(
        EnterpriseSyncStatus::presentation(false, now, failure, health(" Healthy ", std::nullopt)),
        (Presentation{QStringLiteral("部分数据同步异常"), "exclamationmark.triangle.fill", Tint::Warning}));
    QCOMPARE(EnterpriseSyncStatus::presentation(false, std::nullopt, std::string(), std::nullopt),
             (Presentation{QStringLiteral("等待服务检测"), "clock", Tint::Secondary}));

    // With a healthy service, checks and no failure, the text is the reachable prefix followed by
    // a time, so only the prefix and that something follows it are checked.
    const Presentation reachable =
        EnterpriseSyncStatus::presentation(false, now, std::string(), health("ready", kReadyChecks));
    QVERIFY2(reachable.text.startsWith(QStringLiteral("线上服务可达 · ")), qPrintable(reachable.text));
    QVERIFY2(reachable.text.size() > QStringLiteral("线上服务可达 · ").size(), "the time follows");
    QCOMPARE(reachable.symbol, std::string("checkmark.circle.fill"));
    QCOMPARE(reachable.tint, Tint::Seafoam);
}

void EnterpriseKitTest::reducedMotionStillsTheKit()
{
    EnterpriseAccessibility &settings = EnterpriseAccessibility::instance();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *aurora = new EnterpriseAuroraBackground(&window);
    aurora->setMinimumSize(300, 200);
    auto *status = new EnterpriseSyncStatus(&window);
    status->setStatus(true, std::nullopt, std::nullopt, std::nullopt);
    auto *card = new EnterpriseMetricCard(QStringLiteral("案件"), 3, "briefcase", EnterprisePalette::accent(),
                                          {}, &window);
    auto *row = new EnterpriseQuickActionRow(QStringLiteral("新建案件"), QStringLiteral("登记一个新案件"),
                                             "briefcase", EnterprisePalette::accent(), {}, &window);
    for (QWidget *piece : std::initializer_list<QWidget *>{aurora, status, card, row})
        layout->addWidget(piece);
    // Once the window is shown with motion allowed, the aurora drifts and the syncing status shows
    // its spinner.
    QVERIFY(showActive(&window));
    QVERIFY(aurora->isDrifting());
    QVERIFY(status->showsSpinner());

    QTRY_VERIFY(aurora->drift() > 0.0);
    // Turning reduce motion on stops the drift and resets it to 0, hides the spinner but keeps the
    // syncing symbol, and makes hover jump straight to 1 with no lift and no chevron shift.
    settings.setReduceMotion(true);
    QVERIFY(!aurora->isDrifting());
    QCOMPARE(aurora->drift(), 0.0);
    QVERIFY(!status->showsSpinner());
    QCOMPARE(status->currentPresentation().symbol, std::string("arrow.triangle.2.circlepath"));
    card->setHovered(true);
    row->setHovered(true);
    QCOMPARE(card->hoverAmount(), 1.0);
    QCOMPARE(card->lift(), 0.0);
    QCOMPARE(row->chevronShift(), 0.0);

    // Turning it off restarts both animations. Lift and chevron then animate to 3 and 2, so QTRY
    // waits for them to arrive.
    settings.setReduceMotion(false);
    QVERIFY(aurora->isDrifting());
    QVERIFY(status->showsSpinner());
    QTRY_COMPARE(card->lift(), 3.0);
    QTRY_COMPARE(row->chevronShift(), 2.0);
}

void EnterpriseKitTest::backgroundMovesOnlyWhileOnScreen()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *aurora = new EnterpriseAuroraBackground(&window);
    aurora->setMinimumSize(300, 200);
    layout->addWidget(aurora);
    QVERIFY(showActive(&window));
    QVERIFY(aurora->isAnimating());
    QTRY_VERIFY(aurora->drift() > 0.0);

    // Hiding the window stops the animation but keeps the drift value; showing the window again
    // resumes from that same value before the drift moves on.
    window.hide();
    QVERIFY(!aurora->isAnimating());
    const qreal stopped = aurora->drift();
    QVERIFY(showActive(&window));
    QVERIFY(aurora->isAnimating());
    QCOMPARE(aurora->drift(), stopped);
    QTRY_VERIFY2(aurora->drift() != stopped, "the glows go on from where they stopped");

    // Minimising stops the animation while isDrifting stays true; restoring the window starts the
    // animation again.
    window.showMinimized();
    QTRY_VERIFY(!aurora->isAnimating());
    QVERIFY(aurora->isDrifting());
    window.showNormal();
    QTRY_VERIFY(aurora->isAnimating());

    aurora->hide();
    QVERIFY2(!aurora->isAnimating(), "a background hidden inside a shown window stands still");
    aurora->show();
    QVERIFY(aurora->isAnimating());
}

void EnterpriseKitTest::movingGlowsRepaintNeitherTheCoveredAreaNorTheRest()
{
    EnterpriseAuroraBackground aurora;
    aurora.resize(1180, 760);
    // The covered rectangle lies inside the 1180 by 760 background. Once the glows move, at least
    // two paints must be recorded, and none of them may touch that rectangle or the point (5, 5)
    // near the top-left corner.
    const QRect covered(640, 110, 400, 520);
    aurora.setCoveredArea(covered);
    QVERIFY(showActive(&aurora));
    QTRY_VERIFY(aurora.drift() > 0.0);

    PaintRecorder paints(&aurora);
    QTRY_VERIFY(paints.regions.size() >= 2);
    for (const QRegion &region : paints.regions) {
        QVERIFY(!region.intersects(covered));
        QVERIFY2(!region.contains(QPoint(5, 5)), "the glows never reach the far corners");
    }
}

void EnterpriseKitTest::chineseTextHasItsOwnWeights_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont::Weight>("weight");
    // Each row gives a text and the asked weight: a pure Chinese heading, Latin followed by
    // Chinese, and Chinese followed by Latin, so runs of both scripts are checked.
    QTest::newRow("semibold heading") << QStringLiteral("登录企业工作台") << QFont::DemiBold;
    QTest::newRow("bold Latin and Chinese") << QStringLiteral("Quorvane企业版") << QFont::Bold;
    QTest::newRow("semibold Chinese and Latin") << QStringLiteral("开始配置 MFA") << QFont::DemiBold;
}

void EnterpriseKitTest::chineseTextHasItsOwnWeights()
{
    QFETCH(QString, text);
    QFETCH(QFont::Weight, weight);
    // The check needs the family named by kCJKFamily to be installed and skips the row otherwise.
    if (!QFontDatabase::hasFamily(QString::fromLatin1(kCJKFamily)))
        QSKIP("the set-up's CJK font is not installed");
    // Lays the text out in a single line in the Title2 font at the asked weight and returns each
    // glyph run's family and drawn weight, so fallback fonts chosen for Chinese characters are
    // checked too.
    const auto drawnWeights = [&text](QFont::Weight asked) {
        QTextLayout layout(text, enterpriseFont(EnterpriseTextStyle::Title2, asked));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        std::vector<std::pair<QString, int>> weights;
        for (const QGlyphRun &run : layout.glyphRuns())
            weights.emplace_back(run.rawFont().familyName(), run.rawFont().weight());
        return weights;
    };
    // Every run, Chinese or Latin, comes from a family that has a bold face, and is drawn in it.
    for (const auto &[family, drawn] : drawnWeights(weight)) {
        const QStringList styles = QFontDatabase::styles(family);
        QVERIFY2(std::any_of(styles.begin(), styles.end(),
                             [&name = family](const QString &style) {
                                 return QFontDatabase::weight(name, style) >= QFont::DemiBold;
                             }),
                 qPrintable(family));
        QVERIFY2(drawn >= QFont::DemiBold, qPrintable(family));
    }
    // Asked for Normal, every run must draw below DemiBold, so the heavy result above comes from
    // the asked weight and not from the families alone.
    for (const auto &[family, drawn] : drawnWeights(QFont::Normal))
        QVERIFY2(drawn < QFont::DemiBold, qPrintable(family));
}

void EnterpriseKitTest::inputSurfaceBorders()
{
    // The resting border is the separator colour at 0.68 opacity. A true second argument widens it
    // to 2. A true first argument gives seafoam at width 2, whatever the second argument is.
    const QColor resting = EnterprisePalette::withOpacity(EnterprisePalette::separator(), 0.68);
    QCOMPARE(EnterpriseInputSurface::border(false, false), (EnterpriseInputSurface::Border{resting, 1.0}));
    QCOMPARE(EnterpriseInputSurface::border(false, true), (EnterpriseInputSurface::Border{resting, 2.0}));
    for (const bool contrast : {false, true}) {
        QCOMPARE(EnterpriseInputSurface::border(true, contrast),
                 (EnterpriseInputSurface::Border{EnterprisePalette::seafoam(), 2.0}));
    }
}

void EnterpriseKitTest::primaryActionLooks()
{
    using Look = EnterprisePrimaryActionStyle::Look;
    // Looks are floating point, so the lambda compares them field by field with qFuzzyCompare.
    auto same = [](const Look &a, const Look &b) {
        return qFuzzyCompare(a.opacity, b.opacity) && qFuzzyCompare(a.scale, b.scale) &&
               qFuzzyCompare(a.shadowOpacity, b.shadowOpacity) && qFuzzyCompare(a.shadowBlur, b.shadowBlur) &&
               qFuzzyCompare(a.shadowOffsetY, b.shadowOffsetY);
    };
    // look(true, 1) differs from the resting look(true, 0) in every value but the first.
    // look(false, 1) matches the resting look except for its first value, 0.46.
    QVERIFY(same(EnterprisePrimaryActionStyle::look(true, 0), Look{1, 1, 0.24, 9, 4}));
    QVERIFY(same(EnterprisePrimaryActionStyle::look(true, 1), Look{1, 0.98, 0.08, 3, 1}));
    QVERIFY2(same(EnterprisePrimaryActionStyle::look(false, 1), Look{0.46, 1, 0.24, 9, 4}),
             "a disabled button rests at 0.46 opacity");

    // With reduce motion on, press and release set pressAmount straight to 1 and then 0, with no
    // animation to wait for. Calling apply a second time returns the same style object.
    EnterpriseAccessibility::instance().setReduceMotion(true);
    QPushButton button(QStringLiteral("提交"));
    EnterprisePrimaryActionStyle *style = EnterprisePrimaryActionStyle::apply(&button);
    QCOMPARE(EnterprisePrimaryActionStyle::apply(&button), style);
    QVERIFY(showActive(&button));
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(style->pressAmount(), 1.0);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(style->pressAmount(), 0.0);

    // An icon stands before the title and the button's fitting width makes room for it.
    const int plainWidth = style->fittingSize().width();
    button.setIcon(EnterpriseSymbols::icon("plus", Qt::white));
    QCOMPARE(style->fittingSize().width(), plainWidth + button.iconSize().width() + 7);
    button.resize(style->fittingSize());
    const QImage drawn = button.grab().toImage();
    bool whiteAtTheIcon = false;
    const int iconLeft = 5 + 18;
    for (int x = iconLeft; x < iconLeft + button.iconSize().width(); ++x)
        whiteAtTheIcon = whiteAtTheIcon || drawn.pixelColor(x, drawn.height() / 2 - 4).lightness() > 200;
    QVERIFY2(whiteAtTheIcon, "the icon is drawn where the label starts");
}

void EnterpriseKitTest::metricCardFiguresAndAccessibility()
{
    // The card's accessible name is the title, a full-width comma, the count and "项". A million is
    // shown as 1000000, with no separators.
    int runs = 0;
    EnterpriseMetricCard card(QStringLiteral("合同"), 0, "signature", EnterprisePalette::accent(),
                              [&runs] { ++runs; });
    QCOMPARE(card.accessibleName(), QStringLiteral("合同，0 项"));
    QCOMPARE(card.accessibleDescription(), QStringLiteral("打开合同管理"));
    card.setValue(1'000'000);
    QCOMPARE(EnterpriseMetricCard::valueText(card.value()), QStringLiteral("1000000"));
    QCOMPARE(card.accessibleName(), QStringLiteral("合同，1000000 项"));
    // In a narrow card the figure gets smaller rather than lose digits.
    QCOMPARE(EnterpriseMetricCard::valuePixelSize(12, 124), 32);
    const int narrow = EnterpriseMetricCard::valuePixelSize(1'000'000, 124);
    QVERIFY(narrow < 32);
    QFont fitted = enterpriseSystemFont(32, QFont::Bold);
    fitted.setPixelSize(narrow);
    QVERIFY(QFontMetricsF(fitted).horizontalAdvance(QStringLiteral("1000000")) <= 124);
    QVERIFY(showActive(&card));
    // A mouse click and a Space key press each run the action once, so runs reaches 2.
    QTest::mouseClick(&card, Qt::LeftButton);
    card.setFocus();
    QTest::keyClick(&card, Qt::Key_Space);
    QCOMPARE(runs, 2);

    int selections = 0;
    EnterpriseSidebarItem item(QStringLiteral("案件管理"), "briefcase", false,
                               [&selections] { ++selections; });
    QCOMPARE(item.accessibleDescription(), QStringLiteral("切换到案件管理"));
    // Clicking the sidebar item runs its callback, but the item stays unselected.
    item.click();
    QCOMPARE(selections, 1);
    QVERIFY2(!item.isSelected(), "the shell selects, not the item");
}

void EnterpriseKitTest::surfaceCardSubtitleIsOptional()
{
    // Without a subtitle the card creates no subtitle label, so subtitleLabel returns null.
    EnterpriseSurfaceCard plain(QStringLiteral("企业资料"), "building.2", std::nullopt,
                                new QLabel(QStringLiteral("内容")));
    QVERIFY(plain.subtitleLabel() == nullptr);
    EnterpriseSurfaceCard titled(QStringLiteral("企业资料"), "building.2",
                                 QStringLiteral("Enterprise profile"), new QLabel(QStringLiteral("内容")));
    QCOMPARE(titled.subtitleLabel()->text(), QStringLiteral("Enterprise profile"));
}

void EnterpriseKitTest::destructiveButtonsDrawRedOnlyWhileOffered()
{
    // Looks for any clearly red pixel: red above 150, with green and blue both below 110. The
    // enabled delete button must have one, and the disabled button none.
    const auto drawsRed = [](QPushButton &button) {
        const QImage image = button.grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.red() > 150 && pixel.green() < 110 && pixel.blue() < 110)
                    return true;
            }
        return false;
    };
    QWidget row;
    QPushButton *remove = enterpriseBorderlessButton(QStringLiteral("删除"), &row);
    setButtonTextColor(remove, enterpriseSystemRed());
    remove->adjustSize();
    QVERIFY(drawsRed(*remove));
    remove->setEnabled(false);
    QVERIFY(!drawsRed(*remove));
}

void EnterpriseKitTest::rowTitlesCutWhereTheRowIsNarrow()
{
    // The title is 240 characters, yet its minimum width hint stays under 40 so a layout can
    // squeeze it. grab forces a paint, after which isElided reflects the current width. The full
    // text is kept, the tooltip shows it only while the title is cut, and the tooltip clears once
    // the title is 10 pixels wider than its size hint.
    const QString text = QStringLiteral("买卖合同纠纷").repeated(40);
    EnterpriseRowTitle title(text, enterpriseFont(EnterpriseTextStyle::Body));
    QVERIFY(title.minimumSizeHint().width() < 40);
    title.resize(200, title.sizeHint().height());
    (void)title.grab();
    QVERIFY(title.isElided());
    QCOMPARE(title.text(), text);
    QCOMPARE(title.toolTip(), text);
    title.resize(title.sizeHint().width() + 10, title.sizeHint().height());
    (void)title.grab();
    QVERIFY(!title.isElided());
    QCOMPARE(title.toolTip(), QString());
}

void EnterpriseKitTest::pickersOfOutsideNamesCutTheChosenOne()
{
    // Adding a 3000-character option leaves the size hint at the width it had with only the short
    // placeholder. Choosing the long option in a 240-pixel picker elides it and puts the full name
    // in the tooltip; choosing the placeholder again clears both.
    const QString name = QStringLiteral("买卖合同纠纷").repeated(500);
    EnterpriseElidingPicker picker;
    picker.addItem(QStringLiteral("请选择"));
    const int shortWidth = picker.sizeHint().width();
    picker.addItem(name);
    // The longest option does not set the width.
    QCOMPARE(picker.sizeHint().width(), shortWidth);
    picker.resize(240, picker.sizeHint().height());
    picker.setCurrentIndex(1);
    (void)picker.grab();
    QVERIFY(picker.isElided());
    QCOMPARE(picker.currentText(), name);
    QCOMPARE(picker.toolTip(), name);
    picker.setCurrentIndex(0);
    (void)picker.grab();
    QVERIFY(!picker.isElided());
    QCOMPARE(picker.toolTip(), QString());
}

void EnterpriseKitTest::fileDialogsOpenInAUserFolderAndSpeakChinese()
{
    // The default dialog folder must exist under the home folder and differ from the working
    // directory, unless the working directory is home itself.
    const QString folder = enterpriseFileDialogFolder();
    QVERIFY(QDir(folder).exists());
    QVERIFY(folder.startsWith(QDir::homePath()));
    QVERIFY(QDir(folder) != QDir(QDir::currentPath()) || QDir::currentPath() == QDir::homePath());
    // After installChineseQtTexts, standard file dialog and theme strings must translate to
    // something other than their English source.
    installChineseQtTexts();
    QVERIFY(QCoreApplication::translate("QFileDialog", "&Open") != QStringLiteral("&Open"));
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));
}

void EnterpriseKitTest::galleryOfTheKit()
{
    // Builds one window of kit pieces, including a card with a seven-digit figure, a healthy and a
    // waiting status and a focused input, and saves it as the kit-gallery screenshot.
    QWidget gallery;
    gallery.resize(760, 620);
    auto *grid = new QGridLayout(&gallery);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(new EnterpriseQuickActionRow(QStringLiteral("新建案件"),
                                                          QStringLiteral("登记新的诉讼或仲裁案件"),
                                                          "briefcase", EnterprisePalette::accent(), {}));
    contentLayout->addWidget(new EnterpriseQuickActionRow(QStringLiteral("上传证据"),
                                                          QStringLiteral("把材料归入证据库"), "folder",
                                                          EnterprisePalette::ocean(), {}));
    grid->addWidget(new EnterpriseSurfaceCard(QStringLiteral("快捷操作"), "square.grid.2x2",
                                              QStringLiteral("常用入口"), content),
                    0, 0, 1, 2);
    grid->addWidget(
        new EnterpriseMetricCard(QStringLiteral("案件"), 128, "briefcase", EnterprisePalette::accent(), {}),
        1, 0);
    grid->addWidget(new EnterpriseMetricCard(QStringLiteral("合同"), 1000000, "signature",
                                             EnterprisePalette::warning(), {}),
                    1, 1);
    grid->addWidget(new EnterpriseSidebarItem(QStringLiteral("企业首页"), "square.grid.2x2", true, {}), 2, 0);
    grid->addWidget(
        new EnterpriseSidebarItem(QStringLiteral("全球法律中心"), "globe.asia.australia", false, {}), 2, 1);
    auto *status = new EnterpriseSyncStatus;
    status->setStatus(false, std::chrono::system_clock::now(), std::nullopt, health("healthy", std::nullopt));
    grid->addWidget(status, 3, 0);
    auto *waiting = new EnterpriseSyncStatus;
    grid->addWidget(waiting, 3, 1);
    auto *field = new EnterpriseInputSurface("person", new QLineEdit(QStringLiteral("admin")));
    field->setFocused(true);
    grid->addWidget(field, 4, 0);
    auto *button = new QPushButton(QStringLiteral("验证密码"));
    EnterprisePrimaryActionStyle::apply(button);
    grid->addWidget(button, 4, 1);
    QVERIFY(showActive(&gallery));
    // QTRY waits until the field reports focus before the screenshot is taken.
    QTRY_VERIFY(field->isFocused());
    saveScreenshot(&gallery, QStringLiteral("kit-gallery"));
    // After everything above has been drawn, the symbol catalogue must report no unresolved names.
    QCOMPARE(EnterpriseSymbols::unresolvedNames(), std::vector<std::string>{});
}

CALDERWICK_SCREEN_TEST(EnterpriseKitTest)
#include "EnterpriseKitTest.moc"
