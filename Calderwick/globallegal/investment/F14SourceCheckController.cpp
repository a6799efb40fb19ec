/*
 * Drives the source check of one due-diligence cell: pages of its evidence bindings and of its
 * project's import records are fetched as tasks, the user picks one of each, and check() asks for
 * a receipt on that pair. Every page load and check gets a ticket and the workspace context ID it
 * began under; an answer is used only while its ticket, context and selection are still current. A
 * change of context refreshes everything. A new selection or a page load drops the receipt and
 * stops a running check. Every state change emits `changed`.
 */
#include "F14SourceCheckController.h"

#include "Brannoway/diligence/EnterpriseDueDiligenceContext.h"
#include "Brannoway/session/EnterpriseSignedInMember.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/EnterpriseError.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <algorithm>
#include <utility>

namespace calderwick {

namespace {

using Error = brannoway::EnterpriseDueDiligenceSourceCheckError;

// Refused texts are for offsets the page state rejects before fetching; failed texts are for
// fetches that fail or pages the state rejects.
const QString kBindingOffsetRefused = QStringLiteral("证据绑定分页参数无效，请刷新后重试。");
const QString kBindingPageFailed = QStringLiteral("证据绑定页未通过校验或读取失败，请刷新后重试。");
const QString kImportOffsetRefused = QStringLiteral("来源分页参数无效，请刷新后重试。");
const QString kImportPageFailed = QStringLiteral("来源记录页未通过校验或读取失败，请刷新后重试。");
const QString kCheckFailed = QStringLiteral("原文核验未通过或上下文已变化，请刷新后重新选择。");

/// Requests stop on a running task and forgets it.
void stopTask(std::optional<std::stop_source> &task)
{
    // request_stop() only asks the task to stop; after reset() the slot reads empty, which the
    // page continuation treats as a forgotten load.
    if (task)
        task->request_stop();
    task.reset();
}

/// The record of `page` whose `id` is `id`.
template <typename Record>
const Record *recordOf(const brannoway::EnterpriseDueDiligenceSourcePageState<Record> &page,
                       const std::string &id)
{
    // A linear search that takes the first record with that id, or null when the loaded page holds
    // none.
    const auto found = std::find_if(page.records().begin(), page.records().end(),
                                    [&](const Record &record) { return record.id == id; });
    return found == page.records().end() ? nullptr : &*found;
}

} // namespace

F14SourceCheckController::F14SourceCheckController(brannoway::EnterpriseDueDiligenceCell cell,
                                                   const WorkspaceModel *model, F14SourceCheckActions actions,
                                                   QObject *parent)
    : QObject(parent)
    , m_cell(std::move(cell))
    , m_model(model)
    , m_actions(std::move(actions))
    , m_checkTicket(brannoway::randomUUID())
{
    // The context is recorded at construction, so modelChanged() refreshes only on a real change;
    // no page is loaded until shown() or refresh().
    m_seenContextID = contextID();
    connect(m_model, &WorkspaceModel::changed, this, &F14SourceCheckController::modelChanged);
}

F14SourceCheckController::~F14SourceCheckController()
{
    // Stops every running task and drops the pages, receipt and message before the controller
    // goes.
    invalidate();
}

std::optional<std::string> F14SourceCheckController::contextID() const
{
    const brannoway::EnterpriseWorkspaceSnapshot &snapshot = m_model->snapshot();
    const std::optional<brannoway::EnterpriseProfile> &profile =
        brannoway::session::signedInProfile(snapshot.state);
    // With no signed-in profile, or one of another enterprise, there is no context, and loadPage()
    // and check() then start nothing.
    if (!profile || profile->enterpriseID != m_cell.enterpriseID)
        return std::nullopt;
    return brannoway::diligence::dueDiligenceSourceCheckContextID(m_model->storeID(), snapshot);
}

std::optional<F14SourceCheckController::Selection> F14SourceCheckController::selection() const
{
    // Both chosen records must be on the pages now loaded; a pair the Selection constructor
    // refuses with an EnterpriseError also counts as no selection.
    const auto *binding = recordOf(m_bindingPage, m_selectedBindingID);
    const auto *record = recordOf(m_importPage, m_selectedImportID);
    if (binding == nullptr || record == nullptr)
        return std::nullopt;
    try {
        return Selection(m_cell, *binding, *record);
    } catch (const brannoway::EnterpriseError &) {
        return std::nullopt;
    }
}

std::optional<F14SourceCheckController::Receipt> F14SourceCheckController::currentReceipt() const
{
    const std::optional<Receipt> &receipt = m_state.receipt();
    // A receipt is shown only while it was accepted under a context that still holds, the
    // selection can still be formed, and the receipt validates against that selection.
    if (!receipt || !m_receiptContextID)
        return std::nullopt;
    // contextID() is present only while the signed-in enterprise is the cell's.
    if (contextID() != m_receiptContextID)
        return std::nullopt;
    const std::optional<Selection> current = selection();
    if (!current)
        return std::nullopt;
    try {
        return receipt->validated(*current);
    } catch (const brannoway::EnterpriseError &) {
        return std::nullopt;
    }
}

// The controls and events.

void F14SourceCheckController::previousBindingPage()
{
    // With no previous offset the call does nothing; the three other page moves work the same way.
    if (const auto offset = m_bindingPage.previousOffset())
        loadBindingPage(*offset);
}

void F14SourceCheckController::nextBindingPage()
{
    if (const auto offset = m_bindingPage.nextOffset())
        loadBindingPage(*offset);
}

void F14SourceCheckController::previousImportPage()
{
    if (const auto offset = m_importPage.previousOffset())
        loadImportPage(*offset);
}

void F14SourceCheckController::nextImportPage()
{
    if (const auto offset = m_importPage.nextOffset())
        loadImportPage(*offset);
}

void F14SourceCheckController::refresh()
{
    // Everything running is stopped and both selections cleared, then both lists restart at offset
    // 0.
    invalidate();
    m_selectedBindingID.clear();
    m_selectedImportID.clear();
    loadBindingPage(0);
    loadImportPage(0);
}

void F14SourceCheckController::shown()
{
    refresh();
}

void F14SourceCheckController::setSelectedBindingID(const std::string &id)
{
    // Choosing the record already chosen keeps the receipt; any other id drops it.
    if (id == m_selectedBindingID)
        return;
    m_selectedBindingID = id;
    invalidateReceipt();
}

void F14SourceCheckController::setSelectedImportID(const std::string &id)
{
    if (id == m_selectedImportID)
        return;
    m_selectedImportID = id;
    invalidateReceipt();
}

void F14SourceCheckController::modelChanged()
{
    // Every workspace change is tested, but only a different context refreshes; signing into
    // another enterprise turns the context empty, and the refreshed loads then start nothing.
    std::optional<std::string> now = contextID();
    if (now == m_seenContextID)
        return;
    m_seenContextID = std::move(now);
    refresh();
}

// The section's operations.

void F14SourceCheckController::invalidateReceipt()
{
    stopTask(m_checkTask);
    // A fresh ticket makes the answer of any stopped or earlier check fail isCurrent() in
    // finishCheck().
    m_checkTicket = brannoway::randomUUID();
    m_state.invalidate();
    m_receiptContextID.reset();
    m_checking = false;
    m_message.reset();
    emit changed();
}

void F14SourceCheckController::invalidate()
{
    invalidateReceipt();
    stopTask(m_bindingLoadTask);
    stopTask(m_importLoadTask);
    m_bindingPage.invalidate();
    m_importPage.invalidate();
    emit changed();
}

void F14SourceCheckController::loadBindingPage(std::int64_t offset)
{
    // The fetch and the cell id are captured by value, so the task does not read controller
    // members while it runs.
    loadPage(m_bindingPage, m_bindingLoadTask, m_selectedBindingID, offset, kBindingOffsetRefused,
             kBindingPageFailed,
             [fetch = m_actions.globalLegalDueDiligenceEvidenceBindings,
              cellID = m_cell.id](std::int64_t limit, std::int64_t from, std::stop_token stop) {
                 return fetch(cellID, limit, from, stop);
             });
}

void F14SourceCheckController::loadImportPage(std::int64_t offset)
{
    loadPage(m_importPage, m_importLoadTask, m_selectedImportID, offset, kImportOffsetRefused,
             kImportPageFailed,
             [fetch = m_actions.dueDiligenceSourceCheckImports,
              projectID = m_cell.projectID](std::int64_t limit, std::int64_t from, std::stop_token stop) {
                 return fetch(projectID, limit, from, stop);
             });
}

template <typename Record, typename Fetch>
void F14SourceCheckController::loadPage(brannoway::EnterpriseDueDiligenceSourcePageState<Record> &page,
                                        std::optional<std::stop_source> &task, std::string &selected,
                                        std::int64_t offset, const QString &refusedText,
                                        const QString &failedText, Fetch fetch)
{
    // A new page may lack the chosen record, so the receipt is dropped, the list's previous load
    // stopped and its selection cleared before anything else.
    invalidateReceipt();
    stopTask(task);
    selected.clear();
    const std::optional<std::string> context = contextID();
    // Without a context no load starts and `changed` still goes out for the cleared selection.
    if (!context) {
        emit changed();
        return;
    }
    std::string ticket;
    try {
        // begin() checks the offset and hands out this load's ticket; a refused offset shows its
        // message and starts no task.
        ticket = page.begin(offset, *context, m_state);
    } catch (const Error &) {
        m_message = refusedText;
        emit changed();
        return;
    }
    // The continuation holds references to the page and task slot, which are controller members;
    // the ticket it holds is compared when the answer arrives.
    task = runTask(
        this,
        [fetch = std::move(fetch), limit = page.limit(), offset](std::stop_token stop) {
            return fetch(limit, offset, stop);
        },
        [this, &page, &task, ticket, failedText](TaskOutcome<std::vector<Record>> outcome) {
            // Only the answer of the page's current load counts: a load stopped without a new
            // one was forgotten, one replaced or invalidated has another ticket or none.
            if (!task || !page.isLoading() || page.requestID() != ticket)
                return;
            // The slot is emptied first, so this load counts as ended whether it fails or
            // succeeds.
            task.reset();
            if (!outcome.succeeded()) {
                page.fail(ticket);
                m_message = failedText;
            } else {
                // Declined (another context: the page empties) or taken; a page the state refuses
                // has failed the load.
                try {
                    // The context at the answer, not at the start, is passed, so a page whose
                    // context changed during the fetch is declined.
                    page.accept(std::move(*outcome.value), ticket, contextID().value_or(std::string()));
                } catch (const Error &) {
                    m_message = failedText;
                }
            }
            emit changed();
        });
    // Sent right after the task starts, so the view shows the page as loading.
    emit changed();
}

void F14SourceCheckController::check()
{
    // Any earlier receipt is dropped first; without a context or a complete selection the method
    // returns with no check running.
    invalidateReceipt();
    const std::optional<std::string> context = contextID();
    if (!context)
        return;
    const std::optional<Selection> chosen = selection();
    if (!chosen)
        return;
    // The state's ticket replaces the controller's, so only this check's answer can pass
    // isCurrent().
    m_checkTicket = m_state.begin(*chosen, *context);
    m_checking = true;
    m_checkTask = runTask(
        this,
        [check = m_actions.checkGlobalLegalDueDiligenceSource, selection = *chosen](std::stop_token stop) {
            return check(selection, stop);
        },
        [this, selection = *chosen, ticket = m_checkTicket, context = *context](
            TaskOutcome<Receipt> outcome) { finishCheck(outcome.value, selection, ticket, context); });
    emit changed();
}

void F14SourceCheckController::finishCheck(const std::optional<Receipt> &receipt, const Selection &selection,
                                           const std::string &ticket, const std::string &contextID)
{
    // A stopped check task was stopped by an invalidation, which replaced its ticket, or by the
    // controller's end, after which nothing is delivered: the ticket test covers the stop.
    if (!isCurrent(ticket, contextID, selection))
        return;
    if (!receipt) {
        failCheck(ticket);
        return;
    }
    bool accepted = false;
    try {
        // accept() can decline without throwing; a declined receipt ends the check with no receipt
        // context and no message.
        accepted = m_state.accept(*receipt, ticket, contextID);
    } catch (const brannoway::EnterpriseError &) {
        // Nothing ran between the test above and the refusal: the check is still current.
        failCheck(ticket);
        return;
    }
    if (accepted)
        m_receiptContextID = contextID;
    m_checking = false;
    m_checkTask.reset();
    emit changed();
}

void F14SourceCheckController::failCheck(const std::string &ticket)
{
    // The failed check ends like a finished one but records no receipt context and shows
    // kCheckFailed.
    m_state.fail(ticket);
    m_receiptContextID.reset();
    m_checking = false;
    m_checkTask.reset();
    m_message = kCheckFailed;
    emit changed();
}

bool F14SourceCheckController::isCurrent(const std::string &ticket, const std::string &contextID,
                                         const Selection &selection) const
{
    // For example, choosing another binding during a check runs invalidateReceipt(), which
    // replaces the ticket, so that check's answer stops at this test.
    if (m_checkTicket != ticket)
        return false;
    if (this->contextID() != contextID)
        return false;
    return this->selection() == selection;
}

} // namespace calderwick
