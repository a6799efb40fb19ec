#pragma once

#include "Brannoway/cases/EnterpriseCase.h"
#include "Calderwick/cases/EnterpriseCasesActions.h"
#include "Calderwick/kit/EnterpriseRowWrites.h"
#include "Calderwick/kit/EnterpriseStoreListScreen.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <vector>

class QLabel;
class QMessageBox;
class QPushButton;

namespace calderwick {

class EnterpriseCaseDetailView;
class EnterpriseCaseEditor;
class EnterpriseLegalIDECapabilityEntry;
class WorkspaceModel;

/// One case of the list: its title, its attributes line, the legal IDE entry and the buttons
/// "查看", "编辑" and "删除", which only report to the screen.
class EnterpriseCaseRow final : public QFrame
{
    Q_OBJECT

public:
    struct Handlers
    {
        std::function<void(const brannoway::EnterpriseCase &)> view;
        std::function<void(const brannoway::EnterpriseCase &)> edit;
        std::function<void(const brannoway::EnterpriseCase &)> remove;
    };

    EnterpriseCaseRow(brannoway::EnterpriseCase item, const EnterpriseLegalIDEOpening &openLegalIDE,
                      const Handlers &handlers, bool deleting, QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseCase &item() const { return m_item; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] EnterpriseLegalIDECapabilityEntry *legalIDEEntry() const { return m_legalIDE; }
    [[nodiscard]] QPushButton *viewButton() const { return m_view; }
    [[nodiscard]] QPushButton *editButton() const { return m_edit; }
    [[nodiscard]] QPushButton *deleteButton() const { return m_delete; }

private:
    brannoway::EnterpriseCase m_item;
    QLabel *m_title;
    QLabel *m_subtitle;
    EnterpriseLegalIDECapabilityEntry *m_legalIDE;
    QPushButton *m_view;
    QPushButton *m_edit;
    QPushButton *m_delete;
};

/// The screen of the section "案件管理": the enterprise's cases as the workspace holds them (the
/// first page the reload read, patched by saves and deletes), with creating, viewing, editing
/// and deleting. It loads no list of its own. Each action is one store call off the GUI thread;
/// saves and deletes run on when the screen goes, and while one runs its own button ("保存到线上"
/// of the editor that started it, "删除" of that case's row) stays disabled. Every failure
/// shows the alert "操作未完成" with the error's text and leaves what was typed in place.
class EnterpriseCasesView final : public EnterpriseStoreListScreen
{
    Q_OBJECT

public:
    /// `model` must outlive the screen.
    EnterpriseCasesView(WorkspaceModel *model, EnterpriseCasesActions actions, QWidget *parent = nullptr);

    [[nodiscard]] QPushButton *newCaseButton() const { return actionButton(); }
    [[nodiscard]] const std::vector<EnterpriseCaseRow *> &rows() const { return m_rows; }
    [[nodiscard]] EnterpriseCaseEditor *editor() const;
    [[nodiscard]] EnterpriseCaseDetailView *detail() const;

private:
    /// Rebuilds the rows when another list of cases is published, or at once with `force`.
    void apply(bool force) override;
    void openEditor(const brannoway::EnterpriseCaseDraft &draft);
    void saveCase();
    void openDetail(const brannoway::EnterpriseCase &item);
    void showDetail(brannoway::EnterpriseCase item);
    void editFromDetail();
    void deleteCase(const brannoway::EnterpriseCase &item);

    EnterpriseCasesActions m_actions;
    std::vector<EnterpriseCaseRow *> m_rows;
    /// The deletes that run, by case identifier.
    EnterpriseRowWrites m_deletes{[this] { apply(true); }};
    QPointer<EnterpriseCaseEditor> m_editor;
    QPointer<EnterpriseCaseDetailView> m_detail;
};

} // namespace calderwick
