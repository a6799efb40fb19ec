/*
 * Paints a rounded card with a soft drop shadow behind it and lays its children out in a vertical
 * column inside the card. The layout's margins include shadowRoom, and paintEvent removes the same
 * margins from the widget's rect to find the card body, so content and painted body line up. The
 * interactive flag only changes the shadow's opacity, and setInteractive repaints only when the
 * flag actually changes.
 */
#include "EnterpriseEntityCard.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePainting.h"
#include "Calderwick/kit/EnterprisePalette.h"

#include <QPainter>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The blur and offset are shared by shadowRoom and the shadow painter, so the room reserved
// matches what is drawn.
constexpr qreal kEntityCardCornerRadius = 14;
constexpr qreal kEntityCardShadowBlur = 10;
constexpr QPointF kEntityCardShadowOffset{0, 4};

} // namespace

EnterpriseEntityCard::EnterpriseEntityCard(bool isInteractive, QWidget *parent)
    : QWidget(parent)
    , m_interactive(isInteractive)
    , m_content(new QVBoxLayout(this))
{
    // As tall as its content at the width it is given: a wrapped text of any length grows the card.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The content inset is the shadow's room plus 16 on each side, so children start inside the
    // painted body.
    m_content->setContentsMargins(shadowRoom() + QMargins(kSpace16, kSpace16, kSpace16, kSpace16));
    m_content->setSpacing(kSpace10);
}

void EnterpriseEntityCard::addContent(QWidget *content)
{
    m_content->addWidget(content);
}

void EnterpriseEntityCard::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    update();
}

qreal EnterpriseEntityCard::shadowOpacity(bool isInteractive)
{
    // An interactive card casts the stronger shadow: 0.06 opacity of deep ink against 0.035.
    return isInteractive ? 0.06 : 0.035;
}

QMargins EnterpriseEntityCard::shadowRoom()
{
    return shadowMargins(kEntityCardShadowBlur, kEntityCardShadowOffset);
}

void EnterpriseEntityCard::paintEvent(QPaintEvent * /*event*/)
{
    const QRectF body = QRectF(rect()).marginsRemoved(QMarginsF(shadowRoom()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSoftShadow(
        painter, body, kEntityCardCornerRadius,
        EnterprisePalette::withOpacity(EnterprisePalette::deepInk(), shadowOpacity(m_interactive)),
        kEntityCardShadowBlur, kEntityCardShadowOffset);
    painter.setBrush(palette().color(QPalette::Base));
    painter.setPen(QPen(EnterprisePalette::withOpacity(EnterprisePalette::separator(), 0.55), 1));
    // The half-pixel inset keeps the 1-wide outline sharp and inside the body.
    painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), kEntityCardCornerRadius,
                            kEntityCardCornerRadius);
}

} // namespace calderwick
