#pragma once

#include "Calderwick/kit/EnterpriseFittingLabel.h"

namespace calderwick {

/// A value limited to one line: the first line of its text, cut with "…" where it does not fit.
/// Its preferred width is that of the whole first line. Plain text only.
class EnterpriseOneLineLabel final : public EnterpriseFittingLabel
{
    Q_OBJECT

public:
    explicit EnterpriseOneLineLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    void fit() override;
};

} // namespace calderwick
