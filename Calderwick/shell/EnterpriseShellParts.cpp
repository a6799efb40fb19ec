/*
 * Implements three small widgets for the shell: a panel painted in one colour taken from the
 * palette, a label that wraps and elides its text to a line limit, and a row that puts a symbol
 * beside such a label. ShellSymbolLabel owns an EnterpriseSymbolView and a LineLimitedLabel and
 * pushes symbol, colour and text into both on each setContent. LineLimitedLabel recomputes its
 * shown lines in fit(), which setFullText calls and which overrides EnterpriseFittingLabel's.
 */
#include "EnterpriseShellParts.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>

namespace calderwick {

ShellPanel::ShellPanel(Fill fill, QWidget *parent)
    : QWidget(parent)
    , m_fill(std::move(fill))
{
}

void ShellPanel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    // The fill function runs at every paint with the current palette, so the colour follows a
    // palette change without being stored.
    painter.fillRect(rect(), m_fill(palette()));
}

LineLimitedLabel::LineLimitedLabel(int maxLines, const QFont &font, QWidget *parent)
    : EnterpriseFittingLabel(QSizePolicy::Ignored, parent)
    , m_maxLines(std::max(1, maxLines))
{
    setFont(font);
}

void LineLimitedLabel::setFullText(const QString &text)
{
    // An unchanged empty text is still refitted, so setting an empty text always sets the shown
    // text and the fixed height.
    if (text == m_fullText && !text.isEmpty())
        return;
    m_fullText = text;
    fit();
}

QSize LineLimitedLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Width of the whole text on one line, height of the lines shown now. For example, with a line
    // spacing of 16 and two lines shown, the height is 32.
    return {metrics.horizontalAdvance(m_fullText), m_shownLines * metrics.lineSpacing()};
}

QSize LineLimitedLabel::minimumSizeHint() const
{
    // Minimum width zero lets the layout squeeze the label to any width; the text then wraps or
    // elides rather than widening the column.
    return {0, sizeHint().height()};
}

void LineLimitedLabel::fit()
{
    const QFontMetrics metrics(font());
    // Clamped to one, so a label not yet laid out (width zero) still breaks its text into lines.
    const int width = std::max(1, contentsRect().width());
    // Line breaks of the text itself give way to the wrapping here.
    const QString flat = m_fullText.simplified();
    QTextLayout layout(flat, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With m_maxLines 2, the first line is kept as laid out and the second takes all the
        // remaining text, elided to the width. With m_maxLines 1, the first line is already the
        // last.
        if (lines.size() + 1 == m_maxLines) {
            // The last line allowed takes the rest of the text, cut to fit.
            const QString rest = flat.mid(line.textStart());
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        // Trimming drops the space left at the break between lines.
        lines << flat.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // An empty text gives no lines but still counts as one, so the label keeps the height of one
    // line.
    const int shown = std::max<int>(1, static_cast<int>(lines.size()));
    setText(lines.join(QLatin1Char('\n')));
    // updateGeometry is called only when the line count changes, so the layout re-reads the size
    // hint just then.
    if (shown != m_shownLines) {
        m_shownLines = shown;
        updateGeometry();
    }
    setFixedHeight(m_shownLines * metrics.lineSpacing());
}

ShellSymbolLabel::ShellSymbolLabel(const QFont &font, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_symbol(new EnterpriseSymbolView("clock", font.pixelSize() + 2, QColor(), this))
    , m_text(new LineLimitedLabel(maxLines, font, this))
{
    auto *layout = flushRow(this, 6);
    // Six pixels separate symbol and text. The symbol is pinned to the top so it stays beside the
    // first of several lines, and the text takes the remaining width.
    layout->addWidget(m_symbol, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    // As tall as its text, so a taller row centres the whole line rather than stretching it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ShellSymbolLabel::setContent(std::string symbol, const QString &text, const QColor &color)
{
    m_symbol->setSymbol(std::move(symbol));
    m_symbol->setColor(color);
    m_text->setFullText(text);
    setTextColor(m_text, color);
    // The accessible name is the full text, not the possibly elided lines shown.
    setAccessibleName(text);
}

const std::string &ShellSymbolLabel::symbol() const
{
    return m_symbol->symbol();
}

QColor ShellSymbolLabel::color() const
{
    return m_symbol->color();
}

} // namespace calderwick
