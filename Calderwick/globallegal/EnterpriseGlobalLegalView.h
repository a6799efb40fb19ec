#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalLegalActions.h"
#include "Calderwick/globallegal/EnterpriseGlobalLegalLogic.h"
#include "Calderwick/registers/GenerationLoader.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;
class QLabel;
class QPushButton;
class QShowEvent;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseGlobalLegalFigureGrid;
class RegisterEditorSheet;
using EnterpriseGlobalProjectCreateView = RegisterEditorSheet;
class EnterpriseGlobalProjectDetailView;
struct EnterpriseGlobalObligationRefresh;
class EnterpriseGlobalProjectRow;
class EnterpriseJurisdictionTileGrid;
class WorkspaceModel;

/// The global legal centre: the header with its two actions, the notice on the limits of
/// foreign-law answers with the page's one message line, the custody panel's place, the four
/// figures, the jurisdiction packs and the outbound projects, in one scrolling column.
///
/// The page keeps its own copies of what it reads. A full load (on first show and on "刷新")
/// reads the dashboard, the catalogue and the projects side by side and applies them together,
/// or, on the first failure in that order, none of them; only the newest load applies anything.
/// Packs that cross the decision boundary are never shown. Opening a project, reloading the
/// figures and the hand-over of a created project are tasks of their own, not tied to a load.
class EnterpriseGlobalLegalView final : public QWidget
{
    Q_OBJECT

public:
    EnterpriseGlobalLegalView(WorkspaceModel *model, EnterpriseGlobalLegalActions actions,
                              QWidget *parent = nullptr);
    ~EnterpriseGlobalLegalView() override;

    [[nodiscard]] bool isLoading() const { return m_loader.isRunning(); }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    [[nodiscard]] const std::optional<brannoway::EnterpriseOutboundProject> &selectedProject() const
    {
        return m_selectedProject;
    }

    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *createButton() const { return m_create; }
    [[nodiscard]] QLabel *coverageNoticeLabel() const { return m_coverageNotice; }
    [[nodiscard]] QLabel *errorLine() const { return m_errorLine; }
    /// The privilege custody panel's place (hidden without a store).
    [[nodiscard]] QWidget *custodySlot() const { return m_custodySlot; }
    [[nodiscard]] EnterpriseGlobalLegalFigureGrid *figureGrid() const { return m_figures; }
    [[nodiscard]] EnterpriseJurisdictionTileGrid *tileGrid() const { return m_tiles; }
    [[nodiscard]] EnterpriseContentUnavailableView *jurisdictionsEmptyView() const { return m_noPacks; }
    [[nodiscard]] EnterpriseContentUnavailableView *projectsEmptyView() const { return m_noProjects; }
    [[nodiscard]] const std::vector<EnterpriseGlobalProjectRow *> &projectRows() const { return m_rows; }
    /// The creation sheet while it is shown.
    [[nodiscard]] EnterpriseGlobalProjectCreateView *createSheet() const;
    /// The sheet of the opened project while it is shown.
    [[nodiscard]] EnterpriseGlobalProjectDetailView *projectSheet() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader(QWidget *parent);
    QWidget *makeBoundaryNotice(QWidget *parent);
    QWidget *makeJurisdictionSection(QWidget *parent);
    QWidget *makeProjectSection(QWidget *parent);

    void loadAll();
    void applyLoad(std::uint64_t generation, TaskOutcome<EnterpriseGlobalLegalAnswers> outcome);
    void openProject(const std::string &id, std::function<void()> then = {});
    void projectOpened(TaskOutcome<brannoway::EnterpriseOutboundProject> outcome);
    void dashboardLoaded(TaskOutcome<brannoway::EnterpriseGlobalLegalDashboard> outcome);
    /// The page's part of an obligation update: `openProject` and `loadDashboard` for a task
    /// already running, each returning once the page has its answer.
    [[nodiscard]] EnterpriseGlobalObligationRefresh obligationRefresh();
    void loadDashboard();
    void presentCreation();
    void projectCreated(brannoway::EnterpriseOutboundProject project);
    void presentProject(brannoway::EnterpriseOutboundProject project);
    void showFailure(const std::exception_ptr &error);

    void renderHeaderAndNotice();
    void renderFigures();
    void renderJurisdictions();
    void renderProjects();
    /// The empty texts of the packs and the projects show only while the last full load that
    /// ended succeeded; before it and after a failed one, the error stands alone.
    void renderEmptyTexts();

    /// For what the page embeds that reads the store (the custody panel, the detail sheet).
    WorkspaceModel *m_model;
    EnterpriseGlobalLegalActions m_actions;
    std::optional<brannoway::EnterpriseGlobalLegalDashboard> m_dashboard;
    std::vector<brannoway::EnterpriseGlobalJurisdiction> m_jurisdictions;
    std::vector<brannoway::EnterpriseOutboundProject> m_projects;
    std::optional<brannoway::EnterpriseOutboundProject> m_selectedProject;
    std::optional<std::string> m_error;
    bool m_listsLoaded = false;
    GenerationLoader m_loader;
    bool m_shown = false;

    QPushButton *m_refresh = nullptr;
    QPushButton *m_create = nullptr;
    QLabel *m_coverageNotice = nullptr;
    QLabel *m_errorLine = nullptr;
    QWidget *m_custodySlot = nullptr;
    EnterpriseGlobalLegalFigureGrid *m_figures = nullptr;
    EnterpriseJurisdictionTileGrid *m_tiles = nullptr;
    EnterpriseContentUnavailableView *m_noPacks = nullptr;
    QWidget *m_projectList = nullptr;
    EnterpriseContentUnavailableView *m_noProjects = nullptr;
    std::vector<EnterpriseGlobalProjectRow *> m_rows;
    QPointer<EnterpriseGlobalProjectCreateView> m_createSheet;
    QPointer<EnterpriseGlobalProjectDetailView> m_projectSheet;
};

} // namespace calderwick
