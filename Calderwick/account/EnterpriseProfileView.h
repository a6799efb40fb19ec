#pragma once

#include "Calderwick/account/EnterpriseAccountActions.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"

#include <QWidget>

class QVBoxLayout;

namespace calderwick {

class EnterpriseProfileEditor;
class EnterpriseSessionSecurityView;
class WorkspaceModel;

/// The screen of the enterprise settings: the profile editor once the workspace holds a
/// profile ("读取企业设置" with a spinner until then), and under it, always, the session and
/// device panel. It loads nothing itself. The editor is made once for the first profile seen
/// and kept while a profile is held, so its edits outlive later publications.
class EnterpriseProfileView final : public QWidget, private EnterpriseScreenWiring<EnterpriseProfileActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the screen.
    EnterpriseProfileView(WorkspaceModel *model, EnterpriseProfileActions actions, QWidget *parent = nullptr);

    /// None while the workspace holds no profile.
    [[nodiscard]] EnterpriseProfileEditor *editor() const { return m_editor; }
    [[nodiscard]] QWidget *loadingIndicator() const { return m_loading; }
    [[nodiscard]] EnterpriseSessionSecurityView *sessionPanel() const { return m_sessions; }

private:
    void apply();

    QVBoxLayout *m_column = nullptr;
    QWidget *m_loading = nullptr;
    EnterpriseProfileEditor *m_editor = nullptr;
    EnterpriseSessionSecurityView *m_sessions = nullptr;
};

} // namespace calderwick
