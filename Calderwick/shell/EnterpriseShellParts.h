#pragma once

#include "Calderwick/kit/EnterpriseFittingLabel.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace calderwick {

class EnterpriseSymbolView;

// The pieces of the shell's layout that the kit does not have.

/// A plain area filled with one colour, worked out from the palette at every paint so that it
/// follows the light or dark appearance.
class ShellPanel final : public QWidget
{
    Q_OBJECT

public:
    using Fill = std::function<QColor(const QPalette &)>;
    explicit ShellPanel(Fill fill, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Fill m_fill;
};

/// Plain text on at most `maxLines` lines, wrapped at word boundaries where it can be and cut
/// with an ellipsis at the end of the last line. It takes the width it is given and never asks
/// for more, so a long text cannot widen its column.
class LineLimitedLabel final : public EnterpriseFittingLabel
{
    Q_OBJECT

public:
    LineLimitedLabel(int maxLines, const QFont &font, QWidget *parent = nullptr);

    void setFullText(const QString &text);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    void fit() override;

    int m_maxLines;
    int m_shownLines = 1;
};

/// A symbol beside a line of text, both in one colour; symbol, text and colour change together.
class ShellSymbolLabel final : public QWidget
{
    Q_OBJECT

public:
    ShellSymbolLabel(const QFont &font, int maxLines, QWidget *parent = nullptr);

    void setContent(std::string symbol, const QString &text, const QColor &color);
    [[nodiscard]] QString text() const { return m_text->fullText(); }
    [[nodiscard]] const std::string &symbol() const;
    [[nodiscard]] QColor color() const;

private:
    EnterpriseSymbolView *m_symbol;
    LineLimitedLabel *m_text;
};

} // namespace calderwick
