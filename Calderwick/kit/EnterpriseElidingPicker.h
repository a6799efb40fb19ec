#pragma once

#include <QComboBox>

namespace calderwick {

/// A picker over names from outside (cases, records) whose width never follows its longest
/// option: it takes the room its layout gives, draws the chosen option on one line cut with
/// "…" where it does not fit, and while it is cut shows it whole as its tooltip. The options
/// keep their whole texts.
class EnterpriseElidingPicker final : public QComboBox
{
    Q_OBJECT

public:
    explicit EnterpriseElidingPicker(QWidget *parent = nullptr);

    /// Whether the last painting cut the chosen option.
    [[nodiscard]] bool isElided() const { return m_elided; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_elided = false;
};

} // namespace calderwick
