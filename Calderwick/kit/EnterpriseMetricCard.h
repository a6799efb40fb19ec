#pragma once

#include "Calderwick/kit/EnterpriseHoverButton.h"

#include <QColor>
#include <QMargins>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace calderwick {

/// A figure of the home page as a button: a tinted symbol badge, the value in large rounded
/// digits and the title; hovering lifts it and tints its border, arrow and shadow (no lift while
/// motion is reduced).
class EnterpriseMetricCard final : public EnterpriseHoverButton
{
    Q_OBJECT

public:
    EnterpriseMetricCard(const QString &title, std::int64_t value, std::string symbol, QColor tint,
                         std::function<void()> action, QWidget *parent = nullptr);

    void setValue(std::int64_t value);
    [[nodiscard]] std::int64_t value() const { return m_value; }

    /// The value as shown: plain decimal digits, no grouping.
    static QString valueText(std::int64_t value);
    /// The pixel size the value is drawn at in `width`: the full size, or smaller where that
    /// is needed for every digit to show.
    static int valuePixelSize(std::int64_t value, qreal width);
    /// How far the card is drawn above its place, in pixels.
    [[nodiscard]] qreal lift() const;
    /// The room the widget keeps around the card's body for its shadow and lift; layouts that
    /// space cards by their visible bodies take it into account.
    static QMargins shadowRoom();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAccessibility();

    QString m_title;
    std::int64_t m_value;
    std::string m_symbol;
    QColor m_tint;
};

} // namespace calderwick
