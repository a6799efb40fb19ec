#pragma once

#include "Calderwick/diligence/EnterpriseEntityDiligenceActions.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceLogic.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceSheet.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <stop_token>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseEntityDiligenceCommandSheet;
class EnterpriseEntityDiligenceStore;
class EnterpriseSymbolView;
class WorkspaceModel;

/// The screen of the section "主体资信": the subject ledger on the left, the selected subject's
/// header, governance banner, tabs and message line on the right. It owns one diligence store
/// and shows only what that store publishes; it writes nothing itself, every write goes
/// through a command sheet it opens.
///
/// Loads: the first showing with an empty store refreshes once, and that load is stopped when
/// the screen goes; "刷新" and the selection's loads run to their end. Every change of the
/// list's selection the user makes, by mouse or keyboard, selects that subject in the store
/// and loads its detail; a selection the store makes itself starts no second load.
class EnterpriseEntityDiligenceWorkbenchView final : public QWidget
{
    Q_OBJECT

public:
    /// The register keeps no slice of the store: `model` is taken as every section's is, and
    /// the screen's state lives in its diligence store, which reaches the register through
    /// `actions` alone.
    EnterpriseEntityDiligenceWorkbenchView(WorkspaceModel *model, EnterpriseEntityDiligenceActions actions,
                                           QWidget *parent = nullptr);
    ~EnterpriseEntityDiligenceWorkbenchView() override;

    [[nodiscard]] EnterpriseEntityDiligenceStore *store() const { return m_store; }
    [[nodiscard]] EnterpriseEntityDiligenceTab tab() const { return m_tab; }
    /// The sheet being presented, if any.
    [[nodiscard]] const std::optional<EnterpriseEntityDiligenceSheet> &activeSheet() const
    {
        return m_activeSheet;
    }
    [[nodiscard]] EnterpriseEntityDiligenceCommandSheet *commandSheet() const;

    // The parts of the screen, for tests and the accessibility tree.
    [[nodiscard]] QSplitter *splitter() const { return m_splitter; }
    [[nodiscard]] QPushButton *createSubjectButton() const { return m_createSubject; }
    [[nodiscard]] QListWidget *subjectList() const { return m_subjectList; }
    [[nodiscard]] SubjectLedgerBody ledgerBody() const;
    [[nodiscard]] QLabel *loadingLabel() const { return m_loadingLabel; }
    [[nodiscard]] EnterpriseContentUnavailableView *emptyLedger() const { return m_emptyLedger; }
    /// Whether the right column shows "选择主体" in place of a subject.
    [[nodiscard]] bool showsSelectPrompt() const;
    [[nodiscard]] EnterpriseContentUnavailableView *selectPrompt() const { return m_selectPrompt; }
    [[nodiscard]] QLabel *subjectTitle() const { return m_subjectTitle; }
    [[nodiscard]] QLabel *subjectLine() const { return m_subjectLine; }
    [[nodiscard]] QPushButton *recordMenuButton() const { return m_recordMenu; }
    [[nodiscard]] QAction *authorizationAction() const { return m_addAuthorization; }
    [[nodiscard]] QAction *snapshotAction() const { return m_addSnapshot; }
    [[nodiscard]] QAction *relationshipAction() const { return m_addRelationship; }
    [[nodiscard]] QAction *correctionAction() const { return m_addCorrection; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QTabBar *tabBar() const { return m_tabBar; }
    /// The message line; hidden while the store holds no message.
    [[nodiscard]] QWidget *messageLine() const { return m_messageLine; }
    [[nodiscard]] QLabel *messageLabel() const { return m_messageLabel; }
    [[nodiscard]] EnterpriseSymbolView *messageSymbol() const { return m_messageSymbol; }
    [[nodiscard]] QScrollArea *tabScrollArea() const { return m_tabScroll; }
    /// The body of the current tab, rebuilt whenever what it shows changes.
    [[nodiscard]] QWidget *tabBody() const { return m_tabBody; }

    /// Presents the command sheet for `sheet`; a sheet with another `id` replaces an open one.
    void present(EnterpriseEntityDiligenceSheet sheet);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildLedger();
    QWidget *buildLedgerHeader(QWidget *parent);
    QWidget *buildDetail();
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildBanner(QWidget *parent);
    QWidget *buildTabRow(QWidget *parent);
    QWidget *buildTabArea(QWidget *parent);

    void rebuildRows();
    /// Highlights the store's selection; a move the program makes is never taken for a choice.
    void showSelection();
    void userSelected(int row);
    void updateLedger();
    void updateDetail();
    void updateHeaderControls();
    void updateMessage();
    void rebuildTabBody();

    EnterpriseEntityDiligenceStore *m_store;
    EnterpriseEntityDiligenceTab m_tab = EnterpriseEntityDiligenceTab::Overview;
    std::optional<EnterpriseEntityDiligenceSheet> m_activeSheet;
    QPointer<EnterpriseEntityDiligenceCommandSheet> m_commandSheet;
    /// Stops the appearance load when the screen goes.
    std::stop_source m_appearanceStop;
    bool m_appeared = false;

    QSplitter *m_splitter = nullptr;
    QPushButton *m_createSubject = nullptr;
    QStackedWidget *m_ledgerStack = nullptr;
    QWidget *m_loading = nullptr;
    QLabel *m_loadingLabel = nullptr;
    QListWidget *m_subjectList = nullptr;
    EnterpriseContentUnavailableView *m_emptyLedger = nullptr;

    QStackedWidget *m_detailStack = nullptr;
    EnterpriseContentUnavailableView *m_selectPrompt = nullptr;
    QWidget *m_detail = nullptr;
    QLabel *m_subjectTitle = nullptr;
    QLabel *m_subjectLine = nullptr;
    QPushButton *m_recordMenu = nullptr;
    QAction *m_addAuthorization = nullptr;
    QAction *m_addSnapshot = nullptr;
    QAction *m_addRelationship = nullptr;
    QAction *m_addCorrection = nullptr;
    QPushButton *m_refresh = nullptr;
    QTabBar *m_tabBar = nullptr;
    QScrollArea *m_tabScroll = nullptr;
    QVBoxLayout *m_tabLayout = nullptr;
    QWidget *m_messageLine = nullptr;
    EnterpriseSymbolView *m_messageSymbol = nullptr;
    QLabel *m_messageLabel = nullptr;
    QWidget *m_tabBody = nullptr;
};

} // namespace calderwick
