#include "EnterpriseGlobalLegalFrame.h"

#include "Brannoway/client/EnterprisePathSegment.h"

#include <memory>
#include <utility>

namespace brannoway::globallegal::frame {

namespace {

using Locked = EnterpriseWorkspace::Locked;

constexpr std::string_view kBasePath = "/company/global-legal";

/// The loads that saves took out of their slots in this session. No caller can join them any
/// more, but the session's end must still stop them: ending the session destroys this and so
/// stops every load still running.
class DetachedLoads
{
public:
    DetachedLoads() = default;
    DetachedLoads(const DetachedLoads &) = delete;
    DetachedLoads &operator=(const DetachedLoads &) = delete;
    ~DetachedLoads()
    {
        for (Load &load : m_loads)
            load.stop.request_stop();
    }

    void keep(const EnterpriseTrackedTask &task)
    {
        // A load whose task and callers have all let go of it has ended: nothing left to stop.
        std::erase_if(m_loads, [](const Load &load) { return load.running.expired(); });
        m_loads.push_back({task.stopSource, task.result});
    }

private:
    struct Load
    {
        std::stop_source stop;
        std::weak_ptr<void> running;
    };
    std::vector<Load> m_loads;
};

} // namespace

Path &Path::then(std::string_view piece)
{
    if (!piece.empty())
        m_pieces.push_back({std::string(piece), false});
    return *this;
}

Path &Path::id(const std::string &identifier)
{
    m_pieces.push_back({identifier, true});
    return *this;
}

std::string Path::resolved() const
{
    std::string path(kBasePath);
    for (const Piece &piece : m_pieces) {
        path += '/';
        path += piece.isIdentifier ? enterpriseEncodedPathSegment(piece.text) : piece.text;
    }
    return path;
}

std::vector<URLQueryItem> queryItems(Query query)
{
    std::vector<URLQueryItem> items;
    items.reserve(query.size());
    for (const QueryItem &item : query)
        items.push_back({std::string(item.name), std::string(item.value)});
    return items;
}

void detachSharedList(EnterpriseWorkspace &workspace, GlobalLegalSlot slot)
{
    const EnterpriseTaskSlot name = taskSlot(slot);
    workspace.withState([&](Locked &locked) {
        const EnterpriseTrackedTask *held = locked.task(name);
        if (held == nullptr)
            return;
        const EnterpriseTrackedTask load = *held;
        locked.sessionData<DetachedLoads>().keep(load);
        locked.releaseTask(name, load.id);
    });
}

} // namespace brannoway::globallegal::frame
