#pragma once

#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Calderwick/globallegal/investment/F14SourceCheckActions.h"

#include <QGroupBox>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace calderwick {

class EnterpriseProgressIndicator;
class F14SourceCheckController;
class WorkspaceModel;

/// The source check of one due-diligence cell, as widgets over its controller: the cell's line
/// and the caption; without a source-check context one orange line alone; else the evidence
/// binding and file-import pickers with their paging rows, the check and refresh buttons, and
/// the mismatch line; the receipt while it is current; the message. Everything shown is read
/// from the controller on each of its changes; the pickers pass on the user's choices only.
class F14SourceCheckSection final : public QGroupBox
{
    Q_OBJECT

public:
    F14SourceCheckSection(brannoway::EnterpriseDueDiligenceCell cell, const WorkspaceModel *model,
                          F14SourceCheckActions actions, QWidget *parent = nullptr);
    ~F14SourceCheckSection() override;

    [[nodiscard]] F14SourceCheckController *controller() const { return m_controller; }
    [[nodiscard]] QLabel *headerLine() const { return m_header; }
    [[nodiscard]] QLabel *noContextLine() const { return m_noContext; }
    [[nodiscard]] QWidget *controls() const { return m_controls; }
    [[nodiscard]] QComboBox *bindingPicker() const { return m_bindingPicker; }
    [[nodiscard]] QComboBox *importPicker() const { return m_importPicker; }
    [[nodiscard]] QPushButton *previousBindingButton() const { return m_previousBinding; }
    [[nodiscard]] QPushButton *nextBindingButton() const { return m_nextBinding; }
    [[nodiscard]] QLabel *bindingPageCaption() const { return m_bindingCaption; }
    [[nodiscard]] QPushButton *previousImportButton() const { return m_previousImport; }
    [[nodiscard]] QPushButton *nextImportButton() const { return m_nextImport; }
    [[nodiscard]] QLabel *importPageCaption() const { return m_importCaption; }
    [[nodiscard]] QPushButton *checkButton() const { return m_check; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QLabel *mismatchLine() const { return m_mismatch; }
    /// The receipt's three lines, hidden while there is no current receipt.
    [[nodiscard]] QWidget *receipt() const { return m_receipt; }
    [[nodiscard]] QList<QLabel *> receiptLines() const;
    [[nodiscard]] QLabel *messageLine() const { return m_message; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    /// A row of the previous button, the page's caption and the next button.
    void pagingRow(const QString &previous, const QString &next, QPushButton *&previousButton,
                   QPushButton *&nextButton, QLabel *&caption);
    void refresh();
    void refreshPickers();

    F14SourceCheckController *m_controller = nullptr;
    QLabel *m_header = nullptr;
    QLabel *m_noContext = nullptr;
    QWidget *m_controls = nullptr;
    QComboBox *m_bindingPicker = nullptr;
    QComboBox *m_importPicker = nullptr;
    QPushButton *m_previousBinding = nullptr;
    QPushButton *m_nextBinding = nullptr;
    QLabel *m_bindingCaption = nullptr;
    QPushButton *m_previousImport = nullptr;
    QPushButton *m_nextImport = nullptr;
    QLabel *m_importCaption = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_refresh = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QLabel *m_mismatch = nullptr;
    QWidget *m_receipt = nullptr;
    QLabel *m_receiptHeadline = nullptr;
    QLabel *m_receiptValidity = nullptr;
    QLabel *m_receiptSource = nullptr;
    QLabel *m_message = nullptr;
    /// The ids each picker was last filled with.
    std::vector<std::string> m_bindingIDs;
    std::vector<std::string> m_importIDs;
    bool m_shown = false;
};

} // namespace calderwick
