/*
 * Provides fixed brand colours as function-local statics built on first call, and derives
 * separator and tertiary text from the application palette at that first call. Free functions read
 * the palette passed in on every call. The tints are the window text colour with its alpha scaled.
 */
#include "EnterprisePalette.h"

#include <QGuiApplication>

namespace calderwick {

namespace {

QColor textTinted(const QPalette &palette, qreal opacity)
{
    // The Active group is always read, so inactive windows get the same tints.
    return EnterprisePalette::withOpacity(palette.color(QPalette::Active, QPalette::WindowText), opacity);
}

} // namespace

const QColor &EnterprisePalette::deepInk()
{
    static const QColor color = QColor::fromRgbF(0.055f, 0.13f, 0.19f);
    return color;
}

const QColor &EnterprisePalette::ocean()
{
    static const QColor color = QColor::fromRgbF(0.075f, 0.31f, 0.39f);
    return color;
}

const QColor &EnterprisePalette::seafoam()
{
    static const QColor color = QColor::fromRgbF(0.19f, 0.72f, 0.66f);
    return color;
}

const QColor &EnterprisePalette::accent()
{
    static const QColor color = QColor::fromRgbF(0.06f, 0.47f, 0.55f);
    return color;
}

const QColor &EnterprisePalette::warning()
{
    static const QColor color = QColor::fromRgbF(0.8f, 0.43f, 0.11f);
    return color;
}

const QColor &EnterprisePalette::separator()
{
    static const QColor color = textTinted(QGuiApplication::palette(), 0.1);
    return color;
}

const QColor &EnterprisePalette::tertiaryText()
{
    static const QColor color = textTinted(QGuiApplication::palette(), 0.26);
    return color;
}

QColor EnterprisePalette::withOpacity(const QColor &color, qreal opacity)
{
    QColor result = color;
    // Alpha is multiplied, not replaced: a colour at alpha 0.5 with opacity 0.4 ends at 0.2.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

QColor enterpriseMixedColor(const QColor &from, const QColor &to, qreal amount)
{
    // Every channel, alpha included, blends linearly: halfway from alpha 0.52 to 0.42 gives 0.47.
    auto channel = [amount](float a, float b) { return a + (b - a) * static_cast<float>(amount); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

QColor enterpriseSecondaryText(const QPalette &palette)
{
    // Half the text colour's strength; the quaternary fill below uses a quarter.
    return textTinted(palette, 0.5);
}

QColor enterpriseQuaternaryFill(const QPalette &palette)
{
    return textTinted(palette, 0.25);
}

QColor enterpriseWindowBackground(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::Window);
}

QColor enterpriseSystemOrange()
{
    // Fixed RGB values, independent of any palette.
    return {255, 149, 0};
}

QColor enterpriseSystemRed()
{
    return {255, 59, 48};
}

QColor enterpriseSystemGreen()
{
    return {40, 167, 69};
}

} // namespace calderwick
