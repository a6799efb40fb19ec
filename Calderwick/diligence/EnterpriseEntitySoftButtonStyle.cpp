/*
 * A proxy style that draws push buttons its own way and hands every other control and size request
 * to the underlying style. apply lazily creates one shared instance, parents it to the application
 * object so it lives as long as the application, and sets each button's font, size policy and
 * cursor. sizeFromContents pads the content by kSpace12 on each side with a 32-pixel floor.
 * drawControl paints the fill from background and centres the icon and title inside that padding.
 */
#include "EnterpriseEntitySoftButtonStyle.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>

#include <algorithm>

namespace calderwick {

namespace {

constexpr qreal kSoftButtonCornerRadius = 8;
constexpr int kMinimumHeight = 32;

} // namespace

void EnterpriseEntitySoftButtonStyle::apply(QAbstractButton *button)
{
    // GUI thread only, like every widget: a plain static needs no lock.
    static QPointer<EnterpriseEntitySoftButtonStyle> shared;
    // The QPointer becomes null if the shared style is ever deleted, so a new one is made instead
    // of handing out a dangling pointer.
    if (!shared) {
        shared = new EnterpriseEntitySoftButtonStyle;
        shared->setParent(qApp);
    }
    button->setFont(enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::DemiBold));
    button->setStyle(shared);
    // As wide as its title: a column of content does not stretch it.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
}

QColor EnterpriseEntitySoftButtonStyle::background(bool pressed)
{
    return EnterprisePalette::withOpacity(EnterprisePalette::ocean(), pressed ? 0.18 : 0.09);
}

QSize EnterpriseEntitySoftButtonStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                                        const QSize &contentsSize,
                                                        const QWidget *widget) const
{
    // Only push-button sizing changes; other content types keep the underlying style's answer.
    if (type != CT_PushButton)
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    return {contentsSize.width() + 2 * kSpace12, std::max(contentsSize.height(), kMinimumHeight)};
}

void EnterpriseEntitySoftButtonStyle::drawControl(ControlElement element, const QStyleOption *option,
                                                  QPainter *painter, const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || button == nullptr)
        return QProxyStyle::drawControl(element, option, painter, widget);
    // A sunken state is the pressed look and picks the 0.18 fill instead of 0.09.
    const bool pressed = (option->state & State_Sunken) != 0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(background(pressed));
    painter->drawRoundedRect(QRectF(option->rect), kSoftButtonCornerRadius, kSoftButtonCornerRadius);
    QRect label = option->rect.adjusted(kSpace12, 0, -kSpace12, 0);
    if (!button->icon.isNull()) {
        const QPixmap icon = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatioF());
        // Icon and title are centred as one group. With a 16-wide icon, the 4-pixel gap and a
        // 60-wide title, the group is 80 wide and starts 40 left of the label's centre. The label
        // then starts 20 later and is 61 wide. Without a title the gap is dropped.
        const int width = button->iconSize.width() + (button->text.isEmpty() ? 0 : 4);
        const int textWidth = button->fontMetrics.horizontalAdvance(button->text);
        const int left = label.center().x() - (width + textWidth) / 2;
        painter->drawPixmap(left, label.center().y() - button->iconSize.height() / 2, icon);
        label.setLeft(left + width);
        label.setWidth(textWidth + 1);
    }
    painter->setPen(EnterprisePalette::ocean());
    // TextHideMnemonic draws an ampersand marker as nothing rather than underlining the next
    // letter.
    painter->drawText(label, Qt::AlignCenter | Qt::TextHideMnemonic, button->text);
    painter->restore();
}

} // namespace calderwick
