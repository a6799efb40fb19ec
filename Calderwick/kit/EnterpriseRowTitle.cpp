/*
 * A one-line label that paints its own text. Line breaks become spaces, the text is elided at the
 * right to fit the contents width, and the tooltip is set to the full text only while elision
 * happens.
 */
#include "EnterpriseRowTitle.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace calderwick {

EnterpriseRowTitle::EnterpriseRowTitle(const QString &text, const QFont &font, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize EnterpriseRowTitle::minimumSizeHint() const
{
    // The label can shrink to one ellipsis plus a pixel of width; the height comes from QLabel.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 1, QLabel::minimumSizeHint().height()};
}

void EnterpriseRowTitle::paintEvent(QPaintEvent * /*event*/)
{
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, area.width());
    const bool elided = shown != line;
    // The tooltip is touched only when the elision state flips, or when the text changed while it
    // was elided, so most repaints do not call setToolTip.
    if (elided != m_elided || (elided && toolTip() != text())) {
        m_elided = elided;
        setToolTip(elided ? text() : QString());
    }
    QPainter painter(this);
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

} // namespace calderwick
