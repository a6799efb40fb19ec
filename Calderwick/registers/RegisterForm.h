#pragma once

// The form of a register editor as data: its text state, its fields and its checks.
// Widget-free; `RegisterFormBuilder` makes the widgets from it.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calderwick {

enum class RegisterEditorMode
{
    Create,
    Reassess,
};

/// Which modes a field, a guarded value or a check applies in.
enum class RegisterModes
{
    Both,
    CreateOnly,
    ReassessOnly,
};

[[nodiscard]] bool appliesIn(RegisterModes modes, RegisterEditorMode mode);

/// Codes and the labels they are shown as.
using RegisterLabels = std::vector<std::pair<std::string, std::string>>;

/// The label of `code`, or the code unchanged when `labels` does not name it.
[[nodiscard]] const std::string &labelOf(const RegisterLabels &labels, const std::string &code);

/// Every input of a form held as text, pickers included (their stored value). A key never set
/// reads as empty text.
class RegisterFormState
{
public:
    [[nodiscard]] const std::string &text(const std::string &key) const;
    void set(const std::string &key, std::string value);

    /// Trimmed of white space and line breaks at both ends.
    [[nodiscard]] std::string trimmed(const std::string &key) const;
    /// Trimmed and upper-cased (root locale).
    [[nodiscard]] std::string upperTrimmed(const std::string &key) const;
    /// Trimmed and lower-cased (root locale).
    [[nodiscard]] std::string lowerTrimmed(const std::string &key) const;
    /// The trimmed text, or nothing when it is empty.
    [[nodiscard]] std::optional<std::string> nilIfEmpty(const std::string &key) const;
    /// The stored value as is, or nothing when it is empty (a picker's "" row).
    [[nodiscard]] std::optional<std::string> selectionOrNil(const std::string &key) const;
    /// A toggle's value: on only when its text is "true".
    [[nodiscard]] bool flag(const std::string &key) const;
    void setFlag(const std::string &key, bool on);

    bool operator==(const RegisterFormState &) const = default;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

enum class RegisterFieldType
{
    /// A one-line text field.
    Line,
    /// A multi-line text field, `minimumLines` to `maximumLines` high.
    Lines,
    /// A picker over fixed codes.
    CodePicker,
    /// A picker over the records of a live list (a lookup or a kind), storing the record's id.
    LinkPicker,
    /// An integer stepper, its value held as decimal text.
    Stepper,
    /// A date and time picker whose minimum is the moment the form is shown.
    DateTime,
    /// A fixed text in caption size and orange.
    Notice,
    /// A fixed text in caption size and the secondary colour.
    Caption,
    /// A check box, its value held as "true" or "false".
    Toggle,
};

/// A further condition on another field: it holds while that field holds one of `values`, or,
/// `excluding`, while it holds none of them.
struct RegisterFieldCondition
{
    std::string field;
    std::vector<std::string> values;
    bool excluding = false;

    [[nodiscard]] bool holds(const RegisterFormState &state) const;
};

/// When a field shows. A hidden field keeps its text.
struct RegisterVisibility
{
    RegisterModes modes = RegisterModes::Both;
    /// Shown only for these kinds' keys (none: every kind), for a form that kinds share.
    std::vector<std::string> kinds;
    /// Shown only while the field `field` holds one of `values` (none: always).
    std::string field;
    std::vector<std::string> values;
    /// Every one of these holds as well.
    std::vector<RegisterFieldCondition> conditions;
};

struct RegisterField
{
    RegisterFieldType type = RegisterFieldType::Line;
    /// The text state's key (none for a notice or caption).
    std::string key;
    /// The label, or the text of a notice or caption.
    std::string label;
    std::string defaultValue;
    int minimumLines = 2;
    int maximumLines = 5;
    /// Code picker: the codes, shown as their labels when `codeLabels` names them.
    std::vector<std::string> codes;
    RegisterLabels codeLabels;
    /// Code or link picker: a first row storing "" with this text.
    std::optional<std::string> emptyOption;
    /// Link picker: the lookup's or kind's key.
    std::string linkSource;
    /// A text field that starts, when creating, with the id of the first record of this lookup
    /// or kind (empty while it has none).
    std::string firstLinkDefault;
    /// A one-line text field drawn in the monospaced body font (a digest).
    bool monospaced = false;
    /// Stepper bounds.
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    /// Date and time picker: any moment may be picked, not only those from when the form shows.
    bool anyMoment = false;
    RegisterVisibility visibility;
    /// Read-only in a reassessment (it shows the record's value).
    bool lockedWhenReassessing = false;
    /// The input is on only while every one of these holds (none: always).
    std::vector<RegisterFieldCondition> enabledWhen;
    /// Stepper: texts shown before and after the value.
    std::string prefix;
    std::string suffix;
};

struct RegisterFormSection
{
    /// No header when empty.
    std::string header;
    std::vector<RegisterField> fields;
};

struct RegisterForm
{
    std::vector<RegisterFormSection> sections;
    /// The confirm button is on only while this holds (and no save runs); none: always.
    std::function<bool(const RegisterFormState &)> confirmEnabled;
    /// Called after the user changed the field `key` (never while the form is filled from a
    /// record or its pickers are refilled); what it writes into the state is shown at once.
    std::function<void(const std::string &key, RegisterFormState &state)> userChanged;
    /// Keys the state starts with though no field of this form shows them (an editor state
    /// that several kinds' forms share); a field's own default takes precedence.
    std::vector<std::pair<std::string, std::string>> carried;

    /// The state the carried values and every field's default give.
    [[nodiscard]] RegisterFormState defaults() const;
};

/// Whether `field` shows in `mode`, for the kind `kind`, with the form's state `state`.
[[nodiscard]] bool isFieldShown(const RegisterField &field, RegisterEditorMode mode, const std::string &kind,
                                const RegisterFormState &state);

/// A rule over the form's state in a mode.
using RegisterPredicate = std::function<bool(const RegisterFormState &, RegisterEditorMode)>;

struct RegisterEditorInput;
/// A rule that also reads the records the editor offers as links (RegisterKind.h).
using RegisterLinkPredicate = std::function<bool(const RegisterEditorInput &)>;

/// A rule and the one message shown when it fails: `passes`, or `passesWithLinks` where the
/// rule reads the editor's link sources (without them every link fails).
struct RegisterCheck
{
    RegisterPredicate passes;
    std::string message;
    RegisterLinkPredicate passesWithLinks = {};
};

/// The message of the first failing check, in order.
[[nodiscard]] std::optional<std::string> firstFailure(const std::vector<RegisterCheck> &checks,
                                                      const RegisterFormState &state,
                                                      RegisterEditorMode mode);

/// A form shown alone as a modal sheet (a register that is not a list of kinds): its title, its
/// fields, its least size, and the keys emptied after every submission that was sent, whether
/// it succeeded or not (an address that must not be sent twice by mistake).
struct RegisterSheetDescription
{
    /// The headline over the fields, and the window's title unless `windowTitle` names one.
    std::string title;
    RegisterForm form;
    int minimumWidth = 0;
    int minimumHeight = 0;
    std::vector<std::string> clearedAfterSend;
    /// The window's title where it is not the headline (one title over several actions' forms).
    std::string windowTitle;
};

} // namespace calderwick
