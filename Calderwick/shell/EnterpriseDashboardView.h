#pragma once

#include "Calderwick/kit/EnterpriseScreenWiring.h"
#include "Calderwick/shell/EnterpriseShellActions.h"

#include <QScrollArea>
#include <QVariantAnimation>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QGraphicsOpacityEffect;
class QPushButton;

namespace calderwick {

class DashboardCanvas;
class DashboardHeroBanner;
class EnterpriseMetricCard;
class EnterpriseOneLineLabel;
class EnterpriseQuickActionRow;
class EnterpriseSurfaceCard;
class EnterpriseSyncStatus;
class WorkspaceModel;

/// The home page: a banner with the status of the online data and the "新建案件" action, the
/// enterprise's figures, shortcuts into the main sections and the enterprise's particulars.
/// It shows what the workspace already holds and follows every change of it; it starts no
/// load and sends nothing. Its figures, shortcuts and banner action only call `select` with
/// their section through its actions (the shell switches to it, possibly from within the click: a shell that
/// replaces the page there deletes it later, not at once). On first showing, the content fades
/// in and rises into place, or appears at once while motion is reduced.
class EnterpriseDashboardView final : public QScrollArea,
                                      private EnterpriseScreenWiring<EnterpriseDashboardActions>
{
    Q_OBJECT

public:
    /// `model` must outlive the page.
    EnterpriseDashboardView(WorkspaceModel *model, EnterpriseDashboardActions actions,
                            QWidget *parent = nullptr);
    ~EnterpriseDashboardView() override;

    [[nodiscard]] EnterpriseSyncStatus *syncStatus() const;
    [[nodiscard]] QPushButton *newCaseButton() const;
    [[nodiscard]] const std::vector<EnterpriseMetricCard *> &tiles() const { return m_tiles; }
    [[nodiscard]] const std::vector<EnterpriseQuickActionRow *> &shortcutRows() const { return m_rows; }
    /// The texts of the particulars as they stand, before any cut to the width.
    [[nodiscard]] std::vector<QString> particularTexts() const;
    [[nodiscard]] EnterpriseSurfaceCard *shortcutsCard() const { return m_shortcuts; }
    [[nodiscard]] EnterpriseSurfaceCard *particularsCard() const { return m_particulars; }
    [[nodiscard]] bool cardsSideBySide() const;
    [[nodiscard]] int tileColumns() const;

    [[nodiscard]] bool hasAppeared() const { return m_hasAppeared; }
    /// The opacity of the content, 0 to 1 (1 once the appear animation ended).
    [[nodiscard]] qreal contentOpacity() const;
    /// How far below its place the content stands, in pixels (0 once in place).
    [[nodiscard]] qreal contentRise() const { return m_rise; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    EnterpriseSurfaceCard *buildShortcutsCard();
    EnterpriseSurfaceCard *buildParticularsCard();
    void apply();
    void rebuildOwnerEntries(bool owner);
    void appear();
    void setAppearProgress(qreal progress);

    DashboardHeroBanner *m_hero = nullptr;
    EnterpriseSurfaceCard *m_shortcuts = nullptr;
    EnterpriseSurfaceCard *m_particulars = nullptr;
    DashboardCanvas *m_canvas = nullptr;
    std::vector<EnterpriseMetricCard *> m_tiles;
    std::vector<EnterpriseQuickActionRow *> m_rows;
    std::array<EnterpriseOneLineLabel *, 6> m_values{};
    std::optional<bool> m_owner;
    bool m_hasAppeared = false;
    qreal m_rise = 0;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QVariantAnimation m_appear;
};

} // namespace calderwick
