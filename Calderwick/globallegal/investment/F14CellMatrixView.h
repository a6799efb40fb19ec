#pragma once

#include "Calderwick/globallegal/investment/F14CellMatrixModel.h"

#include <QDialog>
#include <QPointer>

#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

class F14SourceCheckSection;
class RegisterFormView;

/// The cell matrix sheet of one due-diligence review: the candidate notice, the review's cells
/// with their buttons, the open cell's source check, the editor (with write permission: its
/// header, the selected cell, the mode's fields, submit and "取消当前操作") and the error line.
/// It loads each time it is shown; "刷新矩阵" loads again and "关闭" closes it. A modal child of
/// its presenter, shown over the model it owns.
class F14CellMatrixView final : public QDialog
{
    Q_OBJECT

public:
    F14CellMatrixView(F14CellMatrixTarget target, bool canWrite,
                      const EnterpriseGlobalInvestmentActions &actions, QWidget *presenter,
                      F14CellMatrixModel::Clock clock = {});

    [[nodiscard]] F14CellMatrixModel *model() const { return m_model; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refreshButton; }
    [[nodiscard]] QPushButton *closeButton() const { return m_closeButton; }
    [[nodiscard]] QLabel *emptyText() const { return m_empty; }
    /// Per cell row: the headline, the caption and its buttons (none where not offered).
    struct CellRow
    {
        QLabel *headline = nullptr;
        QLabel *caption = nullptr;
        QPushButton *reassess = nullptr;
        QPushButton *evidence = nullptr;
        QPushButton *sourceCheck = nullptr;
    };
    [[nodiscard]] const std::vector<CellRow> &cellRows() const { return m_cellRows; }
    [[nodiscard]] F14SourceCheckSection *sourceCheckSection() const;
    /// The section standing for a source check without a workspace.
    [[nodiscard]] QGroupBox *sourceCheckUnavailable() const { return m_unavailable; }
    /// The editor's group (none without write permission), its selected cell line, its form and
    /// its buttons.
    [[nodiscard]] QGroupBox *editor() const { return m_editor; }
    [[nodiscard]] QLabel *selectedLine() const { return m_selectedLine; }
    [[nodiscard]] RegisterFormView *form() const { return m_form; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] QPushButton *cancelOperationButton() const { return m_cancelOperation; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildEditor(QVBoxLayout *column);
    void refresh();
    void rebuildRows();
    void refreshSourceCheck();
    void refreshEditor();

    F14CellMatrixModel *m_model = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_rowsBox = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr;
    std::vector<CellRow> m_cellRows;
    std::vector<brannoway::EnterpriseDueDiligenceCell> m_shownRows;
    QVBoxLayout *m_sourceCheckSlot = nullptr;
    QPointer<F14SourceCheckSection> m_section;
    std::string m_sectionKey;
    QGroupBox *m_unavailable = nullptr;
    QGroupBox *m_editor = nullptr;
    QLabel *m_selectedLine = nullptr;
    RegisterFormView *m_form = nullptr;
    RegisterFormState m_shownFields;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancelOperation = nullptr;
    QLabel *m_error = nullptr;
};

} // namespace calderwick
