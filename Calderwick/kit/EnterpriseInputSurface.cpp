/*
 * Draws a rounded, translucent field surface whose edge and symbol colour follow a focus state
 * that the caller sets. setFocused changes the symbol colour at once and eases m_focusAmount from
 * its current value toward 0 or 1. paintEvent blends the resting border and the focused border by
 * that amount. Increased contrast changes the resting width, and a change of that setting only
 * triggers a repaint.
 */
#include "EnterpriseInputSurface.h"

#include "Calderwick/kit/EnterpriseAccessibility.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace calderwick {

namespace {

// Corner radius of the drawn surface, in pixels.
constexpr qreal kInputCornerRadius = 11;
// A fixed width for the symbol, so the field's text starts at the same place whatever symbol is
// given.
constexpr int kSymbolFrameWidth = 18;
constexpr int kInputSymbolSize = 15;

} // namespace

EnterpriseInputSurface::EnterpriseInputSurface(std::string symbol, QLineEdit *field, QWidget *parent)
    : QWidget(parent)
    , m_field(field)
    , m_symbol(
          new EnterpriseSymbolView(std::move(symbol), kInputSymbolSize, symbolColor(false, palette()), this))
{
    m_symbol->setFixedWidth(kSymbolFrameWidth);
    // The line edit loses its own frame and base colour, so only this widget's surface shows
    // behind it.
    m_field->setFrame(false);
    QPalette fieldPalette = m_field->palette();
    fieldPalette.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(fieldPalette);

    auto *layout = new QHBoxLayout(this);
    // 13 px left and right, 12 px top and bottom around the symbol and field, and 10 px between
    // them.
    layout->setContentsMargins(13, 12, 13, 12);
    layout->setSpacing(10);
    layout->addWidget(m_symbol);
    // The field takes all the spare width.
    layout->addWidget(m_field, 1);

    m_focus.setDuration(160);
    m_focus.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_focus, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_focusAmount = value.toReal();
        update();
    });
    // Contrast changes the border that is drawn, so a repaint is all that is needed.
    connect(&EnterpriseAccessibility::instance(), &EnterpriseAccessibility::increasedContrastChanged, this,
            [this] { update(); });
}

void EnterpriseInputSurface::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    // The symbol colour switches at once; only the edge is eased.
    m_symbol->setColor(symbolColor(focused, palette()));
    m_focus.stop();
    m_focus.setStartValue(m_focusAmount);
    m_focus.setEndValue(focused ? 1.0 : 0.0);
    m_focus.start();
}

// Focused: seafoam at 2 px whatever the contrast. Resting: the separator colour at 68% opacity, 1
// px, or 2 px with increased contrast.
EnterpriseInputSurface::Border EnterpriseInputSurface::border(bool isFocused, bool increasedContrast)
{
    if (isFocused)
        return {EnterprisePalette::seafoam(), 2.0};
    return {EnterprisePalette::withOpacity(EnterprisePalette::separator(), 0.68),
            increasedContrast ? 2.0 : 1.0};
}

QColor EnterpriseInputSurface::symbolColor(bool isFocused, const QPalette &palette)
{
    return isFocused ? EnterprisePalette::accent() : enterpriseSecondaryText(palette);
}

void EnterpriseInputSurface::paintEvent(QPaintEvent * /*event*/)
{
    const bool contrast = EnterpriseAccessibility::instance().increasedContrast();
    const Border resting = border(false, contrast);
    const Border focused = border(true, contrast);
    // The edge colour moves from resting to focused as m_focusAmount goes from 0 to 1.
    const QColor edge = enterpriseMixedColor(resting.color, focused.color, m_focusAmount);
    // The width is interpolated linearly: halfway from 1 px resting to 2 px focused gives 1.5 px.
    const qreal width = resting.width + (focused.width - resting.width) * m_focusAmount;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen width so the stroke, which is centred on the outline, stays inside the
    // widget; a 2 px pen insets by 1 px on each side.
    const QRectF shape = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    // The fill is the window background at 84% opacity.
    painter.setBrush(EnterprisePalette::withOpacity(enterpriseWindowBackground(palette()), 0.84));
    painter.setPen(QPen(edge, width));
    painter.drawRoundedRect(shape, kInputCornerRadius, kInputCornerRadius);
}

} // namespace calderwick
