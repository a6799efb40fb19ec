#pragma once

#include <QColor>
#include <QMargins>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace calderwick {

/// A soft shadow under a rounded rectangle, spread over `blur` pixels and moved by `offset`.
/// Drawn as stacked translucent shapes, so it needs no offscreen blur and stays cheap enough
/// to draw on every repaint. It is clipped by the widget, which therefore leaves
/// `shadowMargins` around the body it draws.
void paintSoftShadow(QPainter &painter, const QRectF &body, qreal cornerRadius, const QColor &color,
                     qreal blur, QPointF offset);

/// The room a body needs around it for `paintSoftShadow` with the same blur and offset.
QMargins shadowMargins(qreal blur, QPointF offset);

/// A spinner of twelve spokes in one colour; `phase` (0 to 1) turns it once.
void paintSpinner(QPainter &painter, const QRectF &bounds, const QColor &color, qreal phase);

} // namespace calderwick
