#pragma once

// The description a register screen is made from. A register family writes its kinds, lookups,
// texts and options as values of these types; the kernel (RegisterScreenModel, RegisterView,
// RegisterEditorSheet, RegisterHistorySheet) has no code path of its own for any family.
// Widget-free and free of JSON: every family header includes it.

#include "Brannoway/support/EnterpriseError.h"
#include "Calderwick/registers/RegisterForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace calderwick {

/// Codes mapped to labels; a code missing from the table is shown unchanged, or as `otherwise`
/// when the table has one.
struct LabelTable
{
    std::vector<std::pair<std::string, std::string>> entries;
    std::optional<std::string> otherwise = {};

    [[nodiscard]] const std::string &labelOf(const std::string &code) const;
};

/// What a row shows of one record, made by its kind off the GUI thread.
struct RegisterRow
{
    std::string id;
    std::string title;
    /// The key facts, already joined.
    std::string facts;
    std::string statusCode;
    std::int64_t version = 0;
    /// The record claims an effect outside the client's reach.
    bool alarm = false;
    /// The text of the record as a link option ("a · b"); empty for a kind that is never linked.
    std::string linkLabel;
    /// The line under the facts in place of the version line, the status already in it (the
    /// row then shows no status beside its title); empty: the version line.
    std::string detail;
    /// The decoded record, for the kind's own populate and body builders.
    std::shared_ptr<const void> record;

    /// Equal in what the row shows (the record behind it is not compared).
    [[nodiscard]] bool showsSameAs(const RegisterRow &other) const;
};

/// A record of another register that an editor offers as a link.
struct RegisterLink
{
    std::string id;
    std::string label;
    bool operator==(const RegisterLink &) const = default;
};

/// One revision entry as the history sheet shows it.
struct RegisterRevisionRow
{
    std::string id;
    std::int64_t version = 0;
    std::vector<std::string> changeTypes;
    std::optional<std::string> reason;
    std::string digest;
    /// The entry's time as the service sent it.
    std::string createdAt;
};

/// A failure of the editor's own rules that ends a save on the path of a failed write (a kind
/// check after the busy flag, a body that cannot be built): its description is its text.
class RegisterInputError final : public brannoway::EnterpriseErrorOf<RegisterInputError>
{
public:
    explicit RegisterInputError(std::string text)
        : m_text(std::move(text))
    {
    }
    [[nodiscard]] std::string description() const override { return m_text; }
    [[nodiscard]] const char *what() const noexcept override { return m_text.c_str(); }
    [[nodiscard]] const std::string &text() const { return m_text; }

private:
    std::string m_text;
};

/// A create button stays off while a link source holds fewer than `minimum` records.
struct RegisterPrerequisite
{
    /// A lookup's or a kind's key.
    std::string source;
    std::size_t minimum = 1;
};

/// The send a save ends with: the built body bound to its closure, returning the saved record
/// as a row.
using RegisterWrite = std::function<RegisterRow(std::stop_token)>;

/// What a body builder is given.
struct RegisterEditorInput
{
    const RegisterFormState &state;
    /// The record being reassessed; absent when creating.
    const RegisterRow *record = nullptr;
    const std::string &projectID;
    /// The records the editor offers for a link source, as the register holds them now; none
    /// where the save is built without a register (a kind that checks no link).
    std::function<std::vector<RegisterLink>(const std::string &source)> links = {};

    /// Whether `id` is the id of one of the records of `source` (an empty id never is).
    [[nodiscard]] bool isLinked(const std::string &source, const std::string &id) const;
};

/// Where the body is built relative to the busy flag: before it (a failure is a red line and
/// nothing turns busy) or after it (a failure ends the save as a failed write would).
enum class RegisterBodyStage
{
    BeforeBusy,
    AfterBusy,
};

/// One record kind of a register.
struct RegisterKind
{
    /// Names the kind as a link source and a target ("exposure").
    std::string key;
    /// Starts the editor's and the history's identity ("exposure-").
    std::string targetPrefix;
    /// The create button's caption.
    std::string createTitle;
    /// The group title in the `Sections` layout (followed by the count) and its empty text.
    std::string sectionTitle;
    std::string sectionEmptyText;
    /// Follows "登记"/"复评" in the editor's title.
    std::string referenceLabel;
    /// Follows the record's title in the history sheet's title.
    std::string historySuffix;
    /// The editor's title in each mode, in place of the word and the reference label.
    std::string createEditorTitle;
    std::string reassessEditorTitle;
    std::vector<RegisterPrerequisite> prerequisites;

    /// The reassess button's caption on this kind's rows; empty: the register's.
    std::string reassessLabel;
    /// The caption of a button on a line of its own under each of this kind's rows, right-aligned
    /// and offered whatever the permissions (the view tells of a click with
    /// `RegisterView::rowExtraClicked`); none when empty.
    std::string rowExtraButton;

    RegisterForm form;
    /// Fills the form when the editor first shows, in both modes, before `populate` (the record
    /// is null when creating): values that depend on the moment, or on the record as a whole.
    std::function<void(const RegisterRow *record, RegisterFormState &)> seed;
    /// Copies a record into the form's text state (reassessment).
    std::function<void(const RegisterRow &, RegisterFormState &)> populate;
    /// Run in order before the busy flag: the first failure is the red line, nothing is sent.
    std::vector<RegisterCheck> checksBeforeBusy;
    /// Run in order after the busy flag is set: a failure ends the save as a failed write.
    std::vector<RegisterCheck> checksAfterBusy;
    RegisterBodyStage bodyStage = RegisterBodyStage::AfterBusy;
    /// Run in order once the body is built `BeforeBusy`: the first failure is the red line,
    /// nothing is sent and nothing turns busy.
    std::vector<RegisterCheck> checksAfterBody;
    /// Builds the body of the mode and binds it to the kind's create or reassess action. May
    /// throw `RegisterInputError`.
    std::function<RegisterWrite(const RegisterEditorInput &)> buildWrite;

    /// The kind's list and revisions actions, turned into rows.
    std::function<std::vector<RegisterRow>(const std::string &projectID, std::stop_token)> list;
    std::function<std::vector<RegisterRevisionRow>(const std::string &recordID, std::stop_token)> revisions;
};

/// A list of another register that the editor offers as links.
struct RegisterLookup
{
    std::string key;
    std::function<std::vector<RegisterLink>(const std::string &projectID, std::stop_token)> list;
};

/// `ReadWrite`: without read permission a lock placeholder stands for the register and nothing
/// is called. `MutateOnly`: one permission; without it the create controls read "当前为只读权限".
enum class RegisterPermissions
{
    ReadWrite,
    MutateOnly,
};

/// `EachAsItArrives`: each kind's list is shown when its call returns and the first failure
/// ends the load. `AllTogether`: the lists are shown together once every call has returned
/// (and a `RefuseLoad` register tests them only then).
enum class RegisterPublishing
{
    EachAsItArrives,
    AllTogether,
};

/// A failing lookup leaves its list empty without a message (`SilentEmpty`), or ends the load
/// with its message (`Stop`).
enum class RegisterLookupFailure
{
    SilentEmpty,
    Stop,
};

/// A record that claims an effect outside the client's reach gets an alarm line on its row
/// (`AlarmRow`), or refuses the load, and a save that returns it, with one message
/// (`RefuseLoad`).
enum class RegisterBoundary
{
    AlarmRow,
    RefuseLoad,
};

/// Without write permission a row's reassess button is left out (`Hidden`) or shown off
/// (`Disabled`).
enum class RegisterReassessWithoutWrite
{
    Hidden,
    Disabled,
};

/// `Label`: the status's label beside the title, the version line "v<n> · 仅人工复核".
/// `InVersionLine`: the status code as received, " · v" and the version, as the version line.
enum class RegisterRowStatus
{
    Label,
    InVersionLine,
};

/// `Flat`: one list, kinds one after another. `Sections`: a collapsible group per kind.
/// `KindPicker`: one collapsible group showing one kind at a time, chosen by a segmented picker
/// (the kinds' section titles); a load reads the chosen kind alone, and the rows on screen stay
/// those of the kind they were loaded for until the next load of the chosen kind publishes.
enum class RegisterLayout
{
    Flat,
    Sections,
    KindPicker,
};

/// How a group of the `Sections` layout gives its count: "资产（3）" or "资产 · 3".
enum class RegisterSectionCount
{
    Parenthesised,
    AfterDot,
};

/// What a failed or refused load leaves: the rows as the load left them, the empty text shown
/// as usual (`KeepsRows`); those rows, the error shown without the empty text
/// (`KeepsRowsErrorAlone`); no rows, the error without the empty text (`EmptiesRows`).
enum class RegisterFailedLoad
{
    KeepsRows,
    KeepsRowsErrorAlone,
    EmptiesRows,
};

/// A target's identity: the kind prefix and "new" or the record's id, or a fresh UUID per
/// press (so pressing again opens a new sheet).
enum class RegisterTargetIdentity
{
    KindPrefix,
    FreshUUID,
};

/// After a successful write: the sheet closes, then the presenter reloads
/// (`DismissThenSaved`); the presenter's closure runs first, then the sheet closes
/// (`ClosureThenDismiss`); the presenter's closure alone, which closes the sheet itself
/// (`PresenterCloses`); or the register reloads and the sheet, still busy, closes once no load
/// runs (`ReloadThenDismiss`).
enum class RegisterSaveOrder
{
    DismissThenSaved,
    ClosureThenDismiss,
    PresenterCloses,
    ReloadThenDismiss,
};

struct RegisterEditorOptions
{
    std::string createWord = "登记";
    std::string reassessWord = "复评";
    std::string createConfirm = "创建";
    std::string reassessConfirm = "登记并复评";
    RegisterSaveOrder saveOrder = RegisterSaveOrder::DismissThenSaved;
    int minimumWidth = 740;
    int minimumHeight = 780;
};

/// A history entry in three lines ("v3 · a、b"; the reason; the digest) or four ("v3 · " and
/// the time; the reason; "变更类型：" and the change types; "SHA-256 " and the digest).
enum class RegisterRevisionLayout
{
    ChangeTypesFirst,
    FourLines,
};

struct RegisterHistoryOptions
{
    std::string notice;
    /// A spinner while the load runs.
    bool spinner = false;
    /// Shown when the load returned no entries; none when empty.
    std::string emptyText;
    bool errorAboveRows = false;
    /// "关闭" in the confirmation place instead of the cancellation place.
    bool closeAsConfirm = false;
    int minimumWidth = 620;
    int minimumHeight = 520;
    /// The entry without a reason.
    std::string noReasonText = "未登记原因";
    RegisterRevisionLayout layout = RegisterRevisionLayout::ChangeTypesFirst;
    /// Joins an entry's change types.
    std::string changeTypeSeparator = "、";
    /// Precedes the digest.
    std::string digestPrefix;
    /// A fourth line with the entry's time, in the secondary colour.
    bool showsCreatedAt = false;
};

/// What the register's rows show and offer.
struct RegisterRowOptions
{
    /// The reassess caption of a kind that names none.
    std::string reassessLabel = "重大变化复评";
    RegisterReassessWithoutWrite reassessWithoutWrite = RegisterReassessWithoutWrite::Hidden;
    RegisterRowStatus status = RegisterRowStatus::Label;
    /// The alarm line starts with the warning symbol.
    bool alarmSymbol = true;
    /// A row in one of these statuses offers its reassess button switched off.
    std::vector<std::string> closedStatuses;
    /// Rows offer "历史".
    bool historyOffered = true;
    /// Rows show the version line ("v…" and the review note) under their key facts.
    bool versionLine = true;
    /// The review note that follows the version in the version line.
    std::string versionNote = "仅人工复核";
};

/// How the register loads, and how its lists are laid out.
struct RegisterOptions
{
    RegisterPermissions permissions = RegisterPermissions::ReadWrite;
    RegisterPublishing publishing = RegisterPublishing::EachAsItArrives;
    RegisterLookupFailure lookupFailure = RegisterLookupFailure::SilentEmpty;
    RegisterBoundary boundary = RegisterBoundary::AlarmRow;
    RegisterLayout layout = RegisterLayout::Flat;
    RegisterTargetIdentity targets = RegisterTargetIdentity::KindPrefix;
    RegisterSectionCount sectionCount = RegisterSectionCount::Parenthesised;
    /// The groups of the `Sections` layout start open, or closed.
    bool sectionsOpen = true;
    /// `KindPicker` layout: the picker's label, and the group's title, followed by the count of
    /// the rows shown.
    std::string kindPickerLabel;
    std::string groupTitle;
    /// A button that loads again, always on; none when empty.
    std::string refreshTitle;
    RegisterFailedLoad failedLoad = RegisterFailedLoad::KeepsRows;
};

/// A register-wide action whose answer is one line of text, shown in the error line (as its
/// failure is); it needs write permission, takes no busy flag and runs beside any load.
struct RegisterNoteAction
{
    std::string title;
    std::function<std::string(const std::string &projectID, std::stop_token)> run;
};

/// Everything a register screen is made from.
struct RegisterDescription
{
    /// "09": names the register in the placeholders and the alarm.
    std::string featureNumber;
    std::string notice;
    /// The lock placeholder's description.
    std::string noReadDescription;
    /// When set, the register without read permission shows this one line beside the lock
    /// symbol instead of the lock placeholder.
    std::string noReadLabel;
    /// The symbol of the empty placeholder; none: the register has no such placeholder (its
    /// groups show each kind's empty text).
    std::string emptySymbol;
    /// The alarm line, and the message of a refused load.
    std::string alarmText;
    LabelTable statuses;
    std::vector<RegisterKind> kinds;
    std::vector<RegisterLookup> lookups;
    std::vector<RegisterNoteAction> noteActions;
    RegisterOptions options;
    RegisterRowOptions rows;
    RegisterEditorOptions editor;
    RegisterHistoryOptions history;

    [[nodiscard]] std::string noReadTitle() const { return "无 F" + featureNumber + " 读取权限"; }
    [[nodiscard]] std::string emptyTitle() const { return "尚无 F" + featureNumber + " 受控台账"; }
    [[nodiscard]] const RegisterKind *kind(const std::string &key) const;
    /// The reassess caption of the kind's rows.
    [[nodiscard]] const std::string &reassessLabel(std::size_t kind) const;
    /// Whether a row in `status` offers reassessment to a user who may write.
    [[nodiscard]] bool reassessOpen(const std::string &status) const;
};

/// The editor's target: a kind, and the record for a reassessment.
struct RegisterEditorTarget
{
    std::string id;
    std::size_t kind = 0;
    std::optional<RegisterRow> record;
};

/// The history's target: its identity, its title and the load of the record's revisions.
struct RegisterHistoryTarget
{
    std::string id;
    std::string title;
    std::function<std::vector<RegisterRevisionRow>(std::stop_token)> load;
};

/// The message of the first failing check, in order, the link rules reading `input`'s links.
[[nodiscard]] std::optional<std::string> firstFailure(const std::vector<RegisterCheck> &checks,
                                                      const RegisterEditorInput &input,
                                                      RegisterEditorMode mode);

/// The targets a create button and a row's buttons set.
[[nodiscard]] RegisterEditorTarget editorTarget(const RegisterDescription &description, std::size_t kind,
                                                const RegisterRow *record);
[[nodiscard]] RegisterHistoryTarget historyTarget(const RegisterDescription &description, std::size_t kind,
                                                  const RegisterRow &record);

} // namespace calderwick
