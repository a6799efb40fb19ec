/*
 * Shows the legal IDE's capability catalogue in a list view. The model holds the already filtered
 * capabilities, gives each row a name, a detail and a badge role, and disables rows that are not
 * executable. The delegate paints the name with the badge at its trailing end and up to
 * kDetailLines wrapped detail lines under it. Both paint and sizeHint lay the detail out through
 * wrappedLines with the same font, margins and line cap, so a row's painted height matches its
 * hinted height.
 */
#include "EnterpriseLegalIDECapabilityListModel.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/legalide/EnterpriseLegalIDELogic.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace calderwick {

namespace {

// Caps the detail lines in both paint and sizeHint, so changing it keeps drawing and sizing in
// step.
constexpr int kDetailLines = 2;

QFont nameFont()
{
    return enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium);
}

QFont detailFont()
{
    return enterpriseFont(EnterpriseTextStyle::Caption);
}

QFont badgeFont()
{
    QFont font = enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold);
    // The badge is one pixel smaller than the caption font, clamped at 1 so a very small caption
    // size never yields a zero or negative pixel size.
    font.setPixelSize(std::max(1, font.pixelSize() - 1));
    return font;
}

/// Lays `text` out in `width` over at most `maxLines` lines, the last one elided.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Creates lines until maxLines is reached or the layout runs out of text, which createLine
    // signals with an invalid line.
    for (int count = 0; count < maxLines; ++count) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before textStart and textLength are read, because it decides how
        // much text this line holds.
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (!lines.isEmpty()) {
        // Counts the characters the kept lines show. If text is left over, it is appended to the
        // last line and elided at the right. For example, 100 characters shown as two lines of 40
        // give shown = 80, so the last line becomes its 40 characters plus the remaining 20, cut
        // to `width` with an ellipsis.
        const qsizetype shown =
            std::accumulate(lines.begin(), lines.end(), qsizetype{0},
                            [](qsizetype sum, const QString &line) { return sum + line.size(); });
        if (shown < text.size())
            lines.back() =
                QFontMetrics(font).elidedText(lines.back() + text.mid(shown), Qt::ElideRight, width);
    }
    return lines;
}

} // namespace

void EnterpriseLegalIDECapabilityListModel::setCapabilities(
    std::vector<brannoway::EnterpriseLegalIDECapability> capabilities)
{
    // The view calls this on every render, so skipping an equal list avoids a reset that would
    // drop the list's current index and scroll position.
    if (capabilities == m_capabilities)
        return;
    // The reset brackets the swap so attached views discard their old indexes. Callers must set
    // the current row again afterwards.
    beginResetModel();
    m_capabilities = std::move(capabilities);
    endResetModel();
}

std::optional<int>
EnterpriseLegalIDECapabilityListModel::rowOf(const brannoway::EnterpriseLegalIDECapability &capability) const
{
    // Matches by whole-record equality and returns the first equal row when duplicates exist.
    const auto found = std::find(m_capabilities.begin(), m_capabilities.end(), capability);
    if (found == m_capabilities.end())
        return std::nullopt;
    return static_cast<int>(found - m_capabilities.begin());
}

int EnterpriseLegalIDECapabilityListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root has rows, so no item has children.
    return parent.isValid() ? 0 : static_cast<int>(m_capabilities.size());
}

QVariant EnterpriseLegalIDECapabilityListModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes past the end, such as a stale index kept across a reset.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const brannoway::EnterpriseLegalIDECapability &capability =
        m_capabilities[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(capability.name);
    case DetailRole:
        return capabilityDetail(capability);
    case BadgeRole:
        // An empty string tells the delegate to draw no badge and to give the name the full width.
        return capability.isExecutable() ? QString() : QStringLiteral("不可用");
    default:
        return {};
    }
}

Qt::ItemFlags EnterpriseLegalIDECapabilityListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return Qt::NoItemFlags;
    // No flags at all, so the row is neither enabled nor selectable. The delegate then paints it
    // with the Disabled colour group.
    if (!m_capabilities[static_cast<std::size_t>(index.row())].isExecutable())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void EnterpriseLegalIDECapabilityDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                 const QModelIndex &index) const
{
    // Lets the style draw the background and the selection highlight with the text cleared, so the
    // style's own text does not overlap the custom layout drawn below.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const bool enabled = (option.state & QStyle::State_Enabled) != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const QColor primary = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the detail uses the highlighted text colour, so it stays readable on the
    // highlight.
    const QColor secondary = selected ? primary : enterpriseSecondaryText(option.palette);
    // Insets by kSpace8 on every side, the same margins sizeHint adds back.
    const QRect area = option.rect.adjusted(kSpace8, kSpace8, -kSpace8, -kSpace8);

    // Save and restore keep the font and pen changes below from leaking into later painting with
    // this painter.
    painter->save();
    const QString badge = index.data(EnterpriseLegalIDECapabilityListModel::BadgeRole).toString();
    int nameWidth = area.width();
    if (!badge.isEmpty()) {
        const QFontMetrics badgeMetrics(badgeFont());
        // The badge sits right-aligned at the top in a rect one name line tall, so it centres with
        // the name. The name then loses the badge width plus a kSpace8 gap. For example, a
        // 300-wide area with a 40-wide badge leaves 300 − 40 − kSpace8 for the name.
        const int badgeWidth = badgeMetrics.horizontalAdvance(badge);
        painter->setFont(badgeFont());
        painter->setPen(enterpriseSystemOrange());
        painter->drawText(
            QRect(area.right() - badgeWidth, area.top(), badgeWidth, QFontMetrics(nameFont()).height()),
            Qt::AlignRight | Qt::AlignVCenter, badge);
        nameWidth -= badgeWidth + kSpace8;
    }
    const QFontMetrics nameMetrics(nameFont());
    painter->setFont(nameFont());
    painter->setPen(primary);
    painter->drawText(QRect(area.left(), area.top(), nameWidth, nameMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(index.data().toString(), Qt::ElideRight, nameWidth));

    const QFontMetrics detailMetrics(detailFont());
    painter->setFont(detailFont());
    painter->setPen(secondary);
    // The detail starts below the name plus a kSpace4 gap, which is the same sum sizeHint uses.
    int top = area.top() + nameMetrics.height() + kSpace4;
    const QString detail = index.data(EnterpriseLegalIDECapabilityListModel::DetailRole).toString();
    // Each returned line is drawn in its own row. The elision was already done by wrappedLines.
    for (const QString &line : wrappedLines(detail, detailFont(), area.width(), kDetailLines)) {
        painter->drawText(QRect(area.left(), top, area.width(), detailMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        top += detailMetrics.height();
    }
    painter->restore();
}

QSize EnterpriseLegalIDECapabilityDelegate::sizeHint(const QStyleOptionViewItem &option,
                                                     const QModelIndex &index) const
{
    // Derives the text width from the offered rect minus both margins, clamped to 1 so a
    // zero-width rect does not give a negative layout width.
    const int width = std::max(1, option.rect.width() - 2 * kSpace8);
    const QString detail = index.data(EnterpriseLegalIDECapabilityListModel::DetailRole).toString();
    const auto lines = static_cast<int>(wrappedLines(detail, detailFont(), width, kDetailLines).size());
    // Height is the name line, the gap, the detail lines (at least one, even for an empty detail)
    // and both margins. Two detail lines give nameHeight + kSpace4 + 2·detailHeight + 2·kSpace8.
    const int height = QFontMetrics(nameFont()).height() + kSpace4 +
                       std::max(1, lines) * QFontMetrics(detailFont()).height() + 2 * kSpace8;
    return {width + 2 * kSpace8, height};
}

} // namespace calderwick
