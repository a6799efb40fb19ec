#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace calderwick {

// -- Forms shown alone (RegisterFormSheet and the families' own sheets) --

/// A submission a form shown alone started: `finished` gets its failure, or null once it and the
/// presenter's reload after it have ended. Called on the GUI thread. The work runs on the
/// presenter, so that it and the reload finish even when the sheet has gone.
using RegisterSheetSubmission = std::function<void(std::function<void(std::exception_ptr)> finished)>;

/// The save of a form shown alone: its checks, run in order before anything is sent (the first
/// that fails is the form's message and nothing is sent), then the submission `submit` starts
/// with the body it builds from the state that passed them.
struct RegisterSheetSave
{
    std::vector<RegisterCheck> checks;
    std::function<RegisterSheetSubmission(const RegisterFormState &)> submit;
};

// -- end of forms shown alone --

/// The save of a register editor, without widgets. `save()` runs the kind's checks before the
/// busy flag (the first failure is the red line: nothing is sent, the flag is not touched),
/// builds the body where the kind says, sets the flag and clears the error, runs the checks
/// after the flag (a failure ends the save as a failed write does), then the write through
/// `runTask` with `WhenOwnerGone::LetFinish`. The outcome is delivered while the presenter
/// lives: the sheet's part (close, busy flag, error) only while the sheet still lives, the
/// presenter's part (`onSaved`) whatever became of the sheet. A failure shows its user text and
/// keeps every input. The order of closing and `onSaved` is the description's `SaveOrder`. A
/// `RefuseLoad` register refuses a saved record that crosses the boundary with its alarm text;
/// after a create so refused the confirm button stays off, since the service stored the record
/// and pressing again would store it twice.
class RegisterEditorFlow
{
public:
    struct Hooks
    {
        /// The flow's state changed (busy flag, error).
        std::function<void()> changed;
        /// Closes the sheet.
        std::function<void()> dismiss;
        /// The presenter's closure after a successful write (its reload).
        std::function<void()> onSaved;
        /// The records a link source offers, for the checks a save runs on the links.
        std::function<std::vector<RegisterLink>(const std::string &source)> links;
        /// A form shown alone: runs once each submission has ended, whichever way, before its
        /// outcome shows.
        std::function<void()> sent;
    };

    /// `sheet` is the object whose life the sheet's part follows, `presenter` the one the
    /// presenter's part follows; the flow lives no longer than `sheet`.
    RegisterEditorFlow(std::shared_ptr<const RegisterDescription> description, RegisterEditorTarget target,
                       std::string projectID, QObject *sheet, QObject *presenter, Hooks hooks);
    /// The flow of a form shown alone: its state starts as `state`, `save` is its checks and its
    /// submission. It has no kind: only `state`, `isSubmitting`, `error` and `save` apply. A save
    /// refused by a check shows its message; one that passed is busy until its submission has
    /// ended, then shows the failure's user text or closes the sheet (`dismiss`).
    RegisterEditorFlow(RegisterFormState state, RegisterSheetSave save, QObject *sheet, Hooks hooks);

    [[nodiscard]] const RegisterKind &kind() const;
    [[nodiscard]] RegisterEditorMode mode() const;
    [[nodiscard]] const RegisterEditorTarget &target() const { return m_target; }
    [[nodiscard]] RegisterFormState &state() { return m_state; }
    [[nodiscard]] const RegisterFormState &state() const { return m_state; }
    [[nodiscard]] bool isSubmitting() const { return m_isSubmitting; }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    /// "登记"/"复评" followed by the kind's reference label.
    [[nodiscard]] std::string title() const;
    [[nodiscard]] std::string confirmTitle() const;
    /// Off while a save runs, after a create whose stored record was refused, or while the
    /// form's own predicate says no.
    [[nodiscard]] bool confirmEnabled() const;

    /// Seeds the form and fills it from the record, the first time only; later calls change
    /// nothing.
    void populateIfNeeded();
    /// Creating: each field naming a `firstLinkDefault` starts with the id of that source's
    /// first record in `links`.
    void seedLinkDefaults(const std::function<std::vector<RegisterLink>(const std::string &)> &links);
    void save();

private:
    void saveAlone();
    void fail(std::string message);
    void succeed();

    std::shared_ptr<const RegisterDescription> m_description;
    RegisterEditorTarget m_target;
    std::string m_projectID;
    QPointer<QObject> m_sheet;
    QPointer<QObject> m_presenter;
    Hooks m_hooks;
    RegisterFormState m_state;
    bool m_initialized = false;
    bool m_isSubmitting = false;
    bool m_storedButRefused = false;
    std::optional<std::string> m_error;
    /// The checks and submission of a form shown alone.
    std::optional<RegisterSheetSave> m_alone;
};

} // namespace calderwick
