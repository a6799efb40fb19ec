#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdate.h"
#include "Calderwick/globallegal/EnterpriseGlobalProjectDetailLogic.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"

#include <QDialog>
#include <QPointer>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

class RegisterEditorSheet;
using EnterpriseGlobalObligationUpdateView = RegisterEditorSheet;
class WorkspaceModel;

/// The sheet of one outbound project: its scopes per jurisdiction, the facts still missing,
/// its obligations with "更新", then the register families' rows of
/// `enterpriseGlobalProjectRows()`. It sends nothing itself: each row's register loads and
/// writes through the actions it wires from `model`, the update sheet through `update`. The rights come from
/// the profile in `model`; when they change, the live register views are told. A fresher copy of the same
/// project redraws the rows in place; another project gets a sheet of its own.
class EnterpriseGlobalProjectDetailView final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseGlobalProjectDetailView(const WorkspaceModel *model,
                                      brannoway::EnterpriseOutboundProject project,
                                      EnterpriseGlobalObligationUpdate update, QWidget *parent = nullptr);
    ~EnterpriseGlobalProjectDetailView() override;

    /// A fresher copy of the project shown (the same `id`).
    void setProject(brannoway::EnterpriseOutboundProject project);

    [[nodiscard]] const brannoway::EnterpriseOutboundProject &project() const { return m_project; }
    [[nodiscard]] const EnterpriseGlobalProjectContext &context() const { return m_context; }
    /// The headers of the sheet's sections, in order, as shown.
    [[nodiscard]] QStringList sectionHeaders() const;
    /// The view of the row `index` of `enterpriseGlobalProjectRows()`.
    [[nodiscard]] QWidget *registerView(std::size_t index) const { return m_registerViews.at(index); }
    /// The "更新" button of each obligation row, in order.
    [[nodiscard]] const std::vector<QPushButton *> &updateButtons() const { return m_updateButtons; }
    [[nodiscard]] const std::optional<brannoway::EnterpriseGlobalObligation> &editing() const
    {
        return m_editing;
    }
    [[nodiscard]] EnterpriseGlobalObligationUpdateView *updateSheet() const;

private:
    void buildSummary();
    void addScopeRow(QVBoxLayout *rows, const brannoway::EnterpriseGlobalScope &scope);
    void addObligationRow(QVBoxLayout *rows, const brannoway::EnterpriseGlobalObligation &obligation);
    void profileMayHaveChanged();
    /// Tells the live register views the context as it now is.
    void updateRegisterViews();
    void edit(const brannoway::EnterpriseGlobalObligation &obligation);

    const WorkspaceModel *m_model;
    brannoway::EnterpriseOutboundProject m_project;
    EnterpriseGlobalObligationUpdate m_update;
    EnterpriseGlobalProjectContext m_context;
    QVBoxLayout *m_column = nullptr;
    /// Scopes, facts and obligations, made again for each copy of the project.
    QWidget *m_summary = nullptr;
    std::vector<QLabel *> m_summaryHeaders;
    std::vector<QLabel *> m_registerHeaders;
    std::vector<QPushButton *> m_updateButtons;
    std::vector<QWidget *> m_registerViews;
    std::optional<brannoway::EnterpriseGlobalObligation> m_editing;
    QPointer<EnterpriseGlobalObligationUpdateView> m_updateSheet;
};

} // namespace calderwick
