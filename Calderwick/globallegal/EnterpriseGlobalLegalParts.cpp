/*
 * Paints the global legal page's widgets: the four figure cards in a responsive grid, the
 * jurisdiction pack tiles, and one clickable row per project. Figure cards and tiles draw
 * themselves with QPainter from texts built by the page's logic functions. The figure grid
 * re-places its four cards in 1 to 4 columns as its width changes. The tile grid computes its own
 * columns, fixed height and per-tile rectangles from its width and paints only the exposed rows. A
 * project row combines an open button that carries the title texts with a separate legal IDE entry
 * beside it.
 */
#include "EnterpriseGlobalLegalParts.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

namespace {

using brannoway::EnterpriseGlobalJurisdiction;
using brannoway::EnterpriseOutboundProject;

// Figure sizes and gaps in pixels; the minimum width and spacing also decide how many figure
// columns fit.
constexpr int kGlobalFigureMinimumWidth = 155;
constexpr int kGlobalFigureSpacing = 12;
constexpr int kGlobalFigurePadding = 14;
constexpr int kGlobalFigureLineSpacing = 7;
constexpr int kGlobalFigureMinimumHeight = 88;
constexpr qreal kGlobalFigureCornerRadius = 14;
constexpr int kGlobalTileMinimumWidth = 240;
constexpr int kGlobalTileSpacing = 10;
constexpr int kGlobalTilePadding = 12;
constexpr int kGlobalTileLineSpacing = 6;
constexpr qreal kGlobalTileCornerRadius = 12;
constexpr int kGlobalCaption2Size = 11;

QString globalLegalPartText(const std::string &text)
{
    return QString::fromStdString(text);
}

QFont globalFigureTitleFont()
{
    return enterpriseFont(EnterpriseTextStyle::Caption);
}

QFont globalFigureValueFont()
{
    return enterpriseFont(EnterpriseTextStyle::Title2, QFont::Bold);
}

QFont globalCaption2Font()
{
    return enterpriseSystemFont(kGlobalCaption2Size);
}

/// The faint fill of the primary colour behind tiles and rows.
QColor globalPrimaryTint(const QPalette &palette)
{
    return EnterprisePalette::withOpacity(palette.color(QPalette::WindowText), 0.035);
}

/// A rounded bar standing for a text while the figures are placeholders.
void paintGlobalRedactedBar(QPainter &painter, const QRectF &line, qreal width, const QColor &color)
{
    // The bar covers the middle 60% of the line's height, starting 20% down, and is never wider
    // than the line.
    const QRectF bar(line.left(), line.top() + line.height() * 0.2, std::min(width, line.width()),
                     line.height() * 0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(bar, 3, 3);
}

/// The button part of a project row: lays out its children and draws nothing of its own.
class GlobalProjectOpenButton final : public QAbstractButton
{
public:
    explicit GlobalProjectOpenButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Empty on purpose: the row paints the tinted background, so the button shows only its
    // laid-out children.
    void paintEvent(QPaintEvent * /*event*/) override {}
};

} // namespace

// The figures

EnterpriseGlobalLegalFigureCard::EnterpriseGlobalLegalFigureCard(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EnterpriseGlobalLegalFigureCard::setFigure(const EnterpriseGlobalLegalFigure &figure, bool redacted)
{
    // Skips identical updates so repeated loads with the same figures cause no repaint.
    if (figure == m_figure && redacted == m_redacted)
        return;
    m_figure = figure;
    m_redacted = redacted;
    setAccessibleName(globalLegalPartText(m_figure.title));
    // While redacted the description is cleared so placeholder values are not read out by
    // assistive tools.
    setAccessibleDescription(
        redacted ? QString() : valueText() + QLatin1Char(' ') + globalLegalPartText(m_figure.suffix));
    update();
}

QString EnterpriseGlobalLegalFigureCard::valueText() const
{
    return QString::number(m_figure.value) + globalLegalPartText(m_figure.unit);
}

QSize EnterpriseGlobalLegalFigureCard::sizeHint() const
{
    // Title, value and two lines of suffix plus padding and two gaps. With font heights 16, 28 and
    // 14 this gives 28+16+7+28+7+28 = 114, above the 88 floor.
    const int height = 2 * kGlobalFigurePadding + QFontMetrics(globalFigureTitleFont()).height() +
                       kGlobalFigureLineSpacing + QFontMetrics(globalFigureValueFont()).height() +
                       kGlobalFigureLineSpacing + 2 * QFontMetrics(globalCaption2Font()).height();
    return {kGlobalFigureMinimumWidth, std::max(kGlobalFigureMinimumHeight, height)};
}

QSize EnterpriseGlobalLegalFigureCard::minimumSizeHint() const
{
    return {kGlobalFigureMinimumWidth, sizeHint().height()};
}

void EnterpriseGlobalLegalFigureCard::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-pixel border is drawn on whole pixels inside the widget.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(enterpriseQuaternaryFill(palette()), 1));
    painter.setBrush(enterpriseWindowBackground(palette()));
    painter.drawRoundedRect(body, kGlobalFigureCornerRadius, kGlobalFigureCornerRadius);

    const QColor secondary = enterpriseSecondaryText(palette());
    const QColor bars = EnterprisePalette::withOpacity(secondary, 0.35);
    const QRect content = rect().adjusted(kGlobalFigurePadding, kGlobalFigurePadding, -kGlobalFigurePadding,
                                          -kGlobalFigurePadding);
    struct Line
    {
        QFont font;
        QString text;
        QColor color;
        int lines;
    };
    const std::array<Line, 3> lines{{
        {globalFigureTitleFont(), globalLegalPartText(m_figure.title), secondary, 1},
        {globalFigureValueFont(), valueText(), palette().color(QPalette::WindowText), 1},
        {globalCaption2Font(), globalLegalPartText(m_figure.suffix), secondary, 2},
    }};
    int top = content.top();
    for (const Line &line : lines) {
        const QFontMetrics metrics(line.font);
        const QRect box(content.left(), top, content.width(), metrics.height() * line.lines);
        if (m_redacted) {
            // A redacted line draws one bar a single font line high, even for the two-line suffix.
            // The bar is as wide as the text would be, but at least 24 pixels.
            paintGlobalRedactedBar(painter, QRectF(box.left(), box.top(), box.width(), metrics.height()),
                                   std::max(24, metrics.horizontalAdvance(line.text)), bars);
        } else {
            painter.setFont(line.font);
            painter.setPen(line.color);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line.text);
        }
        // box.bottom() + 1 is the box's top plus its height, so each line starts one gap below the
        // previous box.
        top = box.bottom() + 1 + kGlobalFigureLineSpacing;
    }
}

EnterpriseGlobalLegalFigureGrid::EnterpriseGlobalLegalFigureGrid(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(kGlobalFigureSpacing);
    m_grid->setVerticalSpacing(kGlobalFigureSpacing);
    for (EnterpriseGlobalLegalFigureCard *&card : m_cards)
        card = new EnterpriseGlobalLegalFigureCard(this);
    // Places the cards for a single column before any width is known; resizeEvent then picks the
    // column count from the real width.
    arrange(1);
}

void EnterpriseGlobalLegalFigureGrid::setFigures(const std::array<EnterpriseGlobalLegalFigure, 4> &figures,
                                                 bool redacted)
{
    for (std::size_t index = 0; index < m_cards.size(); ++index)
        m_cards[index]->setFigure(figures[index], redacted);
}

int EnterpriseGlobalLegalFigureGrid::columnsFor(int width)
{
    // Counts how many minimum-width cards fit with gaps between them, capped to 1..4. For width
    // 500, (500+12)/(155+12) = 3 columns; width 0 gives 1; width 1000 gives 6, capped to 4.
    return std::clamp((width + kGlobalFigureSpacing) / (kGlobalFigureMinimumWidth + kGlobalFigureSpacing), 1,
                      4);
}

void EnterpriseGlobalLegalFigureGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(columnsFor(width()));
}

void EnterpriseGlobalLegalFigureGrid::arrange(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (EnterpriseGlobalLegalFigureCard *card : m_cards)
        m_grid->removeWidget(card);
    // columnCount() can stay above the new column count after shrinking, so every old column's
    // stretch is cleared. Otherwise empty columns would keep taking width.
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
    for (std::size_t index = 0; index < m_cards.size(); ++index) {
        const int position = static_cast<int>(index);
        // Row-major placement: with 3 columns cards 0 to 2 fill row 0 and card 3 starts row 1;
        // with 2 columns the cards form a 2x2 block.
        m_grid->addWidget(m_cards[index], position / columns, position % columns);
    }
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnStretch(column, 1);
}

// The jurisdiction tiles

EnterpriseJurisdictionTileGrid::EnterpriseJurisdictionTileGrid(QWidget *parent)
    : QWidget(parent)
{
    // Fixed vertical policy because fitHeight sets the exact height from the pack count and width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
}

void EnterpriseJurisdictionTileGrid::setPacks(std::vector<EnterpriseGlobalJurisdiction> packs)
{
    m_packs = std::move(packs);
    fitHeight();
    update();
}

int EnterpriseJurisdictionTileGrid::columnsFor(int width)
{
    // No upper cap, unlike the figure grid: width 760 gives (760+10)/(240+10) = 3 columns, and any
    // width below 240 gives 1.
    return std::max(1, (width + kGlobalTileSpacing) / (kGlobalTileMinimumWidth + kGlobalTileSpacing));
}

int EnterpriseJurisdictionTileGrid::tileHeight() const
{
    return 2 * kGlobalTilePadding + QFontMetrics(enterpriseFont(EnterpriseTextStyle::Headline)).height() +
           kGlobalTileLineSpacing + QFontMetrics(enterpriseFont(EnterpriseTextStyle::Caption)).height() +
           kGlobalTileLineSpacing + QFontMetrics(globalCaption2Font()).height();
}

QRect EnterpriseJurisdictionTileGrid::tileRect(std::size_t index) const
{
    const int columns = columnsFor(width());
    // Worked example at width 760: 3 columns, tile width (760-20)/3 = 246, slack (760-738-20)/2 =
    // 1, so columns start at x = 1, 257 and 513.
    const int tileWidth = std::max(1, (width() - (columns - 1) * kGlobalTileSpacing) / columns);
    const int row = static_cast<int>(index / static_cast<std::size_t>(columns));
    const int column = static_cast<int>(index % static_cast<std::size_t>(columns));
    // The columns share what is left over equally, so the row stays centred.
    const int slack = (width() - columns * tileWidth - (columns - 1) * kGlobalTileSpacing) / 2;
    return {slack + column * (tileWidth + kGlobalTileSpacing), row * (tileHeight() + kGlobalTileSpacing),
            tileWidth, tileHeight()};
}

void EnterpriseJurisdictionTileGrid::fitHeight()
{
    const int columns = columnsFor(width());
    // Ceiling division: 7 packs in 3 columns need 3 rows. No packs gives height 0 with no spacing.
    const int rows = static_cast<int>((m_packs.size() + static_cast<std::size_t>(columns) - 1) /
                                      static_cast<std::size_t>(columns));
    setFixedHeight(rows == 0 ? 0 : rows * tileHeight() + (rows - 1) * kGlobalTileSpacing);
}

void EnterpriseJurisdictionTileGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column count and so the row count depend on the width, so the height is fitted again on
    // every resize.
    fitHeight();
}

void EnterpriseJurisdictionTileGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // m_lastPainted counts only the tiles of the current paint and is reset even when there is
    // nothing to draw.
    m_lastPainted = 0;
    if (m_packs.empty())
        return;
    // Only the rows the exposed area meets are drawn.
    const int columns = columnsFor(width());
    const int pitch = tileHeight() + kGlobalTileSpacing;
    // Rows come from dividing the exposed y range by the row pitch. With a pitch of 80, an exposed
    // area from y 170 to 250 covers rows 2 and 3. With 3 columns that is pack indices 6 to 11,
    // clipped to the pack count. The clamp to 0 keeps a negative top from wrapping the unsigned
    // row.
    const auto firstRow = static_cast<std::size_t>(std::max(0, event->rect().top() / pitch));
    const auto lastRow = static_cast<std::size_t>(std::max(0, event->rect().bottom() / pitch));
    const std::size_t end = std::min(m_packs.size(), (lastRow + 1) * static_cast<std::size_t>(columns));
    for (std::size_t index = firstRow * static_cast<std::size_t>(columns); index < end; ++index) {
        paintTile(painter, tileRect(index), m_packs[index]);
        ++m_lastPainted;
    }
}

void EnterpriseJurisdictionTileGrid::paintTile(QPainter &painter, const QRect &tile,
                                               const EnterpriseGlobalJurisdiction &pack) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(globalPrimaryTint(palette()));
    painter.drawRoundedRect(QRectF(tile), kGlobalTileCornerRadius, kGlobalTileCornerRadius);

    const EnterpriseJurisdictionTileText text = jurisdictionTileText(pack);
    const QRect content =
        tile.adjusted(kGlobalTilePadding, kGlobalTilePadding, -kGlobalTilePadding, -kGlobalTilePadding);
    const QColor secondary = enterpriseSecondaryText(palette());

    const QFont coverageFont = enterpriseFont(EnterpriseTextStyle::Caption, QFont::Bold);
    const QFont headline = enterpriseFont(EnterpriseTextStyle::Headline);
    const QString coverage = globalLegalPartText(text.coverage);
    const int coverageWidth = QFontMetrics(coverageFont).horizontalAdvance(coverage);
    const int firstHeight = QFontMetrics(headline).height();
    QRect line(content.left(), content.top(), content.width(), firstHeight);
    painter.setFont(coverageFont);
    painter.setPen(EnterprisePalette::seafoam());
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, coverage);
    painter.setFont(headline);
    painter.setPen(palette().color(QPalette::WindowText));
    // The coverage text is drawn right-aligned first, and the name gets the width left of it minus
    // one gap, elided so it never runs under the coverage.
    const int nameWidth = std::max(0, line.width() - coverageWidth - kGlobalTileLineSpacing);
    painter.drawText(
        QRect(line.left(), line.top(), nameWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(headline).elidedText(globalLegalPartText(text.name), Qt::ElideRight, nameWidth));

    painter.setPen(secondary);
    for (const auto &[font, value] :
         {std::pair{enterpriseFont(EnterpriseTextStyle::Caption), &text.codeAndPractice},
          std::pair{globalCaption2Font(), &text.sources}}) {
        const QFontMetrics metrics(font);
        // Each following line starts one gap below the previous line's bottom, the first line
        // being as tall as the headline font.
        line = QRect(content.left(), line.bottom() + 1 + kGlobalTileLineSpacing, content.width(),
                     metrics.height());
        painter.setFont(font);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(globalLegalPartText(*value), Qt::ElideRight, line.width()));
    }
}

// A project row

EnterpriseGlobalProjectRow::EnterpriseGlobalProjectRow(const EnterpriseOutboundProject &project,
                                                       const EnterpriseLegalIDEOpening &openLegalIDE,
                                                       std::function<void()> open, QWidget *parent)
    : QWidget(parent)
    , m_open(new GlobalProjectOpenButton(this))
    , m_title(plainLabel(globalLegalPartText(project.title), enterpriseFont(EnterpriseTextStyle::Headline),
                         m_open))
    , m_subtitle(plainLabel(globalLegalPartText(projectRowSubtitle(project)),
                            enterpriseFont(EnterpriseTextStyle::Caption), m_open))
    , m_entry(new EnterpriseLegalIDECapabilityEntry(openLegalIDE, QStringLiteral("global_legal"),
                                                    globalLegalPartText(project.id), this))
{
    // The button, not the row, carries the title as its accessible name, since it is the focusable
    // part.
    m_open->setAccessibleName(m_title->text());
    m_open->setAccessibleDescription(QStringLiteral("打开项目范围与义务详情"));
    setTextColor(m_subtitle, enterpriseSecondaryText(palette()));
    auto *globe =
        new EnterpriseSymbolView("globe.asia.australia.fill", 20, EnterprisePalette::accent(), m_open);
    auto *chevron = new EnterpriseSymbolView("chevron.right", 12, EnterprisePalette::tertiaryText(), m_open);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    auto *label = new QHBoxLayout(m_open);
    label->setContentsMargins(12, 12, 12, 12);
    label->setSpacing(14);
    label->addWidget(globe, 0, Qt::AlignVCenter);
    label->addLayout(titles, 1);
    label->addWidget(chevron, 0, Qt::AlignVCenter);
    // These children let mouse events through, so a click anywhere on the title area reaches the
    // button and opens the project.
    for (QWidget *child : {static_cast<QWidget *>(globe), static_cast<QWidget *>(chevron),
                           static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_subtitle)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(10);
    row->addWidget(m_open, 1);
    // The legal IDE entry sits beside the button rather than inside it, so clicking the entry does
    // not open the project.
    row->addWidget(m_entry, 0, Qt::AlignVCenter);
    // The open callback is moved into the connection and runs on every click of the button.
    connect(m_open, &QAbstractButton::clicked, this, [open = std::move(open)] { open(); });
}

void EnterpriseGlobalProjectRow::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Fills the whole row, including behind the open button, which paints nothing of its own.
    painter.setBrush(globalPrimaryTint(palette()));
    painter.drawRoundedRect(QRectF(rect()), kGlobalTileCornerRadius, kGlobalTileCornerRadius);
}

} // namespace calderwick
