#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calderwick {

/// The catalogue of symbols: every symbol name a screen uses maps to one bundled monochrome
/// SVG, drawn in the colour the caller asks for. GUI thread only.
class EnterpriseSymbols
{
public:
    EnterpriseSymbols() = delete;

    /// The Qt resource path of a symbol name, or none when the catalogue lacks the name.
    static std::optional<QString> resourcePath(std::string_view symbol);
    /// Every symbol name of the catalogue.
    static std::vector<std::string_view> names();

    /// The symbol in one colour, `size` logical pixels square. A name the catalogue lacks
    /// gives a null pixmap and is remembered in `unresolvedNames()`.
    static QPixmap pixmap(std::string_view symbol, const QColor &color, int size,
                          qreal devicePixelRatio = 1.0);
    /// The symbol as an icon for buttons, in one colour.
    static QIcon icon(std::string_view symbol, const QColor &color);
    /// Names asked for since start that the catalogue lacks, in order of first request.
    static std::vector<std::string> unresolvedNames();
};

/// One symbol in one colour, centred in the widget.
class EnterpriseSymbolView final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseSymbolView(std::string symbol, int symbolSize, QColor color, QWidget *parent = nullptr);

    [[nodiscard]] const std::string &symbol() const { return m_symbol; }
    [[nodiscard]] const QColor &color() const { return m_color; }
    void setSymbol(std::string symbol);
    void setColor(const QColor &color);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::string m_symbol;
    int m_symbolSize;
    QColor m_color;
};

/// A symbol on a rounded square of its tint: the badge that leads cards and rows.
struct EnterpriseSymbolBadge
{
    std::string_view symbol;
    QColor tint;
    qreal fillOpacity = 0.1;
    qreal cornerRadius = 8;
    int symbolSize = 15;
};
void paintSymbolBadge(QPainter &painter, const QRectF &bounds, const EnterpriseSymbolBadge &badge);

} // namespace calderwick
