/*
 * Paints the combo box itself, so the current option is drawn on one line cut to the edit field's
 * width. The tooltip holds the whole text only while it is cut. The constructor ties the size hint
 * to a fixed number of characters rather than to the options, so a long option never widens the
 * picker.
 */
#include "EnterpriseElidingPicker.h"

#include "Calderwick/kit/EnterprisePickerPopup.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace calderwick {

namespace {

/// The picker asks for room for this many characters; any more it gets from its layout.
constexpr int kMinimumCharacters = 12;

} // namespace

EnterpriseElidingPicker::EnterpriseElidingPicker(QWidget *parent)
    : QComboBox(parent)
{
    // With this policy the size hint covers kMinimumCharacters characters plus the icon, not the
    // longest item.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kMinimumCharacters);
    keepPopupOnScreen(this);
}

void EnterpriseElidingPicker::paintEvent(QPaintEvent * /*event*/)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The frame and arrow are drawn from the unaltered option; only the label drawn last uses the
    // edited text.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // With no current item, the placeholder is drawn in the placeholder colour instead.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The icon's width plus a 4 px gap comes off the left of the field, so the text width leaves
    // out the icon.
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    QString line = option.currentText;
    // Line breaks become spaces so that an option written over several lines is drawn on one.
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // 2 px are held back; for example, a 120 px field elides the text to 118 px.
    option.currentText = fontMetrics().elidedText(line, Qt::ElideRight, field.width() - 2);
    const bool elided = option.currentText != line;
    // The tooltip is set only when the cut state or the whole text changes, not on every paint.
    if (elided != m_elided || (elided && toolTip() != line)) {
        m_elided = elided;
        setToolTip(elided ? line : QString());
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace calderwick
