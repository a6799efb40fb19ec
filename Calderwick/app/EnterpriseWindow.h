#pragma once

#include "Calderwick/app/EnterpriseRootView.h"

#include <QSize>
#include <QWidget>

namespace calderwick {

/// The application's window: the root view under the title "Quorvane企业版", 1180 by 760 and
/// never smaller than 1080 by 720.
class EnterpriseWindow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kContentSize{1180, 760};
    static constexpr QSize kMinimumSize{1080, 720};

    explicit EnterpriseWindow(WorkspaceModel *model, EnterpriseShellFactory makeShell = {},
                              QWidget *parent = nullptr);

    [[nodiscard]] EnterpriseRootView *rootView() const { return m_rootView; }

private:
    EnterpriseRootView *m_rootView;
};

/// Gives a window the application's size and minimum, centres it on its screen, shows it in
/// front and makes it the active window.
void presentEnterpriseWindow(QWidget *window);

} // namespace calderwick
