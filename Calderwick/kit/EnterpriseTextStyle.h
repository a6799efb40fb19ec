#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace calderwick {

/// The named text styles of the screens, each a fixed pixel size (one point is one logical
/// pixel) and a default weight.
enum class EnterpriseTextStyle
{
    LargeTitle,
    Title,
    Title2,
    Title3,
    Headline,
    Subheadline,
    Body,
    Callout,
    Caption
};

/// The family the text styles prefer when it is installed, before the desktop's own font: it
/// has Chinese in real weights (and Latin letters drawn to match), so semibold and bold Chinese
/// text is drawn as such, not in the single weight a desktop's fallback font may have.
inline constexpr const char *kCJKFamily = "Noto Sans CJK SC";

/// The application font in the given style, at its own weight unless one is given.
QFont enterpriseFont(EnterpriseTextStyle style, std::optional<QFont::Weight> weight = std::nullopt);
/// The application font at an explicit pixel size.
QFont enterpriseSystemFont(int pixelSize, QFont::Weight weight = QFont::Normal);
/// A fixed-pitch font at the pixel size of the style (identifiers, codes).
QFont enterpriseMonospacedFont(EnterpriseTextStyle style);

/// A label for fixed or user text, shown as plain text (never as markup).
QLabel *plainLabel(const QString &text, const QFont &font, QWidget *parent);
/// A plain label in the secondary text colour of `parent`'s palette.
QLabel *secondaryTextLabel(const QString &text, const QFont &font, QWidget *parent);
/// A note in small secondary text, wrapped at word boundaries.
QLabel *secondaryNote(const QString &text, QWidget *parent);
/// Sets the colour a label or field draws its text in.
void setTextColor(QWidget *widget, const QColor &color);
/// Sets the colour a button draws its title in while it is offered; disabled, it keeps the
/// desktop's dimmed text (a destructive action in red that is not available reads as such).
void setButtonTextColor(QWidget *button, const QColor &color);

} // namespace calderwick
