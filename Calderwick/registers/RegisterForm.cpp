#include "RegisterForm.h"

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
    return true;
}

const std::string &labelOf(const RegisterLabels &labels, const std::string &code)
{
    const auto found =
        std::find_if(labels.begin(), labels.end(), [&](const auto &entry) { return entry.first == code; });
    return found == labels.end() ? code : found->second;
}

const std::string &RegisterFormState::text(const std::string &key) const
{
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
    const std::string &value = text(key);
    if (value.empty())
        return std::nullopt;
    return value;
}

bool RegisterFormState::flag(const std::string &key) const
{
    return text(key) == "true";
}

void RegisterFormState::setFlag(const std::string &key, bool on)
{
    set(key, on ? "true" : "false");
}

RegisterFormState RegisterForm::defaults() const
{
    RegisterFormState state;
    for (const RegisterFormSection &section : sections) {
        for (const RegisterField &field : section.fields) {
            if (!field.key.empty())
                state.set(field.key, field.defaultValue);
        }
    }
    return state;
}

std::optional<std::string> firstFailure(const std::vector<RegisterCheck> &checks,
                                        const RegisterFormState &state, RegisterEditorMode mode,
                                        const RegisterOffered &offered)
{
    const RegisterOffered none = [](const std::string &, const std::string &) { return false; };
    for (const RegisterCheck &check : checks) {
        if (check.passes && !check.passes(state, mode))
            return check.message;
        if (check.passesWithLinks && !check.passesWithLinks(state, mode, offered ? offered : none))
            return check.message;
    }
    return std::nullopt;
}

} // namespace calderwick
