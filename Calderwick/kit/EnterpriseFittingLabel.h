#pragma once

#include <QLabel>
#include <QSizePolicy>
#include <QString>

namespace calderwick {

/// A plain-text label that shows what of its full text fits, worked out again whenever its
/// size changes. Its height is fixed by what it shows; `horizontal` is its width policy.
class EnterpriseFittingLabel : public QLabel
{
    Q_OBJECT

public:
    /// The whole text, as given; `text()` is what fits.
    [[nodiscard]] const QString &fullText() const { return m_fullText; }

protected:
    EnterpriseFittingLabel(QSizePolicy::Policy horizontal, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;
    /// Shows what fits of the full text.
    virtual void fit() = 0;

    QString m_fullText;
};

} // namespace calderwick
