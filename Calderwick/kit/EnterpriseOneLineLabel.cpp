/*
 * Shows only the first line of a text, elided at the right to the current width, and keeps the
 * whole text as the accessible name. setFullText stores the text, fits it and asks the layout for
 * new geometry. fit writes the shortened line into QLabel directly.
 */
#include "EnterpriseOneLineLabel.h"

#include <QFontMetrics>

namespace calderwick {

EnterpriseOneLineLabel::EnterpriseOneLineLabel(QWidget *parent)
    : EnterpriseFittingLabel(QSizePolicy::Preferred, parent)
{
}

void EnterpriseOneLineLabel::setFullText(const QString &text)
{
    // Setting the same text again returns early, with no refit and no geometry update.
    if (text == m_fullText)
        return;
    m_fullText = text;
    setAccessibleName(text);
    fit();
    updateGeometry();
}

QSize EnterpriseOneLineLabel::sizeHint() const
{
    const QString firstLine = m_fullText.section(QLatin1Char('\n'), 0, 0);
    return {fontMetrics().horizontalAdvance(firstLine) + 1, fontMetrics().height()};
}

QSize EnterpriseOneLineLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + 1, fontMetrics().height()};
}

void EnterpriseOneLineLabel::fit()
{
    QString line = m_fullText;
    // CRLF and lone CR are both turned into LF first, so any of the three ends the first line.
    line.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const qsizetype lineEnd = line.indexOf(QLatin1Char('\n'));
    const bool cut = lineEnd >= 0;
    if (cut)
        line.truncate(lineEnd);
    const QFontMetrics metrics = fontMetrics();
    QString shown = metrics.elidedText(line, Qt::ElideRight, width());
    // A dropped second line must still show as cut. If the first line fitted whole, "…" is
    // appended and the result is elided again, so the mark appears even when there is room.
    if (cut && !shown.endsWith(QStringLiteral("…")))
        shown = metrics.elidedText(line + QStringLiteral("…"), Qt::ElideRight, width());
    QLabel::setText(shown);
}

} // namespace calderwick
