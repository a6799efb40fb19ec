#pragma once

#include "Calderwick/login/EnterpriseSignInActions.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <stop_token>

namespace calderwick {

class WorkspaceModel;

/// Builds the working window shown once signed in, as a child of `parent`.
using EnterpriseShellFactory = std::function<QWidget *(QWidget *parent)>;

/// The content of every window: the sign-in screen while the workspace is not signed in, the
/// shell while it is, chosen by `isAuthenticated` alone and built anew at every change, so the
/// shell always starts on its home page. Each time the view comes on screen it asks the
/// workspace to restore the kept session, and stops that request when it leaves the screen.
/// It wires the sign-in actions to the store once, for every sign-in screen it shows.
class EnterpriseRootView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kMinimumContentSize{1080, 720};

    /// Without a shell factory an empty stand-in takes the shell's place. `model` must outlive
    /// the view.
    explicit EnterpriseRootView(WorkspaceModel *model, EnterpriseShellFactory makeShell = {},
                                QWidget *parent = nullptr);
    ~EnterpriseRootView() override;

    [[nodiscard]] bool showsShell() const { return m_showsShell; }
    /// The sign-in screen or the shell, whichever is shown.
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] bool isAuthenticated() const;
    void applyState();
    void showContent(bool shell);
    QWidget *makeShell();

    WorkspaceModel *m_model;
    EnterpriseSignInActions m_actions;
    EnterpriseShellFactory m_makeShell;
    QWidget *m_content = nullptr;
    bool m_showsShell = false;
    std::optional<std::stop_source> m_restore;
};

} // namespace calderwick
