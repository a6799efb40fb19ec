/*
 * Maps each named text style to a pixel size and default weight, and builds fonts from the
 * application font with a family list that puts `kCJKFamily` first when it is installed. The label
 * helpers build plain-text labels and set text colours through the widget palette, so a colour
 * holds only for the palette groups and roles they touch.
 */
#include "EnterpriseTextStyle.h"

#include "Calderwick/kit/EnterprisePalette.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>

namespace calderwick {

namespace {

struct StyleMetrics
{
    int pixelSize;
    QFont::Weight weight;
};

// Headline is the only style that is DemiBold by default; Body and Headline share 13 pixels.
StyleMetrics metrics(EnterpriseTextStyle style)
{
    switch (style) {
    case EnterpriseTextStyle::LargeTitle:
        return {26, QFont::Normal};
    case EnterpriseTextStyle::Title:
        return {22, QFont::Normal};
    case EnterpriseTextStyle::Title2:
        return {17, QFont::Normal};
    case EnterpriseTextStyle::Title3:
        return {15, QFont::Normal};
    case EnterpriseTextStyle::Headline:
        return {13, QFont::DemiBold};
    case EnterpriseTextStyle::Subheadline:
        return {11, QFont::Normal};
    case EnterpriseTextStyle::Body:
        return {13, QFont::Normal};
    case EnterpriseTextStyle::Callout:
        return {12, QFont::Normal};
    case EnterpriseTextStyle::Caption:
        return {10, QFont::Normal};
    }
    // Only reached for a value outside the enumerators; it falls back to Body's metrics.
    return {13, QFont::Normal};
}

QStringList textFamilies()
{
    const QString desktop = QGuiApplication::font().family();
    const QString cjk = QString::fromLatin1(kCJKFamily);
    // If the desktop font already is that family, the list keeps one entry instead of naming it
    // twice; the desktop family stays second as fallback.
    if (desktop != cjk && QFontDatabase::hasFamily(cjk))
        return {cjk, desktop};
    return {desktop};
}

} // namespace

QFont enterpriseFont(EnterpriseTextStyle style, std::optional<QFont::Weight> weight)
{
    const StyleMetrics chosen = metrics(style);
    // A given weight overrides the style's: Caption with DemiBold gives 10 pixels, DemiBold.
    return enterpriseSystemFont(chosen.pixelSize, weight.value_or(chosen.weight));
}

QFont enterpriseSystemFont(int pixelSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setFamilies(textFamilies());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QFont enterpriseMonospacedFont(EnterpriseTextStyle style)
{
    // The fixed-pitch font takes only the style's size; neither the style's weight nor the
    // preferred family applies.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(metrics(style).pixelSize);
    return font;
}

QLabel *plainLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

QLabel *secondaryTextLabel(const QString &text, const QFont &font, QWidget *parent)
{
    QLabel *label = plainLabel(text, font, parent);
    // The colour comes from `parent`'s palette, so `parent` must not be null here.
    setTextColor(label, enterpriseSecondaryText(parent->palette()));
    return label;
}

QLabel *secondaryNote(const QString &text, QWidget *parent)
{
    QLabel *note = secondaryTextLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    note->setWordWrap(true);
    return note;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    // WindowText colours labels and Text colours editable fields, so one call serves both.
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

void setButtonTextColor(QWidget *button, const QColor &color)
{
    QPalette palette = button->palette();
    // The Disabled group is left untouched, so a disabled button keeps the desktop's dimmed text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, color);
    button->setPalette(palette);
}

} // namespace calderwick
