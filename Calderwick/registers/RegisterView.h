#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseProgressIndicator;
class RegisterEditorSheet;
class RegisterHistorySheet;
class RegisterRowDelegate;
class RegisterRowListModel;
class RegisterScreenModel;

/// A list of register rows over `model`, drawn by `delegate`: no row is chosen, rows are as
/// tall as each needs, the pointer is followed for the drawn buttons, and there is no vertical
/// scroll bar, for a list made as tall as its rows.
[[nodiscard]] QListView *makeRegisterRowList(QAbstractItemModel *model, QAbstractItemDelegate *delegate,
                                             QWidget *parent);

/// A register screen made from its description: the notice; without read permission the lock
/// placeholder alone; else the create controls with the spinner, the error line and the rows
/// (one list, or a collapsible group per kind), or the empty placeholder once a load has
/// ended with no record. Rows are a list view over a list model with a row delegate, updated
/// in place; each list is as tall as its rows and never scrolls, so the screen that holds the
/// register is the one that scrolls. The first non-spontaneous show loads; the load stops when the view goes.
/// The buttons of a row open the history sheet and the editor sheet, modal children of the view.
/// This is the first of the families' three shapes (a list of kinds); RegisterPanel.h says
/// which family takes which.
class RegisterView : public QWidget
{
    Q_OBJECT

public:
    RegisterView(std::shared_ptr<const RegisterDescription> description, std::string projectID, bool canRead,
                 bool canWrite, QWidget *parent = nullptr);
    ~RegisterView() override;

    [[nodiscard]] RegisterScreenModel *model() const { return m_model; }
    [[nodiscard]] QLabel *notice() const { return m_notice; }
    /// The lock placeholder, the empty placeholder (none without its symbol), the error line.
    [[nodiscard]] EnterpriseContentUnavailableView *lockPlaceholder() const { return m_lock; }
    /// The text of the lock line that stands for the placeholder when the description sets one.
    [[nodiscard]] QLabel *lockLabel() const { return m_lockLabel; }
    [[nodiscard]] EnterpriseContentUnavailableView *emptyPlaceholder() const { return m_empty; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    /// The kind's create control (its group's in the `Sections` layout).
    [[nodiscard]] QPushButton *createButton(std::size_t kind) const;
    /// "当前为只读权限" in the flat layout of a `MutateOnly` register without the permission.
    [[nodiscard]] QLabel *readOnlyLine() const { return m_readOnly; }
    /// The list the kind's rows are in (the one list in the `Flat` layout).
    [[nodiscard]] QListView *listView(std::size_t kind = 0) const;
    [[nodiscard]] RegisterRowListModel *listModel(std::size_t kind = 0) const;
    [[nodiscard]] RegisterRowDelegate *rowDelegate() const { return m_delegate; }
    /// The group header of a kind in the `Sections` layout, and its empty text.
    [[nodiscard]] QToolButton *sectionHeader(std::size_t kind) const;
    [[nodiscard]] QLabel *sectionEmptyText(std::size_t kind) const;
    /// The `KindPicker` layout's group header, its kind buttons and its empty text.
    [[nodiscard]] QToolButton *groupHeader() const { return m_groupHeader; }
    [[nodiscard]] QAbstractButton *kindButton(std::size_t kind) const;
    [[nodiscard]] QLabel *kindEmptyText() const { return m_kindEmpty; }
    /// The button that loads again, and a note action's button.
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *noteActionButton(std::size_t index) const;
    [[nodiscard]] RegisterEditorSheet *editorSheet() const;
    [[nodiscard]] RegisterHistorySheet *historySheet() const;

    /// The embedding screen's new permissions: the view shows the lock or the register for them,
    /// with the rows the model holds; nothing is loaded.
    void setPermissions(bool canRead, bool canWrite);

    /// What a create button, "历史" and the reassess button of a row do.
    void openEditor(std::size_t kind, const RegisterRow *record);
    void openHistory(std::size_t kind, const RegisterRow &record);

signals:
    /// The button on the line under a row of `kind` (RegisterKind::rowExtraButton) was pressed.
    void rowExtraClicked(std::size_t kind, const calderwick::RegisterRow &row);

private:
    struct Section;

    /// The lock placeholder, or the register's controls and rows, below the notice.
    void buildBody();
    /// The lock symbol and the description's line, in place of the placeholder.
    QHBoxLayout *buildLockLine();
    void buildReadable(QVBoxLayout *column);
    /// The `Flat` and `Sections` layouts: the controls, the error line, the empty placeholder
    /// and the rows.
    void buildListed(QVBoxLayout *column);
    QWidget *buildFlat();
    QWidget *buildSections();
    RegisterRowListModel *makeRowModel();
    /// The `KindPicker` layout: the group header, then the picker, the controls, the error line,
    /// the empty text and the rows of the shown kind.
    void buildKindPicker(QVBoxLayout *column);
    /// The refresh and note action buttons, after the create controls.
    void addRegisterButtons(QHBoxLayout *controls);
    void refreshKindPicker();
    /// The last load failed and the register shows its error without the empty text.
    [[nodiscard]] bool errorAlone() const;
    QListView *makeList(RegisterRowListModel *model, QWidget *parent);
    void refresh();
    /// Takes again from the model the rows of each of the section's kinds whose list was
    /// replaced since it last did; tells whether there was one.
    bool takeRows(Section &section);
    /// A group's title with its count.
    void titleSection(Section &section);
    /// The list's height: every row it holds, whole.
    void fitRows(Section &section);
    /// A group's rows or its empty text, as it is open or closed.
    void showSection(Section &section);

    std::shared_ptr<const RegisterDescription> m_description;
    RegisterScreenModel *m_model = nullptr;
    QLabel *m_notice = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    EnterpriseContentUnavailableView *m_lock = nullptr;
    QLabel *m_lockLabel = nullptr;
    EnterpriseContentUnavailableView *m_empty = nullptr;
    QLabel *m_error = nullptr;
    QLabel *m_readOnly = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QWidget *m_content = nullptr;
    RegisterRowDelegate *m_delegate = nullptr;
    std::vector<QPushButton *> m_createButtons;
    QPushButton *m_refresh = nullptr;
    std::vector<QPushButton *> m_noteButtons;
    QToolButton *m_groupHeader = nullptr;
    QWidget *m_groupContent = nullptr;
    QButtonGroup *m_kindButtons = nullptr;
    QLabel *m_kindEmpty = nullptr;
    std::vector<Section> m_sections;
    QPointer<RegisterEditorSheet> m_editor;
    QPointer<RegisterHistorySheet> m_history;
};

} // namespace calderwick
