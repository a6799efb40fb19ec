/*
 * Builds the lifecycle sheets as data for the register kernel, with no widgets. The helpers cover
 * splitting typed lists, turning a digest into evidence references, reading the form's digest,
 * building a picker, a row's status line and a summary object. lifecycleSheet makes the editor
 * description with its single kind and no form. lifecycleTransitionForm starts from that sheet and
 * adds the transition section, so the owner only has to add checks and the write.
 */
#include "LifecycleTransitionForm.h"

#include "Brannoway/support/Text.h"
#include "Calderwick/registers/RegisterChecks.h"
#include "Calderwick/registers/RegisterFields.h"

namespace calderwick {

std::vector<std::string> lifecycleSplit(std::string_view text)
{
    // The splitter is built on the first call and reused afterwards. The separators are a UTF-32
    // literal, so the full-width comma and semicolon each count as one character.
    static const RegisterSplitter kSplitter{.separators = U",，；;\n"};
    return kSplitter.split(text);
}

std::vector<brannoway::EnterpriseGlobalEvidenceReference> lifecycleEvidenceRefs(const std::string &sha256)
{
    // An empty digest gives an empty vector, not a reference whose sha256 is empty.
    if (sha256.empty())
        return {};
    brannoway::EnterpriseGlobalEvidenceReference reference;
    reference.sha256 = sha256;
    return {reference};
}

namespace lifecycle {

std::string digestOf(const RegisterFormState &state)
{
    // The digest is trimmed before it is lower-cased, so "  AB12  " becomes "ab12".
    return brannoway::text::asciiLowercased(state.trimmed(kEvidenceSHA));
}

RegisterField picker(std::string key, std::string label, std::string initial, const RegisterLabels &options)
{
    return fields::labelledCodes(std::move(key), std::move(label), std::move(initial), options);
}

std::string statusLine(std::initializer_list<std::string_view> facts, const std::string &status,
                       std::int64_t version)
{
    // For example, facts {"a", "b"}, status "active" and version 3 give "a · b · active · v3".
    return joinedFacts(facts) + " · " + status + " · v" + std::to_string(version);
}

brannoway::JSONValue::Object summaryObject(const std::string &text)
{
    // Empty text gives {} instead of {"summary": ""}.
    if (text.empty())
        return {};
    return {{"summary", brannoway::JSONValue(text)}};
}

} // namespace lifecycle

std::shared_ptr<RegisterDescription> lifecycleSheet(std::string title, std::string confirm, int width,
                                                    int height)
{
    auto description = std::make_shared<RegisterDescription>();
    RegisterEditorOptions &editor = description->editor;
    editor.createWord.clear();
    editor.reassessWord.clear();
    // Both modes get the same confirm text. It is copied into createConfirm and then moved into
    // reassessConfirm, so these two lines must stay in this order.
    editor.createConfirm = confirm;
    editor.reassessConfirm = std::move(confirm);
    editor.saveOrder = RegisterSaveOrder::ClosureThenDismiss;
    editor.minimumWidth = width;
    editor.minimumHeight = height;
    RegisterKind kind;
    kind.key = "lifecycle";
    kind.targetPrefix = "lifecycle-";
    kind.referenceLabel = std::move(title);
    kind.bodyStage = RegisterBodyStage::BeforeBusy;
    // The description holds exactly this one kind, which callers reach through kinds.front().
    description->kinds.push_back(std::move(kind));
    return description;
}

std::shared_ptr<RegisterDescription> lifecycleTransitionForm(std::string title,
                                                             const RegisterLabels &statuses,
                                                             std::string currentStatus, std::string warning)
{
    // 600 × 430 is the minimum size of the transition sheet.
    auto description = lifecycleSheet(std::move(title), "更新", 600, 430);
    // The whole form is one untitled section holding the picker, the digest line, the reason box
    // and the warning, in that order.
    description->kinds.front().form.sections = {
        {"",
         {lifecycle::picker(lifecycle::kTargetStatus, "目标状态", std::move(currentStatus), statuses),
          fields::line(lifecycle::kEvidenceSHA, "复核证据 SHA-256"),
          fields::lines(lifecycle::kReason, "决定理由（可选）", 2, 5), fields::notice(std::move(warning))}}};
    return description;
}

} // namespace calderwick
