/*
 * Paints the home page's banner and places the page's content by hand. `DashboardCanvas::place`
 * turns a width into a `Placement` of body rectangles, top to bottom: the banner, then the figure
 * grid, then the two cards. It moves nothing, so `heightForWidth` and `sizeHint` can call it
 * freely. `arrange` runs the same computation at the current width and keeps the chosen column
 * count and card arrangement. It then grows the tile and card bodies by their shadow room and
 * shifts everything down by the rise. Resizes, `setTiles`, `setRise`, `contentChanged` and child
 * layout requests all lead to `arrange`.
 */
#include "EnterpriseDashboardParts.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseMetricCard.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseSurfaceCard.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseSyncStatus.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/shell/EnterpriseDashboardLogic.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace calderwick {

namespace {

// Gap between the canvas edge and the content on each side; every content width computed here
// subtracts it twice.
constexpr int kPagePadding = 24;
constexpr int kPartSpacing = 20;
// Narrowest a figure tile may be; it also sets the floor of the canvas's minimum width.
constexpr int kTileMinimumWidth = 160;
constexpr int kTileSpacing = 14;

constexpr int kHeroPadding = 24;
constexpr qreal kHeroCornerRadius = 22;
constexpr qreal kGlowRadius = 85;
constexpr qreal kGlowBlur = 28;
// Shift of the glow centre from the point one glow radius inside the top trailing corner: right by
// 58 and up by 68, so part of the disc falls outside the banner and is cut by the clip. At a width
// of 800 the centre lands at (715, 85) + (58, -68) = (773, 17).
constexpr QPointF kGlowOffset{58, -68};

QLabel *heroLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, font, parent);
    setTextColor(label, color);
    return label;
}

// Widgets that trade height for width are asked at `width`; any other widget gives its preferred
// height, whatever the width.
int heightAt(const QWidget *widget, int width)
{
    return widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
}

// Total margin along one axis, used to strip or add the shadow room that tiles and cards reach
// beyond their bodies.
int horizontal(const QMargins &margins)
{
    return margins.left() + margins.right();
}

int vertical(const QMargins &margins)
{
    return margins.top() + margins.bottom();
}

/// A disc blurred at its rim: full strength inside the blur, fading to nothing beyond it.
void paintGlow(QPainter &painter, QPointF centre)
{
    // The gradient ends at `outer` = 85 + 28 = 113 px, so each stop's pixel radius is divided by
    // 113. The stops fall at 0, 57/113 (about 0.50), 71/113, 85/113 (about 0.75), 99/113 and 1.
    const qreal outer = kGlowRadius + kGlowBlur;
    QRadialGradient glow(centre, outer);
    const QColor seafoam = EnterprisePalette::seafoam();
    // `strength` scales a peak opacity of 0.22, so the core is seafoam at 22% and the last stop at
    // 0%.
    const auto stop = [&](qreal radius, qreal strength) {
        glow.setColorAt(radius / outer, EnterprisePalette::withOpacity(seafoam, 0.22 * strength));
    };
    stop(0, 1.0);
    stop(kGlowRadius - kGlowBlur, 1.0);
    stop(kGlowRadius - kGlowBlur / 2, 0.85);
    stop(kGlowRadius, 0.5);
    stop(kGlowRadius + kGlowBlur / 2, 0.15);
    stop(outer, 0.0);
    // Saving and restoring keeps the empty pen and gradient brush from staying on the painter for
    // anything drawn after the glow.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, outer, outer);
    painter.restore();
}

} // namespace

DashboardHeroBanner::DashboardHeroBanner(QWidget *parent)
    : QWidget(parent)
    , m_status(new EnterpriseSyncStatus(this))
    , m_newCase(new QPushButton(QStringLiteral("新建案件"), this))
{
    // White is the banner's foreground, so secondary shades inside it (the status line before
    // the first refresh) are white at their strength.
    QPalette light = palette();
    light.setColor(QPalette::WindowText, Qt::white);
    setPalette(light);
    // Title, wrapped callout and status line stack in one column that takes the row's stretch.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(9);
    texts->addWidget(heroLabel(QStringLiteral("企业法务中台"),
                               enterpriseFont(EnterpriseTextStyle::LargeTitle, QFont::Bold), Qt::white,
                               this));
    QLabel *callout = heroLabel(QStringLiteral("案件、证据、合同和账号数据由当前企业的线上服务实时返回。"),
                                enterpriseFont(EnterpriseTextStyle::Callout),
                                EnterprisePalette::withOpacity(Qt::white, 0.78), this);
    callout->setWordWrap(true);
    texts->addWidget(callout);
    texts->addSpacing(2);
    m_status->setObjectName(QStringLiteral("syncStatus"));
    // Left alignment keeps the status at its own width instead of spanning the whole column.
    texts->addWidget(m_status, 0, Qt::AlignLeft);

    m_newCase->setObjectName(QStringLiteral("newCaseButton"));
    m_newCase->setAutoDefault(false);
    m_newCase->setIcon(EnterpriseSymbols::icon("plus", Qt::white));
    m_newCase->setIconSize(QSize(14, 14));
    m_newCase->setAccessibleDescription(QStringLiteral("进入案件管理并创建企业案件"));
    // The minimum size is the fitting size reported by the object that `apply` returns, so the
    // action never shrinks below it when the row is narrow.
    m_newCase->setMinimumSize(EnterprisePrimaryActionStyle::apply(m_newCase)->fittingSize());

    auto *row = paddedRow(this, kHeroPadding, 24);
    row->addLayout(texts, 1);
    // Keeps at least 12 px between the texts and the button; with the text column stretched at 1,
    // the spare width goes to the texts.
    row->addItem(new QSpacerItem(12, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    row->addWidget(m_newCase, 0, Qt::AlignVCenter);
}

void DashboardHeroBanner::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = rect();
    // The ground runs diagonally from deep ink at the top-left corner to ocean at the
    // bottom-right.
    QLinearGradient ground(body.topLeft(), body.bottomRight());
    ground.setColorAt(0.0, EnterprisePalette::deepInk());
    ground.setColorAt(1.0, EnterprisePalette::ocean());
    QPainterPath shape;
    shape.addRoundedRect(body, kHeroCornerRadius, kHeroCornerRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ground);
    painter.drawPath(shape);
    // The clip is set after the ground is drawn, so it only trims the glow to the rounded corners
    // and edges.
    painter.setClipPath(shape);
    paintGlow(painter, QPointF(width() - kGlowRadius, kGlowRadius) + kGlowOffset);
}
// Takes the banner and both cards as children at once; tiles come later through `setTiles`. The
// height-for-width policy makes a parent layout ask `heightForWidth` rather than rely on a fixed
// height.
DashboardCanvas::DashboardCanvas(DashboardHeroBanner *hero, QWidget *firstCard, QWidget *secondCard,
                                 QWidget *parent)
    : QWidget(parent)
    , m_hero(hero)
    , m_first(firstCard)
    , m_second(secondCard)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The cast gives the initializer list a single element type, `QWidget *`.
    for (QWidget *child : {static_cast<QWidget *>(m_hero), m_first, m_second})
        child->setParent(this);
}

// Replaces the tile list; earlier tiles are not deleted here. `show` is needed because a widget
// given a new parent stays hidden until shown.
void DashboardCanvas::setTiles(std::vector<QWidget *> tiles)
{
    m_tiles = std::move(tiles);
    for (QWidget *tile : m_tiles) {
        tile->setParent(this);
        tile->show();
    }
    contentChanged();
}

void DashboardCanvas::setRise(qreal rise)
{
    m_rise = rise;
    arrange();
    update();
}

// `updateGeometry` tells the parent that the size hints changed; `arrange` re-places the children
// at the current width straight away.
void DashboardCanvas::contentChanged()
{
    updateGeometry();
    arrange();
}

int DashboardCanvas::heightForWidth(int width) const
{
    return place(width).height;
}

QSize DashboardCanvas::sizeHint() const
{
    // The preferred size is the narrowest allowed width, with the height the content needs at that
    // width.
    const int width = minimumSizeHint().width();
    return {width, heightForWidth(width)};
}

// Cards are placed by their bodies, with shadows reaching into the page padding, so their shadow
// room comes off their minimum widths. For example, a card with a 400 px minimum and 16 px of room
// on each side needs only a 368 px body.
QSize DashboardCanvas::minimumSizeHint() const
{
    const int cardRoom = horizontal(EnterpriseSurfaceCard::shadowRoom());
    const int widest = std::max({kTileMinimumWidth, m_hero->minimumSizeHint().width(),
                                 m_first->minimumSizeHint().width() - cardRoom,
                                 m_second->minimumSizeHint().width() - cardRoom});
    // The height follows the width given (`heightForWidth`); no height is a minimum by itself.
    return {2 * kPagePadding + widest, 0};
}

DashboardCanvas::Placement DashboardCanvas::place(int width) const
{
    Placement placement;
    // Clamped so that a canvas narrower than its padding gives zero-width content rather than a
    // negative width.
    const int content = std::max(0, width - 2 * kPagePadding);
    int top = kPagePadding;
    placement.hero = QRect(kPagePadding, top, content, heightAt(m_hero, content));
    // `QRect::bottom` is the last row inside the rectangle, hence the +1 before the spacing.
    top = placement.hero.bottom() + 1 + kPartSpacing;
    top = placeTiles(placement, top, content);
    top = placeCards(placement, top, content);
    placement.height = top + kPagePadding;
    return placement;
}

int DashboardCanvas::placeTiles(Placement &placement, int top, int contentWidth) const
{
    // Columns are worked out even with no tiles, so `tileColumns` still reports the count for this
    // width.
    const DashboardGridColumns columns = dashboardGridColumns(contentWidth, kTileMinimumWidth, kTileSpacing);
    placement.columns = columns.count;
    if (m_tiles.empty())
        return top;
    const QMargins room = EnterpriseMetricCard::shadowRoom();
    // Every tile gets the first tile's preferred height less its vertical shadow room; the grid
    // spaces these body heights.
    const int tileHeight = m_tiles.front()->sizeHint().height() - vertical(room);
    for (std::size_t index = 0; index < m_tiles.size(); ++index) {
        const int column = static_cast<int>(index) % columns.count;
        const int row = static_cast<int>(index) / columns.count;
        // The left and right edges are each rounded from the fractional column width, so rounding
        // never builds up across a row. With a column width of 107.5 and spacing 14, column 0
        // spans 0 to 108 and column 1 spans 122 (121.5 rounded) to 229.
        const int left =
            kPagePadding + static_cast<int>(std::lround(column * (columns.width + kTileSpacing)));
        const int right =
            kPagePadding +
            static_cast<int>(std::lround(column * (columns.width + kTileSpacing) + columns.width));
        placement.tiles.emplace_back(left, top + row * (tileHeight + kTileSpacing), right - left, tileHeight);
    }
    // Ceiling division: 5 tiles in 3 columns give 2 rows.
    const int rows = (static_cast<int>(m_tiles.size()) + columns.count - 1) / columns.count;
    // The spacing before the cards is added only here, so with no tiles the cards follow the
    // banner after the banner's own spacing alone.
    return top + rows * tileHeight + (rows - 1) * kTileSpacing + kPartSpacing;
}

int DashboardCanvas::placeCards(Placement &placement, int top, int contentWidth) const
{
    const QMargins room = EnterpriseSurfaceCard::shadowRoom();
    // A card is asked for its height at its body width plus its shadow room, and the vertical room
    // is then taken off, so only bodies are stacked.
    const auto bodyHeight = [&](const QWidget *card, int bodyWidth) {
        return heightAt(card, bodyWidth + horizontal(room)) - vertical(room);
    };
    // Side by side is judged on the cards' preferred body widths and the 20 px gap between them.
    placement.sideBySide =
        dashboardCardsSideBySide(contentWidth, m_first->sizeHint().width() - horizontal(room),
                                 m_second->sizeHint().width() - horizontal(room), kSpace20);
    if (placement.sideBySide) {
        // The first card takes the floor of the half. For example, 701 px of content gives 340 px
        // and 341 px, with the 20 px gap between them.
        const int firstWidth = (contentWidth - kSpace20) / 2;
        const int secondWidth = contentWidth - kSpace20 - firstWidth;
        placement.first = QRect(kPagePadding, top, firstWidth, bodyHeight(m_first, firstWidth));
        placement.second =
            QRect(kPagePadding + firstWidth + kSpace20, top, secondWidth, bodyHeight(m_second, secondWidth));
        // The row is as tall as its taller card; `place` adds the bottom padding.
        return top + std::max(placement.first.height(), placement.second.height());
    }
    placement.first = QRect(kPagePadding, top, contentWidth, bodyHeight(m_first, contentWidth));
    top = placement.first.bottom() + 1 + kSpace20;
    placement.second = QRect(kPagePadding, top, contentWidth, bodyHeight(m_second, contentWidth));
    return placement.second.bottom() + 1;
}

void DashboardCanvas::arrange()
{
    // The chosen arrangement is kept for the `cardsSideBySide` and `tileColumns` accessors.
    const Placement placement = place(width());
    m_sideBySide = placement.sideBySide;
    m_columns = placement.columns;
    // The rise is rounded to whole pixels, and every rectangle is shifted down by it. The banner
    // carries no shadow room and keeps its rectangle as placed.
    const int rise = static_cast<int>(std::lround(m_rise));
    m_hero->setGeometry(placement.hero.translated(0, rise));
    const QMargins tileRoom = EnterpriseMetricCard::shadowRoom();
    for (std::size_t index = 0; index < m_tiles.size(); ++index)
        m_tiles[index]->setGeometry(placement.tiles[index].marginsAdded(tileRoom).translated(0, rise));
    const QMargins cardRoom = EnterpriseSurfaceCard::shadowRoom();
    m_first->setGeometry(placement.first.marginsAdded(cardRoom).translated(0, rise));
    m_second->setGeometry(placement.second.marginsAdded(cardRoom).translated(0, rise));
}

void DashboardCanvas::resizeEvent(QResizeEvent * /*event*/)
{
    arrange();
}

bool DashboardCanvas::event(QEvent *event)
{
    // A child whose preferred size changed asks its parent to lay out again; the canvas is
    // its own layout.
    if (event->type() == QEvent::LayoutRequest)
        contentChanged();
    return QWidget::event(event);
}

} // namespace calderwick
