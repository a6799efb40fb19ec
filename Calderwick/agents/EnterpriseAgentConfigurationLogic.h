#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentCatalog.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPlanReceipt.h"
#include "Brannoway/agents/EnterpriseGovernedAgentPreview.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"
#include "Brannoway/agents/EnterpriseGovernedAgentTaskCommands.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QLocale;

namespace calderwick {

// The governed-agent planning sheet without its widgets: one state and the rules that read and
// change it. Each step clears what lies after it: another agent (or a catalogue load) clears
// the tools' ticks, the step-3 switch, the preview and the receipt; an edited objective or a
// toggled tool clears the preview and the receipt; a new preview or a changed case binding
// clears the receipt. A receipt reset also turns the step-5 and step-6 switches off and renews
// both keys. No reset touches the objective, the case binding or the task list.

inline constexpr std::size_t kAgentObjectiveLimit = 2000;
inline constexpr std::size_t kAgentResourceIDLimit = 128;
inline constexpr std::int64_t kAgentResourceVersionMaximum = 2147483647;
/// The most tasks step 6 lists, and the page it asks the service for.
inline constexpr std::size_t kGovernedTaskListLimit = 20;

struct EnterpriseAgentConfigurationState
{
    std::optional<brannoway::EnterpriseGovernedAgentCatalog> catalog;
    /// The `code` of the picked agent; empty when none.
    std::string selectedAgentCode;
    std::set<std::string> selectedTools;
    /// As typed; the workspace trims it before sending.
    std::string objective;
    bool confirmed = false;
    std::optional<brannoway::EnterpriseGovernedAgentPreview> preview;
    /// The case binding as typed in step 5, resent with every command of the task list.
    std::string resourceID;
    std::int64_t resourceVersion = 1;
    bool persistConfirmed = false;
    std::optional<brannoway::EnterpriseGovernedAgentPlanReceiptResponse> persistentReceipt;
    std::string idempotencyKey = brannoway::EnterpriseGovernedAgentPlanReceiptRequest::makeIdempotencyKey();
    /// At most `kGovernedTaskListLimit` tasks of distinct IDs, in the order shown.
    std::vector<brannoway::EnterpriseGovernedAgentTaskResponse> governedTasks;
    bool taskCreateConfirmed = false;
    std::string taskCreateIdempotencyKey =
        brannoway::EnterpriseGovernedAgentTaskCreateRequest::makeIdempotencyKey();
    bool isLoading = false;
    bool isPreviewing = false;
    bool isPersisting = false;
    bool isLoadingTasks = false;
    bool isCreatingTask = false;
    std::optional<QString> errorMessage;
};

/// The catalogue's first agent whose code is the picked one; none without a catalogue or match.
const brannoway::EnterpriseGovernedAgentCatalogItem *
selectedAgent(const EnterpriseAgentConfigurationState &state);

bool canPreview(const EnterpriseAgentConfigurationState &state);
/// An existing receipt does not disable saving again.
bool canPersist(const EnterpriseAgentConfigurationState &state);
/// The case identifier, trimmed, of 1 to 128 characters and a version of 1 to 2147483647.
bool hasValidTaskResource(const EnterpriseAgentConfigurationState &state);
bool canCreateTask(const EnterpriseAgentConfigurationState &state);

/// Ticks every tool of the picked agent, turns the step-3 switch off, drops the preview and
/// resets the receipt.
void resetSelection(EnterpriseAgentConfigurationState &state);
/// Drops the receipt, turns the step-5 and step-6 switches off and renews both keys.
void resetPersistentReceipt(EnterpriseAgentConfigurationState &state);

/// A stored catalogue picks its first agent (none when the list is empty) and resets the
/// selection even when the same agent stays picked.
void applyLoadedCatalog(EnterpriseAgentConfigurationState &state,
                        brannoway::EnterpriseGovernedAgentCatalog catalog);

/// The switch of one tool: reading, and writing (which drops the preview and the receipt).
bool isToolSelected(const EnterpriseAgentConfigurationState &state, const std::string &tool);
void setToolSelected(EnterpriseAgentConfigurationState &state, const std::string &tool, bool selected);

// The change handlers: each runs its reset only when the value really changes.
void changeSelectedAgentCode(EnterpriseAgentConfigurationState &state, std::string code);
void changeObjective(EnterpriseAgentConfigurationState &state, std::string objective);
void changeResourceID(EnterpriseAgentConfigurationState &state, std::string resourceID);
void changeResourceVersion(EnterpriseAgentConfigurationState &state, std::int64_t version);

/// The agent's tools that are ticked, in catalogue order (never in the order of ticking).
std::vector<std::string> requestedTools(const brannoway::EnterpriseGovernedAgentCatalogItem &agent,
                                        const std::set<std::string> &selected);

/// A created or changed task merged into the list: a listed ID is replaced where it stands;
/// a new one goes first, and the last task drops out when the list grows past 20.
void upsertGovernedTask(std::vector<brannoway::EnterpriseGovernedAgentTaskResponse> &tasks,
                        brannoway::EnterpriseGovernedAgentTaskResponse task);

/// A digest or other long identifier as shown: whole below 21 characters, else its first 10
/// characters, "…" and its last 8.
QString shortDigest(std::string_view value);

/// The objective's characters exactly as typed, spaces and line breaks included: "7 / 2000".
QString objectiveCounterText(const std::string &objective);
/// "预算 10 · 重试 0", with " · 必须人工复核" when the node needs a human review.
QString planNodeDetail(const brannoway::EnterpriseGovernedAgentPlanNode &node);

/// The case version field's text, a whole number in `locale`'s form (group separators
/// allowed), as a 64-bit integer; 0 (out of range) for anything else.
std::int64_t caseVersionFromText(const QString &text, const QLocale &locale);

/// What a preview was asked for. Its answer is kept only while these still hold: an answer to
/// an objective or a choice no longer on screen must not be shown, nor persisted.
struct EnterpriseAgentPreviewInputs
{
    std::string agentCode;
    std::set<std::string> tools;
    std::string objective;
    bool operator==(const EnterpriseAgentPreviewInputs &) const = default;
};
EnterpriseAgentPreviewInputs previewInputs(const EnterpriseAgentConfigurationState &state);

/// What a receipt was asked for: the preview's inputs, the preview itself (by its receipt ID)
/// and the case binding.
struct EnterpriseAgentReceiptInputs
{
    EnterpriseAgentPreviewInputs preview;
    std::string previewReceiptID;
    std::string resourceID;
    std::int64_t resourceVersion = 0;
    bool operator==(const EnterpriseAgentReceiptInputs &) const = default;
};
EnterpriseAgentReceiptInputs receiptInputs(const EnterpriseAgentConfigurationState &state);

/// Stores a preview answer, with a receipt reset, when the inputs it was asked for still hold;
/// tells whether it was kept. The busy flag is the caller's.
bool applyPreviewAnswer(EnterpriseAgentConfigurationState &state,
                        const EnterpriseAgentPreviewInputs &askedFor,
                        brannoway::EnterpriseGovernedAgentPreview preview);
/// Stores a receipt answer when the inputs it was asked for still hold; tells whether it was kept.
bool applyReceiptAnswer(EnterpriseAgentConfigurationState &state,
                        const EnterpriseAgentReceiptInputs &askedFor,
                        brannoway::EnterpriseGovernedAgentPlanReceiptResponse receipt);

} // namespace calderwick
