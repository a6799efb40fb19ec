/*
 * Runs the loads of one register screen and holds their results. load() begins a new generation.
 * loadKind then fetches the kinds one after another (only the chosen kind under KindPicker), and
 * loadLookup fetches the lookups. Each step starts from the previous step's completion handler,
 * which first drops the answer if its generation is no longer current. Lists reach m_rows through
 * publishRows and replaceRows, which stamp a revision per kind; under AllTogether they wait in a
 * Pending until every kind has answered.
 */
#include "RegisterScreenModel.h"

#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <QEvent>

#include <algorithm>

namespace calderwick {

/// The lists of a load that publishes them all together.
struct RegisterScreenModel::Pending
{
    // Each kind's answer, appended in load order; loadKind publishes entry i as kind i.
    std::vector<std::vector<RegisterRow>> rows;
};

// The per-kind and per-lookup vectors are sized from the description, which must not be null, so
// later indexing by kind or lookup index stays in range.
RegisterScreenModel::RegisterScreenModel(std::shared_ptr<const RegisterDescription> description,
                                         std::string projectID, bool canRead, bool canWrite, QObject *parent)
    : QObject(parent)
    , m_description(std::move(description))
    , m_projectID(std::move(projectID))
    , m_canRead(canRead)
    , m_canWrite(canWrite)
    , m_rows(m_description->kinds.size())
    , m_lookups(m_description->lookups.size())
    , m_rowsRevisions(m_description->kinds.size())
{
}

RegisterScreenModel::~RegisterScreenModel() = default;

bool RegisterScreenModel::canRead() const
{
    return m_description->options.permissions == RegisterPermissions::MutateOnly || m_canRead;
}

void RegisterScreenModel::setPermissions(bool canRead, bool canWrite)
{
    m_canRead = canRead;
    m_canWrite = canWrite;
    emit changed();
}

// Lookups are searched before kinds, so a lookup whose key equals a kind's key wins. A kind's rows
// become (id, linkLabel) links, and an unknown source gives none.
std::vector<RegisterLink> RegisterScreenModel::links(const std::string &source) const
{
    const auto &lookups = m_description->lookups;
    for (std::size_t index = 0; index < lookups.size(); ++index) {
        if (lookups[index].key == source)
            return m_lookups[index];
    }
    const auto &kinds = m_description->kinds;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        if (kinds[index].key != source)
            continue;
        std::vector<RegisterLink> links;
        links.reserve(m_rows[index].size());
        for (const RegisterRow &row : m_rows[index])
            links.push_back({row.id, row.linkLabel});
        return links;
    }
    return {};
}

std::size_t RegisterScreenModel::linkCount(const std::string &source) const
{
    // Same search order as links(), counting without building the links.
    const auto &lookups = m_description->lookups;
    for (std::size_t index = 0; index < lookups.size(); ++index) {
        if (lookups[index].key == source)
            return m_lookups[index].size();
    }
    const auto &kinds = m_description->kinds;
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        if (kinds[index].key == source)
            return m_rows[index].size();
    }
    return 0;
}

bool RegisterScreenModel::isEmpty() const
{
    return std::all_of(m_rows.begin(), m_rows.end(), [](const auto &rows) { return rows.empty(); });
}

bool RegisterScreenModel::canCreate(std::size_t kind) const
{
    if (!m_canWrite)
        return false;
    const auto &prerequisites = m_description->kinds.at(kind).prerequisites;
    // Each prerequisite needs at least its minimum of links from its source: with minimum 2 and
    // one record, creating is off. An unknown source counts 0.
    return std::all_of(prerequisites.begin(), prerequisites.end(), [&](const RegisterPrerequisite &needed) {
        return linkCount(needed.source) >= needed.minimum;
    });
}

bool RegisterScreenModel::canReassess(const RegisterRow &row) const
{
    return m_canWrite && m_description->reassessOpen(row.statusCode);
}

void RegisterScreenModel::selectKind(std::size_t kind)
{
    // Indexes past the last kind are ignored, and so is the chosen kind, so no load starts for
    // either.
    if (kind == m_selectedKind || kind >= m_description->kinds.size())
        return;
    m_selectedKind = kind;
    load();
}

bool RegisterScreenModel::canRunNoteAction(std::size_t index) const
{
    return m_canWrite && !m_noteActions.isPending(m_description->noteActions.at(index).title);
}

void RegisterScreenModel::runNoteAction(std::size_t index)
{
    const RegisterNoteAction &action = m_description->noteActions.at(index);
    if (m_noteActions.isPending(action.title))
        return;
    // Captures copies of the action and the project ID rather than this.
    auto work = [run = action.run, projectID = m_projectID](std::stop_token stop) {
        return run(projectID, std::move(stop));
    };
    m_noteActions.run(this, action.title, std::move(work), [this](TaskOutcome<std::string> outcome) {
        // Success puts the action's answer on the error line; failure puts its message there.
        m_error = outcome.succeeded() ? std::move(*outcome.value) : userMessage(outcome.error).toStdString();
        emit changed();
    });
}

void RegisterScreenModel::load()
{
    if (!canRead()) {
        for (std::size_t kind = 0; kind < m_rows.size(); ++kind)
            replaceRows(kind, {});
        emit changed();
        return;
    }
    // A new generation: handlers of any older load now fail isCurrent and drop their answers.
    const GenerationLoader::Load started = m_loader.begin();
    m_error.reset();
    m_loadFailed = false;
    // Cleared and announced before the first answer, so the view shows the busy state without the
    // last error.
    emit changed();
    std::shared_ptr<Pending> pending;
    // A null pending means each kind is published as soon as it answers.
    if (m_description->options.publishing == RegisterPublishing::AllTogether)
        pending = std::make_shared<Pending>();
    const bool oneKind = m_description->options.layout == RegisterLayout::KindPicker;
    loadKind(started.generation, started.stop, oneKind ? m_selectedKind : 0, std::move(pending));
}

void RegisterScreenModel::stopLoading()
{
    m_loader.stop();
}

void RegisterScreenModel::loadOnFirstShow(QObject *view)
{
    view->installEventFilter(this);
}

bool RegisterScreenModel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        watched->removeEventFilter(this);
        load();
    }
    return false;
}

void RegisterScreenModel::loadKind(std::uint64_t generation, std::stop_token stop, std::size_t kind,
                                   std::shared_ptr<Pending> pending)
{
    // Past the last kind: a batch is checked, then published whole with one changed(), and the
    // lookups follow.
    if (kind == m_description->kinds.size()) {
        if (pending && std::any_of(pending->rows.begin(), pending->rows.end(),
                                   [this](const std::vector<RegisterRow> &rows) { return refuses(rows); })) {
            // One refused list drops the whole batch, and no kind is published.
            endWithError(generation, m_description->alarmText);
            return;
        }
        if (pending) {
            for (std::size_t index = 0; index < pending->rows.size(); ++index)
                publishRows(index, std::move(pending->rows[index]));
            emit changed();
        }
        loadLookup(generation, std::move(stop), 0);
        return;
    }
    auto work = [list = m_description->kinds[kind].list, projectID = m_projectID](std::stop_token taskStop) {
        return list(projectID, std::move(taskStop));
    };
    // One kind at a time: the chosen kind's list alone, then the lookups.
    const std::size_t next =
        m_description->options.layout == RegisterLayout::KindPicker ? m_description->kinds.size() : kind + 1;
    // The handler's copy of pending keeps the batch alive until the chain reaches its end.
    runTask(this, stoppedByEither(std::move(work), stop),
            [this, generation, stop, kind, next, pending](TaskOutcome<std::vector<RegisterRow>> outcome) {
                // A superseded load's answer is dropped and its chain ends here.
                if (!m_loader.isCurrent(generation))
                    return;
                if (!outcome.succeeded()) {
                    endWithError(generation, userMessage(outcome.error).toStdString());
                    return;
                }
                std::vector<RegisterRow> rows = std::move(*outcome.value);
                // Separate publishing refuses each list as it comes; a batch waits for the end, so
                // nothing is shown.
                if (!pending && refuses(rows)) {
                    endWithError(generation, m_description->alarmText);
                    return;
                }
                if (pending) {
                    pending->rows.push_back(std::move(rows));
                } else {
                    publishRows(kind, std::move(rows));
                    emit changed();
                }
                loadKind(generation, stop, next, pending);
            });
}

void RegisterScreenModel::loadLookup(std::uint64_t generation, std::stop_token stop, std::size_t lookup)
{
    if (lookup == m_description->lookups.size()) {
        end(generation);
        return;
    }
    auto work = [list = m_description->lookups[lookup].list, projectID = m_projectID](
                    std::stop_token taskStop) { return list(projectID, std::move(taskStop)); };
    runTask(this, stoppedByEither(std::move(work), stop),
            [this, generation, stop, lookup](TaskOutcome<std::vector<RegisterLink>> outcome) {
                if (!m_loader.isCurrent(generation))
                    return;
                if (outcome.succeeded()) {
                    m_lookups[lookup] = std::move(*outcome.value);
                } else if (m_description->options.lookupFailure == RegisterLookupFailure::Stop) {
                    endWithError(generation, userMessage(outcome.error).toStdString());
                    return;
                } else {
                    m_lookups[lookup].clear();
                }
                emit changed();
                loadLookup(generation, stop, lookup + 1);
            });
}

bool RegisterScreenModel::refuses(const std::vector<RegisterRow> &rows) const
{
    // One alarmed row refuses the whole list, and only for RefuseLoad registers.
    return m_description->options.boundary == RegisterBoundary::RefuseLoad &&
           std::any_of(rows.begin(), rows.end(), [](const RegisterRow &row) { return row.alarm; });
}

void RegisterScreenModel::replaceRows(std::size_t kind, std::vector<RegisterRow> rows)
{
    m_rows[kind] = std::move(rows);
    // Pre-increment gives each replacement a new number from 1. Replacing kinds 0 and 1 gives 1
    // and 2, and replacing 0 again gives 3; 0 means never replaced.
    m_rowsRevisions[kind] = ++m_rowsRevision;
}

void RegisterScreenModel::publishRows(std::size_t kind, std::vector<RegisterRow> rows)
{
    // Example: with kind 0 shown and kind 2 published, kind 0 is emptied (and gets a new revision)
    // and shownKind becomes 2. Publishing the shown kind again empties nothing else.
    if (m_description->options.layout == RegisterLayout::KindPicker) {
        // One list on screen: the kind loaded replaces whichever kind was shown.
        if (kind != m_shownKind)
            replaceRows(m_shownKind, {});
        m_shownKind = kind;
    }
    replaceRows(kind, std::move(rows));
}

void RegisterScreenModel::endWithError(std::uint64_t generation, std::string message)
{
    // Only non-empty lists are replaced, so empty ones keep their revision; shownKind falls back
    // to the chosen kind.
    if (m_description->options.failedLoad == RegisterFailedLoad::EmptiesRows) {
        for (std::size_t kind = 0; kind < m_rows.size(); ++kind) {
            if (!m_rows[kind].empty())
                replaceRows(kind, {});
        }
        m_shownKind = m_selectedKind;
    }
    m_error = std::move(message);
    m_loadFailed = true;
    end(generation);
}

void RegisterScreenModel::end(std::uint64_t generation)
{
    // The loader is told which generation ended, so isLoading() can reflect it; changed() lets
    // views drop the busy state.
    m_loader.finish(generation);
    emit changed();
}

} // namespace calderwick
