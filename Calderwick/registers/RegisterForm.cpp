/*
 * Implements the form-as-data helpers: matching a field's modes to the editor mode, looking up
 * code labels, and a string-keyed text state with trimmed, cased and optional reads. It also
 * builds a form's starting state, evaluates visibility conditions and wraps the check runner for
 * callers with no link sources.
 */
#include "RegisterForm.h"

#include "Calderwick/registers/RegisterKind.h"

#include "Brannoway/support/Text.h"
#include "Brannoway/support/ValueRules.h"

#include <algorithm>

namespace calderwick {

bool appliesIn(RegisterModes modes, RegisterEditorMode mode)
{
    switch (modes) {
    case RegisterModes::Both:
        return true;
    case RegisterModes::CreateOnly:
        return mode == RegisterEditorMode::Create;
    case RegisterModes::ReassessOnly:
        return mode == RegisterEditorMode::Reassess;
    }
    // Reached only by a value outside the three enumerators, which counts as applying.
    return true;
}

// Returns a reference either into labels or to code itself, so both arguments must outlive the
// result.
const std::string &labelOf(const RegisterLabels &labels, const std::string &code)
{
    const auto found =
        std::find_if(labels.begin(), labels.end(), [&](const auto &entry) { return entry.first == code; });
    return found == labels.end() ? code : found->second;
}

const std::string &RegisterFormState::text(const std::string &key) const
{
    // A static empty string, so the reference returned for a missing key stays valid.
    static const std::string kEmpty;
    const auto found = m_values.find(key);
    return found == m_values.end() ? kEmpty : found->second;
}

void RegisterFormState::set(const std::string &key, std::string value)
{
    m_values[key] = std::move(value);
}

std::string RegisterFormState::trimmed(const std::string &key) const
{
    return brannoway::text::trimmed(text(key));
}

std::string RegisterFormState::upperTrimmed(const std::string &key) const
{
    return brannoway::text::uppercased(trimmed(key));
}

std::string RegisterFormState::lowerTrimmed(const std::string &key) const
{
    return brannoway::text::lowercased(trimmed(key));
}

std::optional<std::string> RegisterFormState::nilIfEmpty(const std::string &key) const
{
    return brannoway::nonBlank(text(key));
}

std::optional<std::string> RegisterFormState::selectionOrNil(const std::string &key) const
{
    // Not trimmed: a value of " " is returned as it is.
    const std::string &value = text(key);
    if (value.empty())
        return std::nullopt;
    return value;
}

bool RegisterFormState::flag(const std::string &key) const
{
    // Exact match only, so "True" or " true" reads as off.
    return text(key) == "true";
}

void RegisterFormState::setFlag(const std::string &key, bool on)
{
    set(key, on ? "true" : "false");
}

// Carried values go in first and field defaults overwrite them; for example, carried kind="a" and
// a field kind defaulting to "b" give "b". Among fields sharing a key, the last one wins.
RegisterFormState RegisterForm::defaults() const
{
    RegisterFormState state;
    for (const auto &[key, value] : carried)
        state.set(key, value);
    for (const RegisterFormSection &section : sections) {
        for (const RegisterField &field : section.fields) {
            if (!field.key.empty())
                state.set(field.key, field.defaultValue);
        }
    }
    return state;
}

bool RegisterFieldCondition::holds(const RegisterFormState &state) const
{
    // An unset field reads as "", so values {""} matches it; with empty values the condition never
    // holds, or always holds when excluding.
    const bool listed = std::find(values.begin(), values.end(), state.text(field)) != values.end();
    return listed != excluding;
}

bool isFieldShown(const RegisterField &field, RegisterEditorMode mode, const std::string &kind,
                  const RegisterFormState &state)
{
    // Tests run in order: mode, kind list, the single field condition, then every extra condition;
    // the empty condition list passes.
    const RegisterVisibility &visibility = field.visibility;
    if (!appliesIn(visibility.modes, mode))
        return false;
    if (!visibility.kinds.empty() &&
        std::find(visibility.kinds.begin(), visibility.kinds.end(), kind) == visibility.kinds.end())
        return false;
    if (!visibility.field.empty() &&
        !RegisterFieldCondition{visibility.field, visibility.values}.holds(state))
        return false;
    return std::all_of(visibility.conditions.begin(), visibility.conditions.end(),
                       [&](const RegisterFieldCondition &condition) { return condition.holds(state); });
}

std::optional<std::string> firstFailure(const std::vector<RegisterCheck> &checks,
                                        const RegisterFormState &state, RegisterEditorMode mode)
{
    // Runs the checks with no link records and an empty project id; the local lives for the whole
    // call that reads it.
    const std::string noProject;
    return firstFailure(checks, RegisterEditorInput{state, nullptr, noProject}, mode);
}

} // namespace calderwick
