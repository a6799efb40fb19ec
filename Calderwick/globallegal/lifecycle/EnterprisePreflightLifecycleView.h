#pragma once

#include "Calderwick/globallegal/lifecycle/EnterpriseGlobalLegalLifecycleActions.h"
#include "Calderwick/globallegal/lifecycle/LifecycleRegisterView.h"

#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseProgressIndicator;

/// The preflight register (F03) of one outbound project: the notice and, with write, "新增前置事项";
/// a spinner while an empty list loads, else "暂无前置事项" for an empty list; a row per item
/// with "更新" when writing is allowed; the red line of a failed load. The first time it is
/// shown it loads; each successful create or transition loads again, superseding a load still
/// running (whose answer is then dropped), and the record a write returns is not used. The
/// create and transition sheets are modal children of the view.
class EnterprisePreflightLifecycleView final : public LifecycleRegisterView
{
    Q_OBJECT

public:
    EnterprisePreflightLifecycleView(std::string projectID, bool canMutate,
                                     const EnterpriseGlobalLegalLifecycleActions &actions,
                                     QWidget *parent = nullptr);
    ~EnterprisePreflightLifecycleView() override;

    /// None without write permission.
    [[nodiscard]] QPushButton *createButton() const { return canMutate() ? m_create : nullptr; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QLabel *emptyText() const { return m_empty; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] const std::vector<LifecycleRowWidget *> &rows() const { return m_rows.rows; }

    void openCreate();
    /// Opens the transition sheet of the row at `index`.
    void openTransition(std::size_t index);

private:
    void permissionChanged() override;
    void refresh();

    EnterpriseGlobalLegalLifecycleActions m_actions;
    QPushButton *m_create = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QLabel *m_empty = nullptr;
    RowColumn m_rows;
    QLabel *m_error = nullptr;
};

/// The register's sheets are the kernel's editor sheet over their descriptions.
using EnterprisePreflightCreateView = RegisterEditorSheet;
using EnterprisePreflightTransitionView = RegisterEditorSheet;

struct EnterpriseGlobalProjectSheetRow;

/// The preflight register's row of the project sheet, written under the sheet's own right.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterprisePreflightRow();

} // namespace calderwick
