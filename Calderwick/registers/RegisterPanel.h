#pragma once

// The panel kernel of the global legal screens.
//
// A register family's screen has one of three shapes; a new family takes the first that fits:
// 1. a list of kinds (rows of records, a create form and a reassessment per kind): a
//    `RegisterDescription` shown by `RegisterView` (RegisterView.h) through the family view
//    template; the tax family is the model, and IP, product, integrity, ESG, disputes,
//    workforce, data and AI, privacy and investment (which extends the view) are the same;
// 2. a screen that is not a list of kinds: a `RegisterPanel` subclass with a layout of its own.
//    It lists its load's steps (`setLoadSteps`, `stepAfter`; RegisterPanelLoad.h), picks its
//    rules as values (`RegisterPanelRules`, a `RegisterRightsRule` among them), has the base build
//    its frame (gate, notice, spinner, error line: `buildFrame`) and keeps its one open sheet in a
//    `RegisterOpenSheet`; what is left is its own layout, rows and writes. Integration is the
//    model; local counsel, legal knowledge, file delivery, the assistant and structured diff are
//    panels too;
// 3. rows and actions of its own whose lists still load as numbered loads: a view of its own
//    over `RegisterScreenModel` (trade; the lifecycle registers on `LifecycleRegisterView`).
// Only a layout that is truly a family's own is built outside these (the privilege custody
// panel of the centre's page). Whatever its shape, a family touches its own folder, its core
// folder, one line of the CMake file above its folder, and its row of the project sheet;
// nothing else.

#include "Calderwick/registers/GenerationLoader.h"
#include "Calderwick/registers/RegisterPanelLoad.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QShowEvent;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseProgressIndicator;

/// The widgets of a panel's frame that the base shows and hides. `gate` stands in for `content`
/// without read right; `notice` is shown always; `spinner`, when there is one, turns while a load
/// runs; `errorLine` shows the error. Only `gate` and `content` are required, unless every reader
/// may read the register: then neither is needed, and the content's visibility is the panel's own.
struct RegisterPanelFrame
{
    EnterpriseContentUnavailableView *gate = nullptr;
    QWidget *content = nullptr;
    QWidget *notice = nullptr;
    EnterpriseProgressIndicator *spinner = nullptr;
    QLabel *errorLine = nullptr;
    /// The column of `content` (no margins) that the panel fills, the error line and spinner
    /// included, when `buildFrame` made it.
    QVBoxLayout *column = nullptr;
};

/// What `buildFrame` makes: the gate's symbol and texts, the spacing of the panel and of its
/// content, whether there is a spinner, and whether the panel ends in a stretch.
struct RegisterPanelFrameShape
{
    const char *gateSymbol = "lock.shield";
    QString gateTitle;
    QString gateDescription;
    int spacing = 12;
    bool spinner = false;
    bool stretch = false;
};

/// A register screen built by hand over the kernel: its read and write rights, its numbered loads
/// (only the newest one stores or shows anything: not its lists, its error or the end of its
/// spinner), its error and its frame.
///
/// A load runs its steps in order: the fixed ones (`setLoadSteps`), then those `stepAfter` plans
/// one at a time from what the load has stored so far; each stored answer is handed to
/// `stored(group)`. The first failure ends the load: unless it was stopped, the error line shows
/// the rules' failure text and the error's message, and with `failureEmpties` the lists are
/// emptied. A load ends by redrawing the frame,
/// and `done` runs once it has ended, whichever way (for a superseded load, when its next answer
/// comes). The first show that is not spontaneous loads; a change of rights follows the rules'
/// `RegisterRightsRule`.
class RegisterPanel : public QWidget
{
    Q_OBJECT

public:
    /// Where the panel's forms take the time from.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// The project sheet's rights as they change.
    void setPermissions(bool canRead, bool canWrite);
    /// Reads the lists again; `done` runs once this load has ended, whichever way.
    void load(std::function<void()> done = {});

    [[nodiscard]] bool isLoading() const { return m_loader.isRunning(); }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    [[nodiscard]] bool canRead() const { return m_canRead; }
    [[nodiscard]] bool canWrite() const { return m_canWrite; }
    [[nodiscard]] const std::string &projectID() const { return m_projectID; }

    /// The system clock until another is set.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    /// The frame's gate, load spinner and error line; null where the frame has none.
    [[nodiscard]] EnterpriseContentUnavailableView *noReadPanel() const { return m_frame.gate; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_frame.spinner; }
    [[nodiscard]] QLabel *errorLine() const { return m_frame.errorLine; }

protected:
    RegisterPanel(std::string projectID, bool canRead, bool canWrite, RegisterPanelRules rules,
                  QWidget *parent = nullptr);
    ~RegisterPanel() override;

    void showEvent(QShowEvent *event) override;

    /// Hands the base the frame, once the layout is built.
    void setFrame(RegisterPanelFrame frame) { m_frame = frame; }
    /// Makes the usual frame and hands it to the base: the panel's column (no margins) of
    /// `notice` when there is one, the gate and the content; the content's own column; a caption
    /// error line and the spinner (16 points) in the content, for the panel to place.
    RegisterPanelFrame buildFrame(const RegisterPanelFrameShape &shape, QWidget *notice = nullptr);
    [[nodiscard]] const RegisterPanelFrame &frame() const { return m_frame; }

    /// The steps every load starts with.
    void setLoadSteps(std::vector<RegisterPanelStep> steps) { m_steps = std::move(steps); }
    /// The `index`-th step past the fixed ones, planned from what the load has stored so far; none
    /// past the last.
    [[nodiscard]] virtual std::optional<RegisterPanelStep> stepAfter(std::size_t index);
    /// A step stored its answer: redraw what shows the list of its `group` (-1: none named).
    virtual void stored(int group) = 0;
    /// Empties the lists and redraws their rows; the rules say when.
    virtual void clearLists() {}
    /// Everything a change of rights shows; the frame alone unless a panel draws more.
    virtual void render() { renderFrame(); }
    /// The panel's own part of the frame, drawn after the base's.
    virtual void renderOwnFrame() {}

    /// The gate, the spinner and the error line, then the panel's own part.
    void renderFrame();
    /// A sheet's submission (`RegisterSheetSubmission`): `work` off the GUI thread, run to its
    /// end even if the panel goes; its failure is handed to `finished`, its success loads the
    /// panel again and tells `finished` once that load has ended.
    [[nodiscard]] std::function<void(std::function<void(std::exception_ptr)>)>
    submitThenLoad(std::function<void(std::stop_token)> work);
    /// Shows `message` on the error line (a write that failed) and brings the line into sight.
    void showError(std::string message);
    /// Forgets the error, without redrawing.
    void clearError() { m_error.reset(); }
    /// The time on the panel's clock.
    [[nodiscard]] std::chrono::system_clock::time_point now() const { return m_clock(); }

    // -- Load hooks, for a panel that counts its own work in flight --
    /// A load has begun (the error is forgotten; the frame is drawn after this).
    virtual void loadBegun() {}
    /// A load has ended, whichever way; for a superseded load, when its next answer comes.
    /// Runs before the load's `done`.
    virtual void loadEnded() {}
    // -- end of load hooks --

private:
    struct LoadRun;

    [[nodiscard]] std::optional<RegisterPanelStep> loadStep(std::size_t index);
    void runStep(const std::shared_ptr<LoadRun> &run, std::size_t index);
    void fail(const std::exception_ptr &error);
    void endLoad(const std::shared_ptr<LoadRun> &run);
    /// The hook, then the load's `done`.
    void ended(const std::shared_ptr<LoadRun> &run);

    std::string m_projectID;
    bool m_canRead;
    bool m_canWrite;
    RegisterPanelRules m_rules;
    RegisterPanelFrame m_frame;
    std::vector<RegisterPanelStep> m_steps;
    std::optional<std::string> m_error;
    GenerationLoader m_loader;
    bool m_shown = false;
    bool m_everLoaded = false;
    Clock m_clock = [] { return std::chrono::system_clock::now(); };
};

/// The one sheet a panel has open, and the value it was opened for. While one is open another is
/// not opened: `isOpen()` says so to the panel's `present`.
template <typename Value, typename View> class RegisterOpenSheet
{
public:
    [[nodiscard]] bool isOpen() const { return !m_view.isNull(); }
    [[nodiscard]] View *view() const { return m_view; }
    [[nodiscard]] const std::optional<Value> &value() const { return m_value; }

    /// Opens `view` as the sheet of `value`: modal, deleted once closed, and forgotten then.
    void open(QWidget *owner, Value value, View *view)
    {
        m_value = std::move(value);
        m_view = view;
        view->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(view, &QDialog::finished, owner, [this] {
            m_value.reset();
            m_view = nullptr;
        });
        view->open();
    }

private:
    std::optional<Value> m_value;
    QPointer<View> m_view;
};

} // namespace calderwick
