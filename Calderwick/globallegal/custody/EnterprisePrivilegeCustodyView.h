#pragma once

#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyActions.h"
#include "Calderwick/globallegal/custody/EnterprisePrivilegeCustodyPanel.h"

#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace brannoway {
struct EnterpriseCasesSlice;
}

namespace calderwick {

class WorkspaceModel;

/// The panel "特权候选与元数据审计导出" of the global legal centre: pick one of the enterprise's
/// cases (read from the store through `model`, the picker redrawn when they change, the chosen
/// case kept), open or fetch its privilege-candidate matter, read the matter's candidate entries
/// (the first 20 listed) and ask for a metadata export receipt. It creates no entries. One
/// operation at a time, each started by a button; the message line is replaced, never cleared.
class EnterprisePrivilegeCustodyView final : public QWidget
{
    Q_OBJECT

public:
    EnterprisePrivilegeCustodyView(WorkspaceModel *model, EnterprisePrivilegeCustodyActions actions,
                                   QWidget *parent = nullptr);
    ~EnterprisePrivilegeCustodyView() override;

    [[nodiscard]] const EnterprisePrivilegeCustodyPanelState &state() const { return m_state; }
    [[nodiscard]] QToolButton *header() const { return m_header; }
    [[nodiscard]] QComboBox *casePicker() const { return m_cases; }
    [[nodiscard]] QPushButton *createMatterButton() const { return m_createMatter; }
    [[nodiscard]] QPushButton *refreshEntriesButton() const { return m_refreshEntries; }
    [[nodiscard]] QPushButton *createExportButton() const { return m_createExport; }
    [[nodiscard]] QLabel *matterLine() const { return m_matterLine; }
    /// The subject line of each listed entry.
    [[nodiscard]] const std::vector<QLabel *> &entrySubjects() const { return m_entrySubjects; }
    [[nodiscard]] QLabel *messageLine() const { return m_message; }

private:
    QWidget *buildContent(QWidget *parent);
    /// Refills the picker when the store's cases were replaced.
    void readCases();
    void createMatter();
    /// Reads the matter's entries, then `then` (the end of the operation).
    void readEntries();
    void createExport();
    void finish();
    void refresh();
    void rebuildEntries();

    WorkspaceModel *m_model;
    EnterprisePrivilegeCustodyActions m_actions;
    EnterprisePrivilegeCustodyPanelState m_state;
    std::shared_ptr<const brannoway::EnterpriseCasesSlice> m_shownCases;

    QToolButton *m_header = nullptr;
    QWidget *m_content = nullptr;
    QComboBox *m_cases = nullptr;
    QPushButton *m_createMatter = nullptr;
    QPushButton *m_refreshEntries = nullptr;
    QPushButton *m_createExport = nullptr;
    QLabel *m_matterLine = nullptr;
    QVBoxLayout *m_entries = nullptr;
    std::vector<QLabel *> m_entrySubjects;
    QLabel *m_message = nullptr;
};

} // namespace calderwick
