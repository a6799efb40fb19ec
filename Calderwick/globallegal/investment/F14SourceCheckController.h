#pragma once

#include "Brannoway/globallegal/investment/EnterpriseDueDiligence.h"
#include "Calderwick/globallegal/investment/F14SourceCheckActions.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace calderwick {

class WorkspaceModel;

/// The state and handlers of one cell's source-check section, without widgets: a page of the
/// cell's evidence bindings and a page of the project's file-import records, one of each
/// picked, and a check of the pair whose receipt is shown only while it still fits.
///
/// Every answer is tied to what it was asked for. A page answer is applied only while its load
/// is current; a check's answer only while its ticket, the context and the selection are
/// unchanged. Any change of page, selection or context, a refresh, a new check or the end of
/// the controller makes a running task stale: its answer, success or failure, leaves no trace.
/// Each invalidation also requests stop on the running task, which may end its transfer early.
/// The model's `changed` arrives on the GUI queue in order with the tasks' results, so a
/// context change is handled before any answer that came after it.
class F14SourceCheckController final : public QObject
{
    Q_OBJECT

public:
    using BindingPage =
        brannoway::EnterpriseDueDiligenceSourcePageState<brannoway::EnterpriseDueDiligenceEvidenceBinding>;
    using ImportPage =
        brannoway::EnterpriseDueDiligenceSourcePageState<brannoway::EnterpriseFileImportRecord>;
    using Selection = brannoway::EnterpriseDueDiligenceSourceCheckSelection;
    using Receipt = brannoway::EnterpriseDueDiligenceSourceCheckReceipt;

    /// Loads nothing until `shown()`.
    F14SourceCheckController(brannoway::EnterpriseDueDiligenceCell cell, const WorkspaceModel *model,
                             F14SourceCheckActions actions, QObject *parent = nullptr);
    /// Invalidates: no answer is applied afterwards.
    ~F14SourceCheckController() override;

    F14SourceCheckController(const F14SourceCheckController &) = delete;
    F14SourceCheckController &operator=(const F14SourceCheckController &) = delete;

    [[nodiscard]] const brannoway::EnterpriseDueDiligenceCell &cell() const { return m_cell; }
    [[nodiscard]] const BindingPage &bindingPage() const { return m_bindingPage; }
    [[nodiscard]] const ImportPage &importPage() const { return m_importPage; }
    [[nodiscard]] const std::string &selectedBindingID() const { return m_selectedBindingID; }
    [[nodiscard]] const std::string &selectedImportID() const { return m_selectedImportID; }
    [[nodiscard]] const brannoway::EnterpriseDueDiligenceSourceCheckState &state() const { return m_state; }
    [[nodiscard]] const std::optional<std::string> &receiptContextID() const { return m_receiptContextID; }
    [[nodiscard]] const std::string &checkTicket() const { return m_checkTicket; }
    [[nodiscard]] bool checking() const { return m_checking; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }

    /// The store's source-check context while the signed-in enterprise is the cell's; else none.
    [[nodiscard]] std::optional<std::string> contextID() const;
    /// The picked binding and import record of the current pages as a selection of the cell;
    /// none when either is not on its page or the three do not belong together.
    [[nodiscard]] std::optional<Selection> selection() const;
    /// The accepted receipt, only while it was accepted in the current context, the enterprise
    /// is the cell's and the receipt still validates against the current selection. The section
    /// shows a receipt only through this.
    [[nodiscard]] std::optional<Receipt> currentReceipt() const;

    // The section's controls and events.

    /// "绑定上一页"
    void previousBindingPage();
    /// "绑定下一页"
    void nextBindingPage();
    /// "来源上一页"
    void previousImportPage();
    /// "来源下一页"
    void nextImportPage();
    /// "核验已绑定原文"
    void check();
    /// "刷新来源与绑定": both selections, the receipt and the message cleared, both pages loaded
    /// again from offset 0.
    void refresh();
    void setSelectedBindingID(const std::string &id);
    void setSelectedImportID(const std::string &id);
    /// The section is shown: as `refresh()`.
    void shown();

    // The section's operations the handlers are made of.

    /// Stops the running check, renews the ticket and clears the receipt, the pending check,
    /// `checking` and the message.
    void invalidateReceipt();
    /// `invalidateReceipt()`, then stops both page loads and empties both pages (limits kept).
    void invalidate();
    /// `invalidateReceipt()`, stops the binding page's load and clears its selection; then, with
    /// a context, loads the page at `offset` (a multiple of the limit, 0 to 10000).
    void loadBindingPage(std::int64_t offset);
    /// As `loadBindingPage`, for the file-import page.
    void loadImportPage(std::int64_t offset);

signals:
    /// Any of the state above may have changed.
    void changed();

private:
    template <typename Record, typename Fetch>
    void loadPage(brannoway::EnterpriseDueDiligenceSourcePageState<Record> &page,
                  std::optional<std::stop_source> &task, std::string &selected, std::int64_t offset,
                  const QString &refusedText, const QString &failedText, Fetch fetch);
    void finishCheck(const std::optional<Receipt> &receipt, const Selection &selection,
                     const std::string &ticket, const std::string &contextID);
    void failCheck(const std::string &ticket);
    [[nodiscard]] bool isCurrent(const std::string &ticket, const std::string &contextID,
                                 const Selection &selection) const;
    void modelChanged();

    brannoway::EnterpriseDueDiligenceCell m_cell;
    const WorkspaceModel *m_model = nullptr;
    F14SourceCheckActions m_actions;
    BindingPage m_bindingPage;
    ImportPage m_importPage;
    std::string m_selectedBindingID;
    std::string m_selectedImportID;
    brannoway::EnterpriseDueDiligenceSourceCheckState m_state;
    std::optional<std::string> m_receiptContextID;
    std::optional<std::stop_source> m_checkTask;
    std::optional<std::stop_source> m_bindingLoadTask;
    std::optional<std::stop_source> m_importLoadTask;
    std::string m_checkTicket;
    bool m_checking = false;
    std::optional<QString> m_message;
    /// The context last seen, to notice a change.
    std::optional<std::string> m_seenContextID;
};

} // namespace calderwick
