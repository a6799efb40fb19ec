#include "RegisterScreenModel.h"

#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <algorithm>
#include <utility>

namespace calderwick {

/// The lists of a load that publishes them all together.
struct RegisterScreenModel::Pending
{
    std::vector<std::vector<RegisterRow>> rows;
};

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
    return std::all_of(prerequisites.begin(), prerequisites.end(), [&](const RegisterPrerequisite &needed) {
        return linkCount(needed.source) >= needed.minimum;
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
    const GenerationLoader::Load started = m_loader.begin();
    m_error.reset();
    emit changed();
    std::shared_ptr<Pending> pending;
    if (m_description->options.publishing == RegisterPublishing::AllTogether)
        pending = std::make_shared<Pending>();
    loadKind(started.generation, started.stop, 0, std::move(pending));
}

void RegisterScreenModel::load(std::function<void()> ended)
{
    load();
    if (m_loader.isRunning())
        m_onEnd.push_back(std::move(ended));
    else
        ended();
}

void RegisterScreenModel::stopLoading()
{
    m_loader.stop();
    m_onEnd.clear();
}

void RegisterScreenModel::loadKind(std::uint64_t generation, std::stop_token stop, std::size_t kind,
                                   std::shared_ptr<Pending> pending)
{
    if (kind == m_description->kinds.size()) {
        if (pending) {
            for (std::size_t index = 0; index < pending->rows.size(); ++index)
                replaceRows(index, std::move(pending->rows[index]));
            emit changed();
        }
        loadLookup(generation, std::move(stop), 0);
        return;
    }
    auto work = [list = m_description->kinds[kind].list, projectID = m_projectID](std::stop_token taskStop) {
        return list(projectID, std::move(taskStop));
    };
    runTask(this, stoppedByEither(std::move(work), stop),
            [this, generation, stop, kind, pending](TaskOutcome<std::vector<RegisterRow>> outcome) {
                if (!m_loader.isCurrent(generation))
                    return;
                if (!outcome.succeeded()) {
                    endWithError(generation, userMessage(outcome.error).toStdString());
                    return;
                }
                std::vector<RegisterRow> rows = std::move(*outcome.value);
                if (m_description->options.boundary == RegisterBoundary::RefuseLoad &&
                    std::any_of(rows.begin(), rows.end(), [](const RegisterRow &row) { return row.alarm; })) {
                    endWithError(generation, m_description->alarmText);
                    return;
                }
                if (pending) {
                    pending->rows.push_back(std::move(rows));
                } else {
                    replaceRows(kind, std::move(rows));
                    emit changed();
                }
                loadKind(generation, stop, kind + 1, pending);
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

void RegisterScreenModel::replaceRows(std::size_t kind, std::vector<RegisterRow> rows)
{
    m_rows[kind] = std::move(rows);
    m_rowsRevisions[kind] = ++m_rowsRevision;
}

void RegisterScreenModel::endWithError(std::uint64_t generation, std::string message)
{
    m_error = std::move(message);
    end(generation);
}

void RegisterScreenModel::end(std::uint64_t generation)
{
    m_loader.finish(generation);
    emit changed();
    // Taken first: a waiter may start another load.
    const std::vector<std::function<void()>> waiting = std::exchange(m_onEnd, {});
    for (const auto &ended : waiting)
        ended();
}

} // namespace calderwick
