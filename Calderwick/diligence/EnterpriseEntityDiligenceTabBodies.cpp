/*
 * Builds the widget shown under each tab of an entity's diligence view from one detail record.
 * makeDiligenceTabBody chooses by tab: a grid of figure cards that re-flows its columns on resize,
 * a column of cards for authorizations, sources, relationships or corrections, or the event
 * timeline. Authorization and correction cards carry actions that call the DiligencePresentSheet
 * callback with the sheet to open, and each action holds its own copy of the record. The timeline
 * takes its full height at once but creates row widgets only near the scroll area's viewport, on
 * show, resize and scroll.
 */
#include "EnterpriseEntityDiligenceTabBodies.h"

#include "Calderwick/diligence/EnterpriseEntityCard.h"
#include "Calderwick/diligence/EnterpriseEntityPill.h"
#include "Calderwick/diligence/EnterpriseEntitySoftButtonStyle.h"
#include "Calderwick/kit/EnterpriseColumnFlow.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/Utf8Text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

namespace {

using brannoway::EnterpriseEntityDiligenceAuthorization;
using brannoway::EnterpriseEntityDiligenceCorrection;
using brannoway::EnterpriseEntityDiligenceEvent;
using brannoway::EnterpriseEntityDiligenceRelationship;
using brannoway::EnterpriseEntityDiligenceSnapshot;

constexpr int kGridSpacing = 14;
// Together with kGridSpacing, this is the narrowest a figure column may be; columnsFor divides by
// their sum.
constexpr int kFigureMinimumWidth = 180;
constexpr int kFigureValueSize = 30;
constexpr int kFigureValueTopPadding = 8;
constexpr int kFigureSymbolSize = 15;
constexpr int kLineTopPadding = 4;
constexpr int kTabEmptyMinimumHeight = 180;
constexpr int kDotSize = 10;
constexpr int kBarWidth = 2;
// Together with kDotSize, this fixes each timeline row at 68 pixels.
constexpr int kBarHeight = 58;
constexpr int kTimelineSpacing = 14;
constexpr int kEventLineSpacing = 4;
/// Rows built beyond the view's edges, so that a short scroll finds them ready.
constexpr int kTimelineRowsAhead = 4;

QLabel *styledLabel(const QString &value, EnterpriseTextStyle style, QWidget *parent,
                    std::optional<QFont::Weight> weight = std::nullopt)
{
    QLabel *label = plainLabel(value, enterpriseFont(style, weight), parent);
    // Wrapping lets long record text grow the card downward instead of widening it.
    label->setWordWrap(true);
    return label;
}

QLabel *secondary(QLabel *label)
{
    // The colour comes from the label's own palette; the same label is returned so calls can nest.
    setTextColor(label, enterpriseSecondaryText(label->palette()));
    return label;
}

QLabel *tabCodeCaption(const QString &value, QWidget *parent)
{
    QLabel *label = plainLabel(value, enterpriseMonospacedFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    return secondary(label);
}

/// A label led by a symbol, both in one colour.
QWidget *symbolLabel(const std::string &symbol, const QString &value, const QFont &font, const QColor &color,
                     QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *icon = new EnterpriseSymbolView(symbol, kFigureSymbolSize, color, line);
    QLabel *label = plainLabel(value, font, line);
    setTextColor(label, color);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon);
    // Only the text stretches, so the symbol keeps its fixed size at the left.
    layout->addWidget(label, 1);
    return line;
}

QWidget *withTopPadding(QWidget *widget, int padding)
{
    // Replaces all four margins, not only the top one.
    widget->setContentsMargins(0, padding, 0, 0);
    return widget;
}

/// A title with its pill beside it, then room.
QHBoxLayout *titleWithPill(const QString &title, const QString &pill, QWidget *parent, bool pillAtEnd)
{
    // The row is returned without a parent widget; the caller adds it to a layout or sets it on a
    // widget.
    auto *row = new QHBoxLayout;
    row->addWidget(plainLabel(title, enterpriseFont(EnterpriseTextStyle::Headline), parent));
    // A stretch before the pill pushes it to the right edge; a stretch after keeps the pill beside
    // the title.
    if (pillAtEnd)
        row->addStretch(1);
    row->addWidget(new EnterpriseEntityPill(pill, EnterprisePalette::accent(), parent));
    if (!pillAtEnd)
        row->addStretch(1);
    return row;
}

// Record cards

/// The three lines of a record that the user can act on: its code with the status pill, what
/// it says, and its version and date.
struct ActionCardLines
{
    QString title;
    QString status;
    // Handed over ready-made because authorization cards dim it and correction cards do not.
    QLabel *statement = nullptr;
    QString detail;
};

/// A card of those lines with the record's action, if it offers one, at the top right.
EnterpriseEntityCard *actionCard(EnterpriseEntityCard *card, QWidget *content, const ActionCardLines &lines,
                                 QWidget *action)
{
    auto *stack = new QVBoxLayout;
    stack->setSpacing(kSpace7);
    stack->addLayout(titleWithPill(lines.title, lines.status, content, false));
    stack->addWidget(lines.statement);
    stack->addWidget(tabCodeCaption(lines.detail, content));
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(stack, 1);
    // With no action nothing is added and the lines take the full width; an action is aligned to
    // the top so it stays level with the title row.
    if (action)
        layout->addWidget(action, 0, Qt::AlignTop);
    card->addContent(content);
    return card;
}

EnterpriseEntityCard *authorizationCard(const EnterpriseEntityDiligenceAuthorization &item,
                                        const DiligencePresentSheet &present, QWidget *parent)
{
    auto *card = new EnterpriseEntityCard(true, parent);
    auto *content = new QWidget(card);
    QPushButton *revoke = nullptr;
    // Only records that authorizationOffersRevoke approves get the button; otherwise actionCard
    // receives null and adds no action.
    if (authorizationOffersRevoke(item)) {
        revoke = new QPushButton(QStringLiteral("撤销"), content);
        revoke->setObjectName(QStringLiteral("revokeAuthorization"));
        EnterpriseEntitySoftButtonStyle::apply(revoke);
        // present and item are copied into the handler, so it still works after this function
        // returns; tying the connection to content drops it when the card goes.
        QObject::connect(revoke, &QPushButton::clicked, content, [present, item] {
            // The sheet carries the record, whose version makeDiligenceCommand later reads for the
            // revocation.
            present({EnterpriseEntityDiligenceSheet::RevokeAuthorization{item}});
        });
    }
    return actionCard(
        card, content,
        {utf8Text(item.lawfulPurpose), utf8Text(item.status),
         secondary(styledLabel(utf8Text(item.purposeDescription), EnterpriseTextStyle::Subheadline, content)),
         authorizationDetailLine(item)},
        revoke);
}

/// A card headed by a name with its pill at the far end.
EnterpriseEntityCard *namedCard(const QString &name, const QString &pill, QWidget *parent)
{
    auto *card = new EnterpriseEntityCard(true, parent);
    auto *header = new QWidget(card);
    auto *headerLayout = titleWithPill(name, pill, header, true);
    // Clears the layout's own margins so the header sits flush in the card.
    headerLayout->setContentsMargins(0, 0, 0, 0);
    header->setLayout(headerLayout);
    card->addContent(header);
    return card;
}

EnterpriseEntityCard *snapshotCard(const EnterpriseEntityDiligenceSnapshot &item, QWidget *parent)
{
    EnterpriseEntityCard *card = namedCard(utf8Text(item.sourcePublisher), snapshotPillText(item), parent);
    card->addContent(secondary(styledLabel(snapshotKindLine(item), EnterpriseTextStyle::Subheadline, card)));
    card->addContent(withTopPadding(
        styledLabel(utf8Text(item.provenanceNote), EnterpriseTextStyle::Callout, card), kLineTopPadding));
    card->addContent(withTopPadding(tabCodeCaption(snapshotDatesLine(item), card), kLineTopPadding));
    return card;
}

EnterpriseEntityCard *relationshipCard(const EnterpriseEntityDiligenceRelationship &item, QWidget *parent)
{
    EnterpriseEntityCard *card =
        namedCard(utf8Text(item.relatedPartyDisplayName), utf8Text(item.relationshipType), parent);
    // The holding line is derived from the relationship's basis points alone.
    card->addContent(secondary(styledLabel(relationshipHoldingLine(item.ownershipBasisPoints),
                                           EnterpriseTextStyle::Subheadline, card)));
    card->addContent(withTopPadding(
        symbolLabel("person.crop.circle.badge.checkmark", QStringLiteral("人工记录，系统未推断"),
                    enterpriseFont(EnterpriseTextStyle::Caption), EnterprisePalette::seafoam(), card),
        kLineTopPadding));
    return card;
}

EnterpriseEntityCard *correctionCard(const EnterpriseEntityDiligenceCorrection &item,
                                     const DiligencePresentSheet &present, QWidget *parent)
{
    auto *card = new EnterpriseEntityCard(true, parent);
    auto *content = new QWidget(card);
    QPushButton *review = nullptr;
    if (correctionOffersReview(item)) {
        review = enterpriseBorderlessButton(QStringLiteral("复核"), content);
        review->setObjectName(QStringLiteral("reviewCorrection"));
        // Parented to the button, so the menu goes with it.
        auto *menu = new QMenu(review);
        // Builds one handler per decision; the literals "accept" and "reject" have static storage,
        // so the captured pointer stays valid whenever the action fires.
        const auto decide = [present, item](const char *decision) {
            return [present, item, decision] {
                // makeDiligenceCommand reads the decision and the correction's version from this
                // sheet.
                present({EnterpriseEntityDiligenceSheet::ResolveCorrection{item, decision}});
            };
        };
        menu->addAction(QStringLiteral("接受"), content, decide("accept"));
        menu->addAction(QStringLiteral("驳回"), content, decide("reject"));
        review->setMenu(menu);
    }
    return actionCard(card, content,
                      {utf8Text(item.reasonCategory), utf8Text(item.status),
                       styledLabel(utf8Text(item.statement), EnterpriseTextStyle::Subheadline, content),
                       correctionDetailLine(item)},
                      review);
}

/// The cards of a list, or its empty state when it has none.
template <typename Record, typename MakeCard>
QWidget *cardList(EnterpriseEntityDiligenceTab tab, const std::vector<Record> &records, MakeCard makeCard,
                  QWidget *parent)
{
    auto *list = new QWidget(parent);
    auto *layout = flushColumn(list, kSpace12);
    // Each card is made with the list as its parent, in record order.
    for (const Record &record : records)
        layout->addWidget(makeCard(record, list));
    if (records.empty()) {
        // The optional is read without a check, so every tab that can reach here with no records
        // must have an empty state.
        const DiligenceEmptyList empty = *diligenceEmptyList(tab);
        auto *view = new EnterpriseContentUnavailableView(empty.symbol, empty.title, QString(), list);
        // Only the symbol and title show; the empty description is hidden rather than left as a
        // blank gap.
        view->descriptionLabel()->hide();
        view->setMinimumHeight(kTabEmptyMinimumHeight);
        layout->addWidget(view);
    }
    // Room the list has to spare stays below the cards, which keep the height of their content.
    if (!records.empty())
        layout->addStretch(1);
    return list;
}

EnterpriseEntityCard *figureCard(const DiligenceFigure &figure, QWidget *parent)
{
    auto *card = new EnterpriseEntityCard(false, parent);
    const QColor secondaryColor = enterpriseSecondaryText(card->palette());
    card->addContent(symbolLabel(figure.symbol, figure.title,
                                 enterpriseFont(EnterpriseTextStyle::Subheadline), secondaryColor, card));
    QLabel *value =
        plainLabel(QString::number(figure.value), enterpriseSystemFont(kFigureValueSize, QFont::Bold), card);
    value->setObjectName(QStringLiteral("figureValue"));
    card->addContent(withTopPadding(value, kFigureValueTopPadding));
    // A title "X" with value 3 is read out as "X 3".
    card->setAccessibleName(figure.title + QLatin1Char(' ') + QString::number(figure.value));
    card->setFocusPolicy(Qt::NoFocus);
    return card;
}

/// The dot and the bar before an event.
class TimelineMarker final : public QWidget
{
public:
    explicit TimelineMarker(QWidget *parent)
        : QWidget(parent)
    {
        // The widget is 10 wide and 68 tall, with the dot on top of the bar, which matches one
        // row's height.
        setFixedSize(kDotSize, kDotSize + kBarHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(EnterprisePalette::ocean());
        painter.drawEllipse(QRectF(0, 0, kDotSize, kDotSize));
        painter.setBrush(EnterprisePalette::separator());
        // The bar is centred under the dot at x = (10 − 2) / 2 = 4, running from y = 10 down 58
        // pixels.
        painter.drawRect(QRectF((kDotSize - kBarWidth) / 2.0, kDotSize, kBarWidth, kBarHeight));
    }
};

QWidget *eventRow(const EnterpriseEntityDiligenceEvent &event, QWidget *parent)
{
    auto *row = new QWidget(parent);
    QLabel *title = plainLabel(eventTitleLine(event), enterpriseFont(EnterpriseTextStyle::Headline), row);
    QLabel *resource = tabCodeCaption(eventResourceLine(event), row);
    QLabel *digest = tabCodeCaption(eventDigestLine(event), row);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(kEventLineSpacing);
    lines->addWidget(title);
    lines->addWidget(resource);
    lines->addWidget(digest);
    // Extra height goes below the three lines so they stay at the top of the row.
    lines->addStretch(1);

    auto *layout = flushRow(row, kTimelineSpacing);
    layout->addWidget(new TimelineMarker(row), 0, Qt::AlignTop);
    layout->addLayout(lines, 1);
    // The row is read out as one sentence made of its three lines.
    row->setAccessibleName(title->text() + QLatin1Char(' ') + resource->text() + QLatin1Char(' ') +
                           digest->text());
    return row;
}

} // namespace

QWidget *makeDiligenceTabBody(EnterpriseEntityDiligenceTab tab,
                              const brannoway::EnterpriseEntityDiligenceSubject &subject,
                              const brannoway::diligence::EnterpriseEntityDiligenceDetail &detail,
                              const DiligencePresentSheet &present, QScrollArea *scroll, QWidget *parent)
{
    switch (tab) {
    case EnterpriseEntityDiligenceTab::Overview:
        return new EnterpriseEntityFigureGrid(diligenceOverviewFigures(subject, detail.authorizations),
                                              parent);
    case EnterpriseEntityDiligenceTab::Authorizations:
        return cardList(
            tab, detail.authorizations,
            [&present](const auto &item, QWidget *list) { return authorizationCard(item, present, list); },
            parent);
    case EnterpriseEntityDiligenceTab::Sources:
        return cardList(tab, detail.snapshots, snapshotCard, parent);
    case EnterpriseEntityDiligenceTab::Relationships:
        return cardList(tab, detail.relationships, relationshipCard, parent);
    case EnterpriseEntityDiligenceTab::Corrections:
        return cardList(
            tab, detail.corrections,
            [&present](const auto &item, QWidget *list) { return correctionCard(item, present, list); },
            parent);
    case EnterpriseEntityDiligenceTab::Events:
        // With no events the tab goes through cardList only for its empty state; eventRow is never
        // called on an empty list.
        if (detail.events.empty())
            return cardList(tab, detail.events, eventRow, parent);
        // The timeline watches the scroll area's bar; with a null scroll it builds rows for its
        // whole rect.
        return new EnterpriseEntityEventTimeline(detail.events, scroll, parent);
    }
    // Reached only for a tab value outside the listed cases, and gives an empty widget.
    return new QWidget(parent);
}

// The figure grid

EnterpriseEntityFigureGrid::EnterpriseEntityFigureGrid(const std::array<DiligenceFigure, 4> &figures,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(kGridSpacing);
    m_grid->setVerticalSpacing(kGridSpacing);
    for (const DiligenceFigure &figure : figures)
        m_cards.push_back(figureCard(figure, this));
    // The grid keeps one column until the first resize supplies a width.
    arrange(1);
}

int EnterpriseEntityFigureGrid::columnsFor(int width)
{
    // Columns are at least 180 wide with 14 between: width 400 gives 414 / 194 = 2, width 762
    // gives 4, and anything under 180 still gives 1.
    return std::max(1, (width + kGridSpacing) / (kFigureMinimumWidth + kGridSpacing));
}

void EnterpriseEntityFigureGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(columnsFor(event->size().width()));
}

void EnterpriseEntityFigureGrid::arrange(int columns)
{
    // Re-flowing only when the count changes makes resizes within one band free.
    if (columns == m_columns)
        return;
    m_columns = columns;
    flowIntoColumns(m_grid, {m_cards.begin(), m_cards.end()}, columns);
}

// The event timeline

EnterpriseEntityEventTimeline::EnterpriseEntityEventTimeline(
    std::vector<EnterpriseEntityDiligenceEvent> events, QScrollArea *scroll, QWidget *parent)
    : QWidget(parent)
    , m_events(std::move(events))
    , m_rows(m_events.size(), nullptr)
    , m_scroll(scroll)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Sized for every event up front, so the scroll area knows the full length before any row
    // exists: 50 events give 3400 pixels.
    setFixedHeight(static_cast<int>(m_events.size()) * rowHeight());
    // Each scroll builds whatever rows have come near the viewport.
    if (m_scroll)
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { buildVisibleRows(); });
}

int EnterpriseEntityEventTimeline::rowHeight()
{
    return kDotSize + kBarHeight;
}

std::size_t EnterpriseEntityEventTimeline::builtRowCount() const
{
    // Unbuilt rows are null, so this counts the rows made so far.
    return static_cast<std::size_t>(
        std::count_if(m_rows.begin(), m_rows.end(), [](QWidget *row) { return row; }));
}

QSize EnterpriseEntityEventTimeline::sizeHint() const
{
    // The height stays the full event count times the row height, whatever has been built.
    return {QWidget::sizeHint().width(), static_cast<int>(m_events.size()) * rowHeight()};
}

void EnterpriseEntityEventTimeline::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rows are placed by hand with no layout, so a new width must be applied to each built row.
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        if (m_rows[index])
            m_rows[index]->setGeometry(0, static_cast<int>(index) * rowHeight(), width(), rowHeight());
    }
    // A taller or wider view can expose rows not yet built.
    buildVisibleRows();
}

void EnterpriseEntityEventTimeline::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first build happens here, before any scroll.
    buildVisibleRows();
}

void EnterpriseEntityEventTimeline::buildVisibleRows()
{
    if (m_events.empty())
        return;
    QRect visible = rect();
    if (m_scroll) {
        const QWidget *viewport = m_scroll->viewport();
        // The viewport's origin, mapped into this widget's coordinates and clipped to the widget,
        // marks the part that is on screen.
        visible = QRect(mapFrom(viewport, QPoint(0, 0)), viewport->size()).intersected(rect());
    }
    const int last = static_cast<int>(m_events.size()) - 1;
    // With the viewport showing y 700 to 1199: 700 / 68 = 10, less 4 gives first row 6; 1199 / 68
    // = 17, plus 4 gives last row 21; both are clamped into 0..last.
    const int first = std::clamp(visible.top() / rowHeight() - kTimelineRowsAhead, 0, last);
    const int end = std::clamp(visible.bottom() / rowHeight() + kTimelineRowsAhead, 0, last);
    for (int index = first; index <= end; ++index) {
        QWidget *&row = m_rows[static_cast<std::size_t>(index)];
        // Built rows are kept and never deleted, so scrolling back does not rebuild them.
        if (row)
            continue;
        row = eventRow(m_events[static_cast<std::size_t>(index)], this);
        row->setGeometry(0, index * rowHeight(), width(), rowHeight());
        // A child created after its parent is shown stays hidden until it is shown explicitly.
        row->show();
    }
}

} // namespace calderwick
