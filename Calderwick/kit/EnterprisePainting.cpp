/*
 * Paints shared effects with QPainter alone: a layered soft shadow around a rounded body, and a
 * twelve-spoke spinner. shadowMargins gives the room that shadow needs. Both drawing functions
 * save and restore the painter's state.
 */
#include "EnterprisePainting.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace calderwick {

void paintSoftShadow(QPainter &painter, const QRectF &body, qreal cornerRadius, const QColor &color,
                     qreal blur, QPointF offset)
{
    if (color.alpha() == 0)
        return;
    // One layer per 2 px of blur, and never fewer than one: blur 16 gives 8 layers, and blur 0
    // gives 1.
    const int layers = std::max(1, static_cast<int>(std::ceil(blur / 2.0)));
    // Layers stack: each takes the share of alpha that makes the centre reach the colour's alpha.
    const qreal layerAlpha = 1.0 - std::pow(1.0 - color.alphaF(), 1.0 / layers);
    // For example, alpha 0.16 over 8 layers gives about 0.0216 per layer, since 1 − 0.84^(1/8) ≈
    // 0.0216.
    QColor layerColor = color;
    layerColor.setAlphaF(static_cast<float>(layerAlpha));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Only outside the body: a translucent body must not show its own shadow through it.
    QPainterPath outside;
    // The clip's outer rectangle reaches past every layer drawn, because the largest spread is
    // blur/2 plus the offset.
    outside.addRect(body.adjusted(-2 * blur - std::abs(offset.x()), -2 * blur - std::abs(offset.y()),
                                  2 * blur + std::abs(offset.x()), 2 * blur + std::abs(offset.y())));
    QPainterPath bodyShape;
    bodyShape.addRoundedRect(body, cornerRadius, cornerRadius);
    // IntersectClip keeps any clip the caller already set.
    painter.setClipPath(outside.subtracted(bodyShape), Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(layerColor);
    const QRectF moved = body.translated(offset);
    for (int layer = 0; layer < layers; ++layer) {
        // Spread runs from blur/2 down towards −blur/2. Blur 16 over 8 layers gives 8, 6, …, −6,
        // so the inner layers overlap most and the middle is darkest.
        const qreal spread = blur * (1.0 - static_cast<qreal>(layer) / layers) - blur / 2.0;
        const QRectF shape = moved.adjusted(-spread, -spread, spread, spread);
        // Layers shrunk past the corner radius get square corners, not a negative radius.
        const qreal radius = std::max<qreal>(0.0, cornerRadius + spread);
        painter.drawRoundedRect(shape, radius, radius);
    }
    painter.restore();
}

QMargins shadowMargins(qreal blur, QPointF offset)
{
    // Each side gets ceil(blur/2), plus the offset's magnitude on the side the offset points to.
    // Blur 9 with offset (0, 4) gives 5, 5, 5 and 9.
    const int spread = static_cast<int>(std::ceil(blur / 2.0));
    const int dx = static_cast<int>(std::ceil(std::abs(offset.x())));
    const int dy = static_cast<int>(std::ceil(std::abs(offset.y())));
    return {spread + (offset.x() < 0 ? dx : 0), spread + (offset.y() < 0 ? dy : 0),
            spread + (offset.x() > 0 ? dx : 0), spread + (offset.y() > 0 ? dy : 0)};
}

void paintSpinner(QPainter &painter, const QRectF &bounds, const QColor &color, qreal phase)
{
    constexpr int kSpokes = 12;
    const qreal side = std::min(bounds.width(), bounds.height());
    const qreal outer = side / 2.0;
    const qreal inner = outer * 0.45;
    // The spoke at phase × 12 leads; the modulo wraps phase 1 back to spoke 0.
    const int lead = static_cast<int>(std::floor(phase * kSpokes)) % kSpokes;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(bounds.center());
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // Age counts spokes behind the leading one. Alpha falls by 0.75 × age / 12, so the oldest
        // spoke keeps 1 − 0.75 × 11/12 ≈ 0.31 of the colour's alpha.
        const int age = (lead - spoke + kSpokes) % kSpokes;
        QColor spokeColor = color;
        spokeColor.setAlphaF(static_cast<float>(color.alphaF() * (1.0 - 0.75 * age / kSpokes)));
        QPen pen(spokeColor, std::max<qreal>(1.2, side / 9.0), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // The line stops half a pen width short, so the round cap stays inside the bounds.
        painter.drawLine(QPointF(0, -inner), QPointF(0, -outer + pen.widthF() / 2));
        painter.rotate(360.0 / kSpokes);
    }
    painter.restore();
}

} // namespace calderwick
