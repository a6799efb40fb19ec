#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Brannoway/session/EnterpriseProfile.h"
#include "Brannoway/workspace/EnterpriseWorkspaceState.h"
#include "Calderwick/kit/EnterpriseScreenWiring.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/shell/EnterpriseShellActions.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class QVBoxLayout;

namespace calderwick {

class EnterpriseSidebarItem;
class EnterpriseSyncStatus;
class LineLimitedLabel;
class ShellSymbolLabel;
class WorkspaceModel;

/// The sections the sidebar offers, in order: all of them, except the sub-accounts, which only
/// a profile that marks its user as the company owner is offered.
[[nodiscard]] std::vector<EnterpriseSection>
enterpriseAvailableSections(const std::optional<brannoway::EnterpriseProfile> &profile);

/// The working window once signed in. The sidebar offers the sections with the product's mark,
/// the service health and the current enterprise around them; the detail column shows, under
/// the section's header and the error banner, the screen of the selected section. A toolbar
/// above it refreshes the workspace's data and signs out. It follows the workspace on every
/// change of the model; a new request to open the legal IDE switches to that section.
///
/// The shown section's screen is built when the section changes and dropped when it changes
/// again, so coming back to a section starts it afresh; while the section stays, the screen and
/// its state are kept.
class EnterpriseShellView final : public QWidget, private EnterpriseScreenWiring<EnterpriseShellActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the shell. The selection starts on the home page.
    EnterpriseShellView(WorkspaceModel *model, EnterpriseShellActions actions, QWidget *parent = nullptr);
    ~EnterpriseShellView() override;

    [[nodiscard]] std::optional<EnterpriseSection> selection() const { return m_selection; }
    /// The sidebar, the home page's shortcuts and legal IDE requests select through here.
    /// Without a selection the home page is shown and no sidebar item is marked. The selection
    /// is not held to the sections offered.
    void setSelection(std::optional<EnterpriseSection> selection);

    /// The selection, or the home page without one.
    [[nodiscard]] EnterpriseSection shownSection() const;
    /// The screen of the shown section.
    [[nodiscard]] QWidget *sectionScreen() const { return m_screen; }
    /// The sidebar's items, in the order offered.
    [[nodiscard]] const std::vector<EnterpriseSidebarItem *> &sidebarItems() const { return m_items; }

private:
    QWidget *buildSidebar();
    QWidget *buildCompanyHeader(QWidget *sidebar);
    QWidget *buildSectionList(QWidget *sidebar);
    QWidget *buildCurrentEnterprise(QWidget *sidebar);
    QWidget *buildDetail();
    QToolBar *buildToolbar(QWidget *detail);
    QWidget *buildHeader(QWidget *detail);
    QWidget *buildBanner(QWidget *detail);

    void applyState();
    void applyOfferedSections(const std::optional<brannoway::EnterpriseProfile> &profile);
    void applyStatus(const brannoway::EnterpriseWorkspaceState &state);
    void followLegalIDEIntent(const brannoway::EnterpriseLegalIDESlice &state);
    void markSelection();
    void showSectionScreen(bool animated);
    void fadeIn(QWidget *screen);
    void startRefresh();
    void startLogout();

    std::optional<EnterpriseSection> m_selection = EnterpriseSection::Dashboard;
    /// The legal IDE request last seen; only a change to a new one switches sections.
    std::optional<std::string> m_legalIDEIntentID;

    ShellSymbolLabel *m_health = nullptr;
    QVBoxLayout *m_itemLayout = nullptr;
    std::vector<EnterpriseSection> m_offered;
    std::vector<EnterpriseSidebarItem *> m_items;
    LineLimitedLabel *m_enterpriseName = nullptr;
    EnterpriseSyncStatus *m_sidebarStatus = nullptr;

    QAction *m_refresh = nullptr;
    QAction *m_signOut = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    EnterpriseSyncStatus *m_headerStatus = nullptr;
    QWidget *m_banner = nullptr;
    ShellSymbolLabel *m_bannerText = nullptr;
    QPushButton *m_retry = nullptr;
    QVBoxLayout *m_screenLayout = nullptr;
    QWidget *m_screenHost = nullptr;
    QWidget *m_screen = nullptr;
};

} // namespace calderwick
