#pragma once

#include "Calderwick/kit/EnterpriseHoverButton.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace calderwick {

/// A figure of the home page as a button: a tinted symbol badge, the value in large rounded
/// digits and the title; hovering lifts it and tints its border, arrow and shadow (no lift while
/// motion is reduced).
class EnterpriseMetricCard : public EnterpriseHoverButton
{
    Q_OBJECT

public:
    EnterpriseMetricCard(const QString &title, std::int64_t value, std::string symbol, QColor tint,
                         std::function<void()> action, QWidget *parent = nullptr);

    void setValue(std::int64_t value);
    [[nodiscard]] std::int64_t value() const { return m_value; }

    /// The value as shown: plain decimal digits, no grouping.
    static QString valueText(std::int64_t value);
    /// How far the card is drawn above its place, in pixels.
    [[nodiscard]] qreal lift() const;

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
