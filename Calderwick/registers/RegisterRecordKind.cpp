/*
 * Holds text helpers for register forms and the binder that turns a record kind's typed
 * description into the plain closures of a `RegisterKind`. The functions in `bound` give the
 * readers of `RegisterFormState` one shared `(state, key)` shape. `detail::bindRecordKind` wraps
 * the function table from `RecordKindOperationsOf` so that every closure passes the type-erased
 * description back to it.
 */
#include "RegisterRecordKind.h"

namespace calderwick {

// A separator goes only between values: {"a", "b", "c"} with ", " gives "a, b, c", and an empty
// list gives "".
std::string joinedValues(const std::vector<std::string> &values, std::string_view separator)
{
    std::string text;
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (index > 0)
            text += separator;
        text += values[index];
    }
    return text;
}

namespace bound {

std::string asTyped(const RegisterFormState &state, const std::string &key)
{
    return state.text(key);
}

std::string trimmed(const RegisterFormState &state, const std::string &key)
{
    return state.trimmed(key);
}

std::string upperTrimmed(const RegisterFormState &state, const std::string &key)
{
    return state.upperTrimmed(key);
}

std::string lowerTrimmed(const RegisterFormState &state, const std::string &key)
{
    return state.lowerTrimmed(key);
}

std::optional<std::string> nilIfEmpty(const RegisterFormState &state, const std::string &key)
{
    return state.nilIfEmpty(key);
}

std::optional<std::string> upperOrNil(const RegisterFormState &state, const std::string &key)
{
    // An empty field stays `nullopt`; only a present value is upper-cased.
    std::optional<std::string> value = state.nilIfEmpty(key);
    if (value)
        value = brannoway::text::uppercased(*value);
    return value;
}

std::optional<std::string> selectionOrNil(const RegisterFormState &state, const std::string &key)
{
    return state.selectionOrNil(key);
}

bool flag(const RegisterFormState &state, const std::string &key)
{
    return state.flag(key);
}

} // namespace bound

} // namespace calderwick

namespace calderwick::detail {

void bindRecordKind(RegisterKind &kind, std::shared_ptr<const void> typed,
                    const RecordKindOperations &operations)
{
    // Each closure holds its own copy of `typed`, so the description lives as long as the kind
    // keeps any of these closures.
    kind.list = [typed, list = operations.list](const std::string &projectID, std::stop_token stop) {
        return list(typed.get(), projectID, std::move(stop));
    };
    kind.revisions = [typed, revisions = operations.revisions](const std::string &id, std::stop_token stop) {
        return revisions(typed.get(), id, std::move(stop));
    };
    kind.populate = [typed, populate = operations.populate](const RegisterRow &row,
                                                            RegisterFormState &state) {
        populate(typed.get(), row, state);
    };
    kind.buildWrite = [typed, body = operations.body,
                       send = operations.send](const RegisterEditorInput &input) -> RegisterWrite {
        // A null record means a create, so the target is the project's ID; `input.record->id` is
        // read only in the reassessment case.
        const bool create = input.record == nullptr;
        // The body is built from the form when `buildWrite` is called, and the returned write only
        // sends it, so later edits to the form do not change what is sent.
        return [typed, send, built = body(typed.get(), input.state, input.record), create,
                target = create ? input.projectID : input.record->id](std::stop_token stop) {
            return send(typed.get(), built.get(), create, target, std::move(stop));
        };
    };
}

} // namespace calderwick::detail
