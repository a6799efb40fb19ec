#pragma once

#include "Calderwick/kit/EnterpriseHoverButton.h"

#include <QString>

#include <functional>
#include <string>

namespace calderwick {

/// One section of the sidebar as a button: the section's symbol and title, white on the
/// accent-to-ocean gradient while selected, on a faint accent wash while hovered. Choosing it
/// runs the action (the shell selects the section); the item never selects itself.
class EnterpriseSidebarItem final : public EnterpriseHoverButton
{
    Q_OBJECT

public:
    /// `title` and `symbol` are the section's.
    EnterpriseSidebarItem(const QString &title, std::string symbol, bool isSelected,
                          std::function<void()> action, QWidget *parent = nullptr);

    [[nodiscard]] bool isSelected() const { return isChecked(); }
    void setSelected(bool selected);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    /// Choosing the item leaves the selection to the shell.
    void nextCheckState() override {}

private:
    [[nodiscard]] QFont titleFont() const;

    std::string m_symbol;
};

} // namespace calderwick
