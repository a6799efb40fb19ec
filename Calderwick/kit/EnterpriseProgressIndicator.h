/*
 * A fixed-size spinner widget; its colour starts as the palette's window text colour and can be
 * replaced, and it turns only between show and hide.
 */
#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

namespace calderwick {

/// A small spinning progress indicator. It turns only while shown.
class EnterpriseProgressIndicator final : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseProgressIndicator(int size, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Side length in pixels, used both as the fixed size and as the size hint.
    int m_size;
    QColor m_color;
    QVariantAnimation m_turn;
};

} // namespace calderwick
