#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace calderwick {

/// A capsule tag for a short status or code: the text as given (plain text, never looked up or
/// rendered as markup) in semibold caption type of its colour, on a fill of that colour at 0.1
/// edged in it at 0.18.
class EnterpriseEntityPill final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseEntityPill(QString text, QColor color, QWidget *parent = nullptr);

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] const QColor &color() const { return m_color; }
    void setColor(const QColor &color);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
};

} // namespace calderwick
