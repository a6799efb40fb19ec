/*
 * Implements the sheet's rules as free functions over one plain state. There are predicates that
 * gate each step, chained resets (a selection reset drops the preview, and dropping the preview
 * resets the receipt), change handlers that compare before resetting, and guards that discard
 * answers whose inputs no longer match the state. Lengths and digests are counted in characters
 * through brannoway::text, not in bytes.
 */
#include "EnterpriseAgentConfigurationLogic.h"

#include "Brannoway/support/Text.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace calderwick {

namespace {

// Example: a 30-character digest shows its first 10 characters, "…" and its last 8, and skips 12.
// A 20-character one is shown whole.
constexpr std::size_t kShortDigestThreshold = 21;
constexpr std::size_t kShortDigestHead = 10;
constexpr std::size_t kShortDigestTail = 8;

bool hasTrimmedLength(std::string_view text, std::size_t maximum)
{
    // The count is taken after trimming, so text of spaces only counts 0 and fails.
    const std::size_t count = brannoway::text::characterCount(brannoway::text::trimmed(text));
    return count >= 1 && count <= maximum;
}

// Also renews both keys and clears the step-5 and step-6 switches through the receipt reset.
void dropPreview(EnterpriseAgentConfigurationState &state)
{
    state.preview.reset();
    resetPersistentReceipt(state);
}

} // namespace

// The pointer points into state.catalog and becomes invalid once the catalogue is replaced.
const brannoway::EnterpriseGovernedAgentCatalogItem *
selectedAgent(const EnterpriseAgentConfigurationState &state)
{
    if (!state.catalog)
        return nullptr;
    const auto &agents = state.catalog->agents;
    const auto found = std::find_if(agents.begin(), agents.end(),
                                    [&](const auto &agent) { return agent.code == state.selectedAgentCode; });
    return found == agents.end() ? nullptr : &*found;
}

bool canPreview(const EnterpriseAgentConfigurationState &state)
{
    return !state.isPreviewing && hasTrimmedLength(state.objective, kAgentObjectiveLimit) &&
           !state.selectedTools.empty() && state.confirmed && selectedAgent(state) != nullptr;
}

bool hasValidTaskResource(const EnterpriseAgentConfigurationState &state)
{
    return hasTrimmedLength(state.resourceID, kAgentResourceIDLimit) && state.resourceVersion >= 1 &&
           state.resourceVersion <= kAgentResourceVersionMaximum;
}

bool canPersist(const EnterpriseAgentConfigurationState &state)
{
    // Only a save already running blocks this; a stored receipt does not.
    return !state.isPersisting && state.preview.has_value() && selectedAgent(state) != nullptr &&
           hasValidTaskResource(state) && state.persistConfirmed;
}

bool canCreateTask(const EnterpriseAgentConfigurationState &state)
{
    return state.persistentReceipt.has_value() && hasValidTaskResource(state) && state.taskCreateConfirmed &&
           !state.isCreatingTask;
}

void resetSelection(EnterpriseAgentConfigurationState &state)
{
    state.selectedTools.clear();
    // Without a matching agent the tool set stays empty, which keeps canPreview false.
    if (const auto *agent = selectedAgent(state))
        state.selectedTools.insert(agent->allowedTools.begin(), agent->allowedTools.end());
    state.confirmed = false;
    dropPreview(state);
}

void resetPersistentReceipt(EnterpriseAgentConfigurationState &state)
{
    state.persistentReceipt.reset();
    state.persistConfirmed = false;
    // Fresh keys on every reset, so a request after any change never shares a key with one sent
    // before it.
    state.idempotencyKey = brannoway::EnterpriseGovernedAgentPlanReceiptRequest::makeIdempotencyKey();
    state.taskCreateConfirmed = false;
    state.taskCreateIdempotencyKey =
        brannoway::EnterpriseGovernedAgentTaskCreateRequest::makeIdempotencyKey();
}

void applyLoadedCatalog(EnterpriseAgentConfigurationState &state,
                        brannoway::EnterpriseGovernedAgentCatalog catalog)
{
    state.catalog = std::move(catalog);
    // The first agent is picked even when it was already picked, and resetSelection runs either
    // way.
    state.selectedAgentCode =
        state.catalog->agents.empty() ? std::string() : state.catalog->agents.front().code;
    resetSelection(state);
}

bool isToolSelected(const EnterpriseAgentConfigurationState &state, const std::string &tool)
{
    return state.selectedTools.contains(tool);
}

void setToolSelected(EnterpriseAgentConfigurationState &state, const std::string &tool, bool selected)
{
    // Inserting a ticked tool or erasing an unticked one changes nothing in the set, but the
    // preview is still dropped.
    if (selected)
        state.selectedTools.insert(tool);
    else
        state.selectedTools.erase(tool);
    dropPreview(state);
}

void changeSelectedAgentCode(EnterpriseAgentConfigurationState &state, std::string code)
{
    // An unchanged value returns early, so setting the same text again does not clear later steps.
    if (code == state.selectedAgentCode)
        return;
    state.selectedAgentCode = std::move(code);
    resetSelection(state);
}

void changeObjective(EnterpriseAgentConfigurationState &state, std::string objective)
{
    if (objective == state.objective)
        return;
    state.objective = std::move(objective);
    dropPreview(state);
}

void changeResourceID(EnterpriseAgentConfigurationState &state, std::string resourceID)
{
    if (resourceID == state.resourceID)
        return;
    state.resourceID = std::move(resourceID);
    resetPersistentReceipt(state);
}

void changeResourceVersion(EnterpriseAgentConfigurationState &state, std::int64_t version)
{
    if (version == state.resourceVersion)
        return;
    state.resourceVersion = version;
    resetPersistentReceipt(state);
}

std::vector<std::string> requestedTools(const brannoway::EnterpriseGovernedAgentCatalogItem &agent,
                                        const std::set<std::string> &selected)
{
    std::vector<std::string> tools;
    // The loop walks the catalogue list, so ticked names the agent does not allow are left out.
    for (const std::string &tool : agent.allowedTools)
        if (selected.contains(tool))
            tools.push_back(tool);
    return tools;
}

void upsertGovernedTask(std::vector<brannoway::EnterpriseGovernedAgentTaskResponse> &tasks,
                        brannoway::EnterpriseGovernedAgentTaskResponse task)
{
    const auto listed = std::find_if(tasks.begin(), tasks.end(),
                                     [&](const auto &entry) { return entry.taskID == task.taskID; });
    if (listed != tasks.end()) {
        *listed = std::move(task);
        return;
    }
    // Example: with 20 tasks listed, a new ID goes first, the list reaches 21 and the last task is
    // removed.
    tasks.insert(tasks.begin(), std::move(task));
    if (tasks.size() > kGovernedTaskListLimit)
        tasks.pop_back();
}

QString shortDigest(std::string_view value)
{
    if (brannoway::text::characterCount(value) < kShortDigestThreshold)
        return QString::fromStdString(std::string(value));
    const std::string head = brannoway::text::characterPrefix(value, kShortDigestHead);
    // The tail is counted in characters too: a long identifier may hold combining marks.
    std::string rest(value.substr(head.size()));
    const std::size_t restCount = brannoway::text::characterCount(rest);
    // Since the whole value has at least 21 characters, rest has at least 11, so the subtraction
    // cannot wrap. Example: 25 characters give a 10-character head and 15 left, of which 7 are
    // skipped and 8 kept.
    const std::string skipped = brannoway::text::characterPrefix(rest, restCount - kShortDigestTail);
    // characterPrefix returns the bytes of the leading characters, so its size is a byte offset
    // that is safe to slice at.
    return QString::fromStdString(head) + QStringLiteral("…") +
           QString::fromStdString(rest.substr(skipped.size()));
}

QString objectiveCounterText(const std::string &objective)
{
    // The count is taken from the untrimmed objective, unlike the limit check, which trims.
    return QString::number(brannoway::text::characterCount(objective)) + QStringLiteral(" / ") +
           QString::number(kAgentObjectiveLimit);
}

QString planNodeDetail(const brannoway::EnterpriseGovernedAgentPlanNode &node)
{
    QString detail = QStringLiteral("预算 %1 · 重试 %2").arg(node.budgetUnits).arg(node.maxRetries);
    if (node.requiresHumanReview)
        detail += QStringLiteral(" · 必须人工复核");
    return detail;
}

std::int64_t caseVersionFromText(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const qlonglong value = locale.toLongLong(text.trimmed(), &ok);
    // A failed parse gives 0, which hasValidTaskResource rejects.
    return ok ? static_cast<std::int64_t>(value) : 0;
}

EnterpriseAgentPreviewInputs previewInputs(const EnterpriseAgentConfigurationState &state)
{
    return {state.selectedAgentCode, state.selectedTools, state.objective};
}

EnterpriseAgentReceiptInputs receiptInputs(const EnterpriseAgentConfigurationState &state)
{
    // Without a preview the receipt ID is empty.
    return {previewInputs(state), state.preview ? state.preview->receipt.receiptID : std::string(),
            state.resourceID, state.resourceVersion};
}

bool applyPreviewAnswer(EnterpriseAgentConfigurationState &state,
                        const EnterpriseAgentPreviewInputs &askedFor,
                        brannoway::EnterpriseGovernedAgentPreview preview)
{
    // A stale answer leaves the preview and the receipt untouched.
    if (previewInputs(state) != askedFor)
        return false;
    state.preview = std::move(preview);
    resetPersistentReceipt(state);
    return true;
}

bool applyReceiptAnswer(EnterpriseAgentConfigurationState &state,
                        const EnterpriseAgentReceiptInputs &askedFor,
                        brannoway::EnterpriseGovernedAgentPlanReceiptResponse receipt)
{
    // A kept receipt changes nothing else; the switches and keys stay as they are.
    if (!state.preview || receiptInputs(state) != askedFor)
        return false;
    state.persistentReceipt = std::move(receipt);
    return true;
}

} // namespace calderwick
