#include "RegisterRecordKind.h"

namespace calderwick::detail {

void bindRecordKind(RegisterKind &kind, std::shared_ptr<const void> typed,
                    const RecordKindOperations &operations)
{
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
        const bool create = input.record == nullptr;
        return [typed, send, built = body(typed.get(), input.state, input.record), create,
                target = create ? input.projectID : input.record->id](std::stop_token stop) {
            return send(typed.get(), built.get(), create, target, std::move(stop));
        };
    };
}

} // namespace calderwick::detail
