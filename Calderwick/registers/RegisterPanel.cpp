/*
 * Runs a panel's numbered loads step by step and keeps the frame's widgets in line with the read
 * right, the running load and the error. `load` takes a new load from `m_loader`, and `runStep`
 * walks the fixed steps and then those `stepAfter` plans, one at a time. Each read runs through
 * `runTask`; its answer is stored only while its generation is current, and only then is the next
 * step planned. `endLoad` finishes the generation and redraws, and `ended` runs `loadEnded` and
 * then the load's `done`. `showEvent` and `setPermissions` decide when a load starts, and
 * `submitThenLoad` chains a write with a reload.
 */
#include "RegisterPanel.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseInSight.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

/// One load: its number and stop token, and what runs once it has ended.
struct RegisterPanel::LoadRun
{
    GenerationLoader::Load load;
    std::function<void()> done;
};

RegisterPanel::RegisterPanel(std::string projectID, bool canRead, bool canWrite, RegisterPanelRules rules,
                             QWidget *parent)
    : QWidget(parent)
    , m_projectID(std::move(projectID))
    , m_canRead(canRead)
    , m_canWrite(canWrite)
    , m_rules(std::move(rules))
{
}

RegisterPanel::~RegisterPanel() = default;

// Every widget is parented to the panel or to `content`, so Qt owns them. The copy kept in
// `m_frame` drives `renderFrame`, and the returned copy lets the subclass place `errorLine` and
// `spinner` into `column`.
RegisterPanelFrame RegisterPanel::buildFrame(const RegisterPanelFrameShape &shape, QWidget *notice)
{
    RegisterPanelFrame made;
    made.gate =
        new EnterpriseContentUnavailableView(shape.gateSymbol, shape.gateTitle, shape.gateDescription, this);
    made.content = new QWidget(this);
    made.notice = notice;
    made.errorLine = registerErrorLabel(EnterpriseTextStyle::Caption, made.content);
    if (shape.spinner)
        made.spinner = new EnterpriseProgressIndicator(16, made.content);
    made.column = new QVBoxLayout(made.content);
    made.column->setContentsMargins(0, 0, 0, 0);
    made.column->setSpacing(shape.spacing);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(shape.spacing);
    if (notice != nullptr)
        layout->addWidget(notice);
    layout->addWidget(made.gate);
    layout->addWidget(made.content);
    if (shape.stretch)
        layout->addStretch(1);
    m_frame = made;
    return made;
}

void RegisterPanel::setPermissions(bool canRead, bool canWrite)
{
    // True only on a change from unreadable to readable, so it is taken before `m_canRead` is
    // overwritten.
    const bool nowReadable = canRead && !m_canRead;
    m_canRead = canRead;
    m_canWrite = canWrite;
    // Stopping and clearing come before `render`, so the redraw already shows the emptied lists.
    if (m_rules.rights == RegisterRightsRule::ClearWhenUnreadable && !canRead) {
        m_loader.stop();
        clearLists();
    }
    render();
    switch (m_rules.rights) {
    case RegisterRightsRule::RedrawOnly:
        return;
    case RegisterRightsRule::ReloadWhenReadable:
    case RegisterRightsRule::ClearWhenUnreadable:
        if (nowReadable && m_shown)
            load();
        return;
    case RegisterRightsRule::LoadOnce:
        // This tests the right itself, not a change of it, so a panel first shown while unreadable
        // loads the first time the right arrives. `m_everLoaded` then keeps later changes from
        // loading again.
        if (canRead && m_shown && !m_everLoaded)
            load();
        return;
    }
}

void RegisterPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show that the application itself causes loads; later shows, and those coming
    // from the window system, leave the lists as they are.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    load();
}

void RegisterPanel::load(std::function<void()> done)
{
    // Without read right no generation is taken and `done` runs at once, so a caller such as
    // `submitThenLoad` still hears back.
    if (!m_canRead) {
        if (m_rules.unreadableLoadEmpties)
            clearLists();
        if (done)
            done();
        return;
    }
    // This is set before the load succeeds, so under `LoadOnce` a failed load also counts as the
    // one load.
    m_everLoaded = true;
    auto run = std::make_shared<LoadRun>(LoadRun{m_loader.begin(), std::move(done)});
    m_error.reset();
    // The frame is drawn only after `m_loader.begin()`, so `isLoading()` already reports this load
    // when the spinner is drawn.
    loadBegun();
    renderFrame();
    runStep(run, 0);
}

std::optional<RegisterPanelStep> RegisterPanel::stepAfter(std::size_t)
{
    return std::nullopt;
}

std::optional<RegisterPanelStep> RegisterPanel::loadStep(std::size_t index)
{
    if (index < m_steps.size())
        return m_steps[index];
    // With three fixed steps, index 4 asks `stepAfter(1)`.
    return stepAfter(index - m_steps.size());
}

void RegisterPanel::runStep(const std::shared_ptr<LoadRun> &run, std::size_t index)
{
    std::optional<RegisterPanelStep> step = loadStep(index);
    if (!step) {
        endLoad(run);
        return;
    }
    // A step without a read stores at once and recurses in the same call, so consecutive such
    // steps run before the function returns.
    if (!step->read) {
        if (step->store)
            step->store();
        stored(step->group);
        runStep(run, index + 1);
        return;
    }
    // A superseded load stores nothing and does not finish its generation; the newer load owns the
    // spinner and the error. Only `ended` runs for it, so its `done` still runs.
    runTask(this, stoppedByEither(std::move(step->read), run->load.stop),
            [this, run, index, group = step->group](TaskOutcome<std::function<void()>> outcome) {
                if (!m_loader.isCurrent(run->load.generation)) {
                    ended(run);
                    return;
                }
                // The first failure skips every remaining step.
                if (!outcome.succeeded()) {
                    fail(outcome.error);
                    endLoad(run);
                    return;
                }
                (*outcome.value)();
                stored(group);
                runStep(run, index + 1);
            });
}

void RegisterPanel::fail(const std::exception_ptr &error)
{
    if (isCancellation(error))
        return;
    // With a failure text of "Could not load: ", the line reads that text followed by the error's
    // message.
    m_error = m_rules.failureText + userMessage(error).toStdString();
    if (m_rules.failureEmpties)
        clearLists();
}

void RegisterPanel::endLoad(const std::shared_ptr<LoadRun> &run)
{
    // The generation is finished before the redraw, so the spinner's visibility reflects the load
    // having ended.
    m_loader.finish(run->load.generation);
    renderFrame();
    ended(run);
}

void RegisterPanel::ended(const std::shared_ptr<LoadRun> &run)
{
    loadEnded();
    if (run->done)
        run->done();
}

std::function<void(std::function<void(std::exception_ptr)>)>
RegisterPanel::submitThenLoad(std::function<void(std::stop_token)> work)
{
    // On failure no reload happens. On success `finished(nullptr)` runs only after the reload has
    // ended, or at once when the panel cannot read.
    return [this, work = std::move(work)](std::function<void(std::exception_ptr)> finished) {
        runTask(
            this, work,
            [this, finished](TaskOutcome<void> outcome) {
                if (!outcome.succeeded()) {
                    finished(outcome.error);
                    return;
                }
                load([finished] { finished(nullptr); });
            },
            WhenOwnerGone::LetFinish);
    };
}

void RegisterPanel::showError(std::string message)
{
    m_error = std::move(message);
    renderFrame();
    // The error line is brought into sight after `renderFrame`, so the label already carries the
    // new text.
    if (m_frame.errorLine != nullptr)
        bringIntoSight(m_frame.errorLine);
}

void RegisterPanel::renderFrame()
{
    // Each widget is checked for null, so a frame handed over by `setFrame` may leave any of them
    // out.
    if (m_frame.gate != nullptr)
        m_frame.gate->setVisible(!m_canRead);
    if (m_frame.content != nullptr)
        m_frame.content->setVisible(m_canRead);
    if (m_frame.spinner != nullptr)
        m_frame.spinner->setVisible(isLoading());
    if (m_frame.errorLine != nullptr)
        showRegisterError(m_frame.errorLine, m_error);
    renderOwnFrame();
}

} // namespace calderwick
