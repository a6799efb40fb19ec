/*
 * Builds the home page as a scroll area whose resizable widget is a `DashboardCanvas` holding the
 * banner, the shortcuts card and the particulars card. `apply` runs at construction and on every
 * model change. It hands the store status to the banner's status line and rebuilds the figure
 * tiles and shortcut rows whenever the owner flag flips. It then writes the current figure values
 * and particulars and asks the canvas to re-place. The appear animation drives `setAppearProgress`
 * from 0 to 1, which sets the canvas's rise and an opacity effect that is removed once the content
 * is in place.
 */
#include "EnterpriseDashboardView.h"

#include "Brannoway/session/EnterpriseSessionSlice.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseMetricCard.h"
#include "Calderwick/kit/EnterpriseOneLineLabel.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseQuickActionRow.h"
#include "Calderwick/kit/EnterpriseSurfaceCard.h"
#include "Calderwick/kit/EnterpriseSyncStatus.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/shell/EnterpriseDashboardLogic.h"
#include "Calderwick/shell/EnterpriseDashboardParts.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

namespace {

// At progress 0 the content stands 10 px below its place.
constexpr qreal kAppearRise = 10;
constexpr int kAppearMilliseconds = 340;

QLabel *particularLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Body), parent);
    setTextColor(label, enterpriseSecondaryText(label->palette()));
    return label;
}

} // namespace

// The banner and the cards must exist before the canvas, whose constructor takes them as children.
// `setAppearProgress(0.0)` runs before the first `apply`, so the content starts fully transparent
// until the page first appears.
EnterpriseDashboardView::EnterpriseDashboardView(WorkspaceModel *model, EnterpriseDashboardActions actions,
                                                 QWidget *parent)
    : QScrollArea(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
{
    m_hero = new DashboardHeroBanner;
    m_shortcuts = buildShortcutsCard();
    m_particulars = buildParticularsCard();
    m_canvas = new DashboardCanvas(m_hero, m_shortcuts, m_particulars);
    setObjectName(QStringLiteral("EnterpriseDashboardView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(m_canvas);
    connect(m_hero->newCaseButton(), &QPushButton::clicked, this,
            [this] { m_actions.select(EnterpriseSection::Cases); });

    // A spring-like settle: quick, with the slightest overshoot.
    QEasingCurve settle(QEasingCurve::OutBack);
    // With the overshoot, the progress briefly passes 1. Opacity is clamped there, while the rise
    // goes slightly negative and lifts the content a little above its place before it settles.
    settle.setOvershoot(0.6);
    m_appear.setEasingCurve(settle);
    m_appear.setDuration(kAppearMilliseconds);
    m_appear.setStartValue(0.0);
    m_appear.setEndValue(1.0);
    connect(&m_appear, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setAppearProgress(value.toReal()); });
    // The last `valueChanged` can arrive while the animation is still running. `finished`
    // therefore repeats progress 1, now with the animation stopped, so the effect is dropped.
    connect(&m_appear, &QVariantAnimation::finished, this, [this] { setAppearProgress(1.0); });
    setAppearProgress(0.0);

    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    apply();
}

EnterpriseDashboardView::~EnterpriseDashboardView() = default;

EnterpriseSurfaceCard *EnterpriseDashboardView::buildShortcutsCard()
{
    auto *rows = new QWidget;
    // `rebuildOwnerEntries` later casts this layout to `QVBoxLayout` to add the shortcut rows, so
    // the column set up here must be one.
    flushColumn(rows, 10);
    auto *card = new EnterpriseSurfaceCard(QStringLiteral("常用工作入口"), "bolt.fill",
                                           QStringLiteral("跳转不会生成本地示例数据"), rows);
    card->setObjectName(QStringLiteral("shortcutsCard"));
    return card;
}

EnterpriseSurfaceCard *EnterpriseDashboardView::buildParticularsCard()
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setHorizontalSpacing(18);
    layout->setVerticalSpacing(14);
    layout->setColumnStretch(1, 1);
    // Only the labels are read here. This list must hold at least as many entries as `m_values`
    // has slots, and `apply` fills in the values later.
    const std::vector<DashboardParticular> particulars = dashboardParticulars(std::nullopt);
    for (std::size_t row = 0; row < m_values.size(); ++row) {
        const int at = static_cast<int>(row);
        layout->addWidget(particularLabel(particulars[row].label, grid), at, 0, Qt::AlignLeft);
        m_values[row] = new EnterpriseOneLineLabel(grid);
        // The object names `particular0` to `particular5` let each value be found by its row.
        m_values[row]->setObjectName(QStringLiteral("particular%1").arg(row));
        m_values[row]->setFont(enterpriseFont(EnterpriseTextStyle::Body));
        layout->addWidget(m_values[row], at, 1);
    }
    auto *card = new EnterpriseSurfaceCard(QStringLiteral("企业主体信息"), "building.2",
                                           QStringLiteral("来自企业认证资料"), grid);
    card->setObjectName(QStringLiteral("particularsCard"));
    return card;
}

void EnterpriseDashboardView::apply()
{
    const auto &state = m_model->slice<brannoway::EnterpriseDashboardSlice>();
    const auto &profile = m_model->slice<brannoway::EnterpriseSessionSlice>().profile;
    m_hero->syncStatus()->setStatus(m_model->slice<brannoway::EnterpriseStoreStatus>(), state);

    // `m_owner` starts empty, so the first `apply` always builds the tiles and rows; after that
    // they are rebuilt only when the flag changes.
    const bool owner = dashboardShowsOwnerEntries(profile);
    if (m_owner != owner)
        rebuildOwnerEntries(owner);
    // Values are matched to tiles by index, so this list must come in the same order and number as
    // the one the tiles were built from.
    const std::vector<DashboardTile> figures = dashboardTiles(state.metrics, owner);
    for (std::size_t index = 0; index < m_tiles.size(); ++index)
        m_tiles[index]->setValue(figures[index].value);
    const std::vector<DashboardParticular> particulars = dashboardParticulars(profile);
    for (std::size_t row = 0; row < m_values.size(); ++row)
        m_values[row]->setFullText(particulars[row].value);
    // New texts can change the heights of the tiles and cards, so the canvas re-places its
    // children.
    m_canvas->contentChanged();
}

// Tiles are built from empty metrics, carrying only their title, symbol and section; `apply`
// writes the real values right after this returns.
void EnterpriseDashboardView::rebuildOwnerEntries(bool owner)
{
    m_owner = owner;
    // Deleting a child widget also removes it from its parent and layout, so the old entries leave
    // the canvas and the card before the new ones arrive.
    for (EnterpriseMetricCard *tile : m_tiles)
        delete tile;
    m_tiles.clear();
    for (EnterpriseQuickActionRow *row : m_rows)
        delete row;
    m_rows.clear();

    std::vector<QWidget *> tiles;
    for (const DashboardTile &figure : dashboardTiles({}, owner)) {
        const EnterpriseSection section = figure.section;
        auto *tile =
            new EnterpriseMetricCard(figure.title, figure.value, figure.symbol, EnterprisePalette::accent(),
                                     [this, section] { m_actions.select(section); });
        tile->setObjectName(sectionObjectName("tile.", section));
        m_tiles.push_back(tile);
        tiles.push_back(tile);
    }
    m_canvas->setTiles(std::move(tiles));

    auto *layout = static_cast<QVBoxLayout *>(m_shortcuts->content()->layout());
    for (const DashboardShortcut &shortcut : dashboardShortcuts(owner)) {
        const EnterpriseSection section = shortcut.section;
        auto *row = new EnterpriseQuickActionRow(
            shortcut.title, shortcut.description, shortcut.symbol, EnterprisePalette::accent(),
            [this, section] { m_actions.select(section); }, m_shortcuts->content());
        row->setObjectName(sectionObjectName("shortcut.", section));
        layout->addWidget(row);
        // Rows are created under a content widget that may already be visible, and a new child
        // there stays hidden until shown.
        row->show();
        m_rows.push_back(row);
    }
}

EnterpriseSyncStatus *EnterpriseDashboardView::syncStatus() const
{
    return m_hero->syncStatus();
}

QPushButton *EnterpriseDashboardView::newCaseButton() const
{
    return m_hero->newCaseButton();
}

std::vector<QString> EnterpriseDashboardView::particularTexts() const
{
    std::vector<QString> texts;
    for (const EnterpriseOneLineLabel *value : m_values)
        texts.push_back(value->fullText());
    return texts;
}

bool EnterpriseDashboardView::cardsSideBySide() const
{
    return m_canvas->cardsSideBySide();
}

int EnterpriseDashboardView::tileColumns() const
{
    return m_canvas->tileColumns();
}

// No installed effect means the content is drawn directly, at full opacity.
qreal EnterpriseDashboardView::contentOpacity() const
{
    return m_fade != nullptr ? m_fade->opacity() : 1.0;
}

void EnterpriseDashboardView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // Spontaneous show events, which come from the window system, don't start the animation; only
    // the first show made by the application does.
    if (!m_hasAppeared && !event->spontaneous())
        appear();
}

void EnterpriseDashboardView::appear()
{
    m_hasAppeared = true;
    // With reduced motion, the content jumps straight to its final state, which also drops the
    // opacity effect.
    if (EnterpriseAccessibility::instance().reduceMotion()) {
        setAppearProgress(1.0);
        return;
    }
    m_appear.start();
}

void EnterpriseDashboardView::setAppearProgress(qreal progress)
{
    const bool still = EnterpriseAccessibility::instance().reduceMotion();
    // Halfway through, progress 0.5 gives a rise of 5 px. With reduced motion the content never
    // moves and only its opacity follows the progress.
    m_rise = still ? 0.0 : kAppearRise * (1.0 - progress);
    if (progress >= 1.0 && m_appear.state() != QAbstractAnimation::Running) {
        // In place: the content is drawn directly again.
        m_rise = 0;
        // Setting a null effect deletes the installed one, so `m_fade` is cleared to keep no
        // pointer to it.
        m_canvas->setGraphicsEffect(nullptr);
        m_fade = nullptr;
    } else {
        if (m_fade == nullptr) {
            // The canvas owns the effect, which is created on demand and reused for every later
            // step.
            m_fade = new QGraphicsOpacityEffect(m_canvas);
            m_canvas->setGraphicsEffect(m_fade);
        }
        m_fade->setOpacity(std::clamp(progress, 0.0, 1.0));
    }
    m_canvas->setRise(m_rise);
}

} // namespace calderwick
