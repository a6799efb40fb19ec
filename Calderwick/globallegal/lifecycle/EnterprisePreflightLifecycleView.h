#pragma once

#include "Calderwick/globallegal/lifecycle/EnterpriseGlobalLegalLifecycleActions.h"
#include "Calderwick/registers/RegisterEditorSheet.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

class EnterpriseProgressIndicator;
class LifecycleRowWidget;
class RegisterScreenModel;

/// The preflight register (F03) of one outbound project: the notice and, with write, "新增前置事项";
/// a spinner while an empty list loads, else "暂无前置事项" for an empty list; a row per item
/// with "更新" when writing is allowed; the red line of a failed load. The first time it is
/// shown it loads; each successful create or transition loads again, superseding a load still
/// running (whose answer is then dropped), and the record a write returns is not used. The
/// create and transition sheets are modal children of the view.
class EnterprisePreflightLifecycleView final : public QWidget
{
    Q_OBJECT

public:
    EnterprisePreflightLifecycleView(std::string projectID, bool canMutate,
                                     const EnterpriseGlobalLegalLifecycleActions &actions,
                                     QWidget *parent = nullptr);
    ~EnterprisePreflightLifecycleView() override;

    [[nodiscard]] RegisterScreenModel *model() const { return m_model; }
    /// None without write permission.
    [[nodiscard]] QPushButton *createButton() const { return m_create; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QLabel *emptyText() const { return m_empty; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] const std::vector<LifecycleRowWidget *> &rows() const { return m_rows; }
    /// The open create or transition sheet, if any.
    [[nodiscard]] RegisterEditorSheet *sheet() const { return m_sheet; }

    void openCreate();
    /// Opens the transition sheet of the row at `index`.
    void openTransition(std::size_t index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void rebuildRows();
    /// Opens a sheet of `description` unless one is open; a successful write reloads.
    void present(std::shared_ptr<const RegisterDescription> description);

    EnterpriseGlobalLegalLifecycleActions m_actions;
    std::string m_projectID;
    bool m_canMutate;
    RegisterScreenModel *m_model = nullptr;
    QPushButton *m_create = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QLabel *m_empty = nullptr;
    QVBoxLayout *m_rowColumn = nullptr;
    std::vector<LifecycleRowWidget *> m_rows;
    QLabel *m_error = nullptr;
    std::optional<std::uint64_t> m_shownRevision;
    QPointer<RegisterEditorSheet> m_sheet;
    bool m_appeared = false;
};

/// The register's sheets are the kernel's editor sheet over their descriptions.
using EnterprisePreflightCreateView = RegisterEditorSheet;
using EnterprisePreflightTransitionView = RegisterEditorSheet;

} // namespace calderwick
