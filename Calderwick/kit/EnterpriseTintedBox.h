#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace calderwick {

/// A rounded box filled with `fill` and, when given, outlined with `outline`; its children go
/// into `stack()`, a vertical stack with the padding given.
class EnterpriseTintedBox final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseTintedBox(const QColor &fill, const std::optional<QColor> &outline, int padding, int spacing,
                        QWidget *parent = nullptr);

    [[nodiscard]] QVBoxLayout *stack() const { return m_stack; }
    /// 8 unless set.
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    std::optional<QColor> m_outline;
    qreal m_cornerRadius = 8;
    QVBoxLayout *m_stack;
};

} // namespace calderwick
