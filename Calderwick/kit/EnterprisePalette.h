#pragma once

#include <QColor>
#include <QPalette>

namespace calderwick {

/// The application's colours. Each is made once, on first use (safe against concurrent first
/// use), and shared afterwards. `separator` and `tertiaryText` stand for the desktop's own
/// separator and tertiary label colours and are taken from the application palette as it is
/// at their first use.
class EnterprisePalette
{
public:
    EnterprisePalette() = delete;

    static const QColor &deepInk();
    static const QColor &ocean();
    static const QColor &seafoam();
    static const QColor &accent();
    static const QColor &warning();
    static const QColor &separator();
    static const QColor &tertiaryText();

    /// The colour with its alpha multiplied by `opacity`.
    static QColor withOpacity(const QColor &color, qreal opacity);
};

// The desktop's semantic colours, read from a widget's palette each time so that they follow
// the light or dark appearance in force.

/// The colour a fraction `amount` (0 to 1) of the way from `from` to `to`.
QColor enterpriseMixedColor(const QColor &from, const QColor &to, qreal amount);

/// Secondary text (captions, hints): the text colour at half strength.
QColor enterpriseSecondaryText(const QPalette &palette);
/// The quaternary fill behind selectable boxes of text.
QColor enterpriseQuaternaryFill(const QPalette &palette);
/// The background of windows and cards.
QColor enterpriseWindowBackground(const QPalette &palette);

/// The desktop's warning orange, error red and confirming green.
QColor enterpriseSystemOrange();
QColor enterpriseSystemRed();
QColor enterpriseSystemGreen();

} // namespace calderwick
