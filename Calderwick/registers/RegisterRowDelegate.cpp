/*
 * Draws one register row as a title with a right-aligned status, a caption line of facts, a
 * version line carrying the history and reassess buttons, an optional red alarm line and an
 * optional extra-button line at the bottom. The constructor measures the fonts and button widths
 * once, and paint, sizeHint and editorEvent only read those cached numbers. buttonRect is the
 * single source of button geometry, so drawing and hit-testing always agree. Per-row data comes
 * from RegisterRowListModel roles, and KindRole selects the per-kind reassess caption and extra
 * button.
 */
#include "RegisterRowDelegate.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterRowListModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

namespace calderwick {

namespace {

// Horizontal inset of row content from both row edges; the right edge of the buttons is measured
// from it too.
constexpr int kSidePadding = 8;
constexpr int kButtonSpacing = 8;
// Added on each side of a button caption, so a caption 40 px wide gives a 60 px button.
constexpr int kButtonPadding = 10;
constexpr int kAlarmSymbolSize = 12;

// Caption of the history button, measured once into m_historyWidth.
const QString kHistoryTitle = QStringLiteral("历史");

int buttonWidth(const QFontMetrics &metrics, const QString &title)
{
    return metrics.horizontalAdvance(title) + 2 * kButtonPadding;
}

} // namespace

// Each font is a function-local static, built on first call and shared by every later call, so the
// returned reference stays valid for the program's lifetime.
const QFont &registerRowFont(RegisterRowFont font)
{
    static const QFont title = enterpriseFont(EnterpriseTextStyle::Headline);
    static const QFont status = enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold);
    static const QFont caption = enterpriseFont(EnterpriseTextStyle::Caption);
    static const QFont smallCaption = [] {
        QFont smaller = enterpriseFont(EnterpriseTextStyle::Caption);
        // Clamped so the pixel size never drops below 1.
        smaller.setPixelSize(std::max(1, smaller.pixelSize() - 1));
        return smaller;
    }();
    switch (font) {
    case RegisterRowFont::Title:
        return title;
    case RegisterRowFont::Status:
        return status;
    case RegisterRowFont::SmallCaption:
        return smallCaption;
    case RegisterRowFont::Caption:
        // Caption falls through to the shared return below, which also serves any value not
        // listed.
        break;
    }
    return caption;
}

QColor registerToneColor(RegisterTone tone, const QPalette &palette)
{
    switch (tone) {
    // Primary breaks out of the switch and falls back to the palette's text colour.
    case RegisterTone::Primary:
        break;
    case RegisterTone::Secondary:
        return enterpriseSecondaryText(palette);
    case RegisterTone::Orange:
        return enterpriseSystemOrange();
    case RegisterTone::Red:
        return enterpriseSystemRed();
    case RegisterTone::Accent:
        return EnterprisePalette::accent();
    case RegisterTone::Seafoam:
        return EnterprisePalette::seafoam();
    }
    return palette.color(QPalette::Text);
}

void paintRegisterRowButton(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                            const QString &title, const QFontMetrics &metrics, bool enabled)
{
    QStyleOptionButton button;
    button.rect = rect;
    button.text = title;
    // Every button is drawn raised; a disabled one only loses State_Enabled.
    button.state = enabled ? QStyle::State_Enabled | QStyle::State_Raised : QStyle::State_Raised;
    button.palette = option.palette;
    if (!enabled)
        button.palette.setCurrentColorGroup(QPalette::Disabled);
    button.fontMetrics = metrics;
    const QWidget *widget = option.widget;
    // Uses the view's own style when the option names a widget, otherwise the application style.
    QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    painter->setFont(registerRowFont(RegisterRowFont::Caption));
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

// Button height is the caption line height plus 8, and the version line sits below the title and
// caption lines with kSpace6 above, between and below them.
RegisterRowDelegate::RegisterRowDelegate(const RegisterDescription &description, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_reassessLabel(QString::fromStdString(description.rows.reassessLabel))
    , m_alarmText(QString::fromStdString(description.alarmText))
    , m_alarmSymbol(description.rows.alarmSymbol)
    , m_historyOffered(description.rows.historyOffered)
    , m_versionLineShown(description.rows.versionLine)
    , m_titleMetrics(registerRowFont(RegisterRowFont::Title))
    , m_statusMetrics(registerRowFont(RegisterRowFont::Status))
    , m_captionMetrics(registerRowFont(RegisterRowFont::Caption))
    , m_buttonHeight(m_captionMetrics.height() + 8)
    , m_historyWidth(buttonWidth(m_captionMetrics, kHistoryTitle))
    , m_reassessWidth(buttonWidth(m_captionMetrics, m_reassessLabel))
    , m_versionLineOffset(kSpace6 + m_titleMetrics.height() + kSpace6 + m_captionMetrics.height() + kSpace6)
{
    // The reassess width starts at the default caption's width and widens to the widest per-kind
    // caption, so every row draws the reassess button equally wide and the history button keeps
    // the same x in all rows.
    for (std::size_t kind = 0; kind < description.kinds.size(); ++kind) {
        m_reassessLabels.push_back(QString::fromStdString(description.reassessLabel(kind)));
        m_reassessWidth = std::max(m_reassessWidth, buttonWidth(m_captionMetrics, m_reassessLabels.back()));
        m_extraButtons.push_back(QString::fromStdString(description.kinds[kind].rowExtraButton));
        // Only non-empty extra captions widen m_extraWidth; if no kind has one it stays 0 and
        // buttonRect returns an empty rect for Extra.
        if (!m_extraButtons.back().isEmpty())
            m_extraWidth = std::max(m_extraWidth, buttonWidth(m_captionMetrics, m_extraButtons.back()));
    }
}

const QString &RegisterRowDelegate::rowExtraButton(const QModelIndex &index) const
{
    // An out-of-range or missing kind returns this static empty string, so the returned reference
    // never dangles and callers read it as "no extra button".
    static const QString none;
    const auto kind = index.data(RegisterRowListModel::KindRole).toULongLong();
    return kind < m_extraButtons.size() ? m_extraButtons[kind] : none;
}

const QString &RegisterRowDelegate::reassessLabel(const QModelIndex &index) const
{
    const auto kind = index.data(RegisterRowListModel::KindRole).toULongLong();
    // Kinds beyond the description's list fall back to the register-wide reassess caption.
    return kind < m_reassessLabels.size() ? m_reassessLabels[kind] : m_reassessLabel;
}

QRect RegisterRowDelegate::buttonRect(const QRect &rowRect, Button button) const
{
    const int top = versionLineTop(rowRect);
    const int right = rowRect.right() - kSidePadding;
    if (button == Button::Extra) {
        // The last line of the row, under the alarm line when there is one.
        if (m_extraWidth == 0)
            return {};
        // Anchored to the row bottom rather than the version line. With alarm and extra, the row
        // height leaves the alarm line, a kSpace6 gap, then this button and kSpace6 below it, so
        // the button lands right under the alarm text.
        return {right - m_extraWidth + 1, rowRect.bottom() + 1 - kSpace6 - m_buttonHeight, m_extraWidth,
                m_buttonHeight};
    }
    if (button == Button::Reassess) {
        if (!m_reassessOffered)
            return {};
        // QRect::right() is inclusive, hence +1: with right 100 and width 60 the button spans x 41
        // to 100.
        return {right - m_reassessWidth + 1, top, m_reassessWidth, m_buttonHeight};
    }
    if (!m_historyOffered)
        return {};
    // History sits left of the reassess button with kButtonSpacing between them, or takes the
    // rightmost place when reassess is not offered.
    const int historyRight = m_reassessOffered ? right - m_reassessWidth - kButtonSpacing : right;
    return {historyRight - m_historyWidth + 1, top, m_historyWidth, m_buttonHeight};
}

void RegisterRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Text is cleared and selection and focus states are removed so the style paints only the
    // plain item background, and the delegate draws all text itself.
    background.text.clear();
    background.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    const QWidget *widget = option.widget;
    QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QRect area = option.rect.adjusted(kSidePadding, kSpace6, -kSidePadding, -kSpace6);
    const QColor primary = option.palette.color(QPalette::Text);
    const QColor secondary = enterpriseSecondaryText(option.palette);
    // Painter state is saved here and restored at the end, so font and pen changes do not leak to
    // the view.
    painter->save();

    const QString status = index.data(RegisterRowListModel::StatusRole).toString();
    const int statusWidth = m_statusMetrics.horizontalAdvance(status);
    painter->setFont(registerRowFont(RegisterRowFont::Status));
    painter->setPen(primary);
    // The status box is exactly as wide as its text and as tall as the title line, so both are
    // vertically centred on the same line.
    painter->drawText(QRect(area.right() - statusWidth + 1, area.top(), statusWidth, m_titleMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter, status);
    // The title gets what is left after the status and a gap, clamped at 0 for very narrow rows,
    // and is elided to that width.
    const int titleWidth = std::max(0, area.width() - statusWidth - kButtonSpacing);
    painter->setFont(registerRowFont(RegisterRowFont::Title));
    painter->drawText(QRect(area.left(), area.top(), titleWidth, m_titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      m_titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, titleWidth));

    int top = area.top() + m_titleMetrics.height() + kSpace6;
    painter->setFont(registerRowFont(RegisterRowFont::Caption));
    painter->setPen(secondary);
    painter->drawText(QRect(area.left(), top, area.width(), m_captionMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      m_captionMetrics.elidedText(index.data(RegisterRowListModel::FactsRole).toString(),
                                                  Qt::ElideRight, area.width()));

    // The version line and its buttons share the top computed by versionLineTop, the same one
    // buttonRect uses.
    top = versionLineTop(option.rect);
    painter->setFont(registerRowFont(RegisterRowFont::SmallCaption));
    if (m_versionLineShown)
        painter->drawText(QRect(area.left(), top, area.width(), m_buttonHeight),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(RegisterRowListModel::VersionRole).toString());
    if (m_historyOffered)
        paintRegisterRowButton(painter, option, buttonRect(option.rect, Button::History), kHistoryTitle,
                               m_captionMetrics);
    if (m_reassessOffered)
        paintRegisterRowButton(painter, option, buttonRect(option.rect, Button::Reassess),
                               reassessLabel(index), m_captionMetrics, reassessEnabled(index));

    // The extra button is drawn only for a kind whose caption is non-empty, and the rect comes
    // from the delegate-wide widest extra width.
    if (const QString &extra = rowExtraButton(index); !extra.isEmpty())
        paintRegisterRowButton(painter, option, buttonRect(option.rect, Button::Extra), extra,
                               m_captionMetrics);

    if (index.data(RegisterRowListModel::AlarmRole).toBool()) {
        // The alarm line starts one button height plus kSpace6 below the version line top,
        // matching the space rowHeight adds for it.
        top += m_buttonHeight + kSpace6;
        const QColor red = enterpriseSystemRed();
        const int lineHeight = m_captionMetrics.height();
        if (m_alarmSymbol) {
            // The symbol is centred vertically in the caption line and rendered at the device
            // pixel ratio so it stays sharp on high-DPI screens.
            painter->drawPixmap(QRect(area.left(), top + (lineHeight - kAlarmSymbolSize) / 2,
                                      kAlarmSymbolSize, kAlarmSymbolSize),
                                EnterpriseSymbols::pixmap("exclamationmark.triangle.fill", red,
                                                          kAlarmSymbolSize,
                                                          painter->device()->devicePixelRatioF()));
        }
        painter->setFont(registerRowFont(RegisterRowFont::Caption));
        painter->setPen(red);
        // When the symbol is shown, the text starts 4 px to its right.
        const int textLeft = m_alarmSymbol ? area.left() + kAlarmSymbolSize + 4 : area.left();
        painter->drawText(QRect(textLeft, top, area.right() - textLeft, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          m_captionMetrics.elidedText(m_alarmText, Qt::ElideRight, area.right() - textLeft));
    }
    painter->restore();
}

int RegisterRowDelegate::rowHeight(bool alarm, bool extra) const
{
    // The base height runs to the version line, then one button height and a bottom kSpace6. The
    // alarm line and the extra-button line each add kSpace6 plus their own height.
    int height = m_versionLineOffset + m_buttonHeight + kSpace6;
    if (alarm)
        height += kSpace6 + m_captionMetrics.height();
    if (extra)
        height += kSpace6 + m_buttonHeight;
    return height;
}

int RegisterRowDelegate::rowHeight(const QModelIndex &index) const
{
    return rowHeight(index.data(RegisterRowListModel::AlarmRole).toBool(), !rowExtraButton(index).isEmpty());
}

QSize RegisterRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Width is at least 320 px, or the current row width if wider.
    return {std::max(option.rect.width(), 320), rowHeight(index)};
}

bool RegisterRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only a left-button release triggers a button, and the buttons are tested in the order
    // history, extra, reassess.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint point = mouse->position().toPoint();
            if (m_historyOffered && buttonRect(option.rect, Button::History).contains(point)) {
                emit historyClicked(index);
                return true;
            }
            if (!rowExtraButton(index).isEmpty() && buttonRect(option.rect, Button::Extra).contains(point)) {
                emit extraClicked(index);
                return true;
            }
            if (m_reassessOffered && buttonRect(option.rect, Button::Reassess).contains(point)) {
                // A click on a disabled reassess button is still consumed (true) so the base
                // delegate does not act on it, but no signal is emitted.
                if (reassessEnabled(index))
                    emit reassessClicked(index);
                return true;
            }
        }
    }
    // Other events, and clicks outside every button, go to the base delegate.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace calderwick
