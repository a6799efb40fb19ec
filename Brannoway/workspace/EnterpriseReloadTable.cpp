#include "EnterpriseReloadTable.h"

#include <algorithm>

namespace brannoway::reload {

namespace {

/// The areas' parts, sorted, and the hooks. Made at the first use, from any thread, and never
/// changed afterwards, so it is read without a lock.
const EnterpriseAreaReloads &table()
{
    static const EnterpriseAreaReloads instance = [] {
        EnterpriseAreaReloads made = enterpriseAreaReloads();
        std::stable_sort(made.parts.begin(), made.parts.end(), [](const auto &left, const auto &right) {
            return std::pair(left.stage, left.order) < std::pair(right.stage, right.order);
        });
        return made;
    }();
    return instance;
}

} // namespace

const std::vector<EnterpriseReloadPart> &parts()
{
    return table().parts;
}

void reloadStore(EnterpriseWorkspace &workspace, std::stop_token stop)
{
    if (const auto &reload = table().hooks.reload)
        reload(workspace, std::move(stop));
}

void refreshFiguresAfterWrite(EnterpriseWorkspace &workspace, const EnterpriseHeldSession &held,
                              std::stop_token stop)
{
    if (const auto &refreshFigures = table().hooks.refreshFigures)
        refreshFigures(workspace, held, std::move(stop));
}

} // namespace brannoway::reload
