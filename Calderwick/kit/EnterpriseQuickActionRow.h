#pragma once

#include "Calderwick/kit/EnterpriseHoverButton.h"

#include <QColor>
#include <QString>

#include <functional>
#include <string>

namespace calderwick {

/// A shortcut row as a button: a tinted symbol badge, a title over a one-line description and a
/// chevron that takes the tint and steps right while hovered (no step while motion is reduced).
class EnterpriseQuickActionRow final : public EnterpriseHoverButton
{
    Q_OBJECT

public:
    EnterpriseQuickActionRow(const QString &title, const QString &description, std::string symbol,
                             QColor tint, std::function<void()> action, QWidget *parent = nullptr);

    /// How far the chevron stands right of its resting place, in pixels.
    [[nodiscard]] qreal chevronShift() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_description;
    std::string m_symbol;
    QColor m_tint;
};

} // namespace calderwick
