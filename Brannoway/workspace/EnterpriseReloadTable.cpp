#include "EnterpriseReloadTable.h"

#include <algorithm>
#include <mutex>

namespace brannoway::reload {

namespace {

/// The table and the hooks. Filled while the program's statics are made, read afterwards; the
/// mutex keeps a late registration safe all the same.
struct Registry
{
    std::mutex mutex;
    std::vector<EnterpriseReloadPart> parts;
    EnterpriseReloadHooks hooks;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

EnterpriseReloadHooks hooks()
{
    Registry &held = registry();
    const std::lock_guard lock(held.mutex);
    return held.hooks;
}

} // namespace

bool addParts(std::initializer_list<EnterpriseReloadPart> parts)
{
    Registry &held = registry();
    const std::lock_guard lock(held.mutex);
    held.parts.insert(held.parts.end(), parts.begin(), parts.end());
    std::stable_sort(held.parts.begin(), held.parts.end(), [](const auto &left, const auto &right) {
        return std::pair(left.stage, left.order) < std::pair(right.stage, right.order);
    });
    return true;
}

std::vector<EnterpriseReloadPart> parts()
{
    Registry &held = registry();
    const std::lock_guard lock(held.mutex);
    return held.parts;
}

bool setHooks(EnterpriseReloadHooks hooks)
{
    Registry &held = registry();
    const std::lock_guard lock(held.mutex);
    held.hooks = std::move(hooks);
    return true;
}

void reloadStore(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    if (const EnterpriseReloadHooks registered = hooks(); registered.reload)
        registered.reload(workspace, std::move(stop));
}

void refreshFiguresAfterWrite(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                              std::stop_token stop)
{
    if (const EnterpriseReloadHooks registered = hooks(); registered.refreshFigures)
        registered.refreshFigures(workspace, held, std::move(stop));
}

} // namespace brannoway::reload
