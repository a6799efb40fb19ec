/*
 * Provides the lookups and builders that the register screens run on a register's description:
 * code labels, row comparison, link membership, the first failing check, kinds by key and
 * reassessment rules. editorTarget and historyTarget build what an editor or history sheet needs,
 * taking the identity either from a fresh UUID or from the kind's prefix and the record id.
 */
#include "RegisterKind.h"

#include "Brannoway/support/Digest.h"

#include <algorithm>

namespace calderwick {

const std::string &LabelTable::labelOf(const std::string &code) const
{
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto &entry) { return entry.first == code; });
    if (found != entries.end())
        return found->second;
    // The first entry with the code wins; an unknown code falls back to the table's otherwise
    // label, or to the code itself when there is none.
    return otherwise ? *otherwise : code;
}

bool RegisterRow::showsSameAs(const RegisterRow &other) const
{
    return id == other.id && title == other.title && facts == other.facts && statusCode == other.statusCode &&
           version == other.version && alarm == other.alarm && linkLabel == other.linkLabel &&
           detail == other.detail;
}

bool RegisterEditorInput::isLinked(const std::string &source, const std::string &id) const
{
    // An empty id or a missing source never counts as linked; otherwise the source's list is
    // fetched on each call.
    if (id.empty() || !links)
        return false;
    const std::vector<RegisterLink> records = links(source);
    return std::any_of(records.begin(), records.end(),
                       [&](const RegisterLink &link) { return link.id == id; });
}

std::optional<std::string> firstFailure(const std::vector<RegisterCheck> &checks,
                                        const RegisterEditorInput &input, RegisterEditorMode mode)
{
    // Checks run in order and the first failing one's message is returned; a check with neither
    // rule always passes, and nullopt means all passed.
    for (const RegisterCheck &check : checks) {
        // A check with both rules fails when either does.
        const bool passes = (!check.passes || check.passes(input.state, mode)) &&
                            (!check.passesWithLinks || check.passesWithLinks(input));
        if (!passes)
            return check.message;
    }
    return std::nullopt;
}

const RegisterKind *RegisterDescription::kind(const std::string &key) const
{
    const auto found =
        std::find_if(kinds.begin(), kinds.end(), [&](const RegisterKind &kind) { return kind.key == key; });
    return found == kinds.end() ? nullptr : &*found;
}

const std::string &RegisterDescription::reassessLabel(std::size_t kind) const
{
    const std::string &own = kinds.at(kind).reassessLabel;
    // A kind whose own label is empty falls back to the shared rows label.
    return own.empty() ? rows.reassessLabel : own;
}

bool RegisterDescription::reassessOpen(const std::string &status) const
{
    const auto &closed = rows.closedStatuses;
    // A status is open unless it is listed as closed, so an empty list leaves every status open.
    return std::find(closed.begin(), closed.end(), status) == closed.end();
}

RegisterEditorTarget editorTarget(const RegisterDescription &description, std::size_t kind,
                                  const RegisterRow *record)
{
    RegisterEditorTarget target;
    target.kind = kind;
    if (record != nullptr)
        target.record = *record;
    if (description.options.targets == RegisterTargetIdentity::FreshUUID)
        target.id = brannoway::randomUUID();
    else
        target.id = description.kinds.at(kind).targetPrefix + (record != nullptr ? record->id : "new");
    return target;
}

RegisterHistoryTarget historyTarget(const RegisterDescription &description, std::size_t kind,
                                    const RegisterRow &record)
{
    const RegisterKind &owner = description.kinds.at(kind);
    RegisterHistoryTarget target;
    target.id = description.options.targets == RegisterTargetIdentity::FreshUUID
                    ? brannoway::randomUUID()
                    : owner.targetPrefix + record.id;
    target.title = record.title + owner.historySuffix;
    // The loader captures copies of the kind's revisions function and the record id, so it does
    // not refer to the description or record after this returns.
    target.load = [revisions = owner.revisions, id = record.id](std::stop_token stop) {
        return revisions(id, std::move(stop));
    };
    return target;
}

} // namespace calderwick
