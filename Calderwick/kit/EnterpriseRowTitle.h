#pragma once

#include <QLabel>
#include <QString>

class QFont;

namespace calderwick {

/// A line of a list row (its title, its detail): drawn on one line and cut with "…" where the
/// row is too narrow, so that a long text never widens the row past its buttons. `text()` keeps
/// the whole text; while the text is cut, the tooltip shows it whole. Plain text only.
class EnterpriseRowTitle final : public QLabel
{
    Q_OBJECT

public:
    EnterpriseRowTitle(const QString &text, const QFont &font, QWidget *parent = nullptr);

    /// The width of an ellipsis: the row may shrink the text to that.
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// Whether the last painting cut the text.
    [[nodiscard]] bool isElided() const { return m_elided; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_elided = false;
};

} // namespace calderwick
