#pragma once

#include <QLabel>
#include <QString>

namespace calderwick {

/// A value limited to one line: the first line of its text, cut with "…" where it does not fit.
/// Its preferred width is that of the whole first line. Plain text only.
class EnterpriseOneLineLabel final : public QLabel
{
    Q_OBJECT

public:
    explicit EnterpriseOneLineLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    [[nodiscard]] const QString &fullText() const { return m_fullText; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showFitting();

    QString m_fullText;
};

} // namespace calderwick
