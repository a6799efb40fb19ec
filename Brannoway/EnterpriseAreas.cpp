// The areas' parts of the reload and its hooks, listed here rather than registered by each area
// as its sources are loaded: the library is static, so a program that calls nothing of an area's
// operations would lose that area's loads without a word. The table calls this once, at its
// first use, so every program reloads alike. An area that reloads with the store adds its line.

#include "Brannoway/ai/EnterpriseAIOperations.h"
#include "Brannoway/cases/EnterpriseCaseOperations.h"
#include "Brannoway/contracts/EnterpriseContractOperations.h"
#include "Brannoway/dashboard/EnterpriseDashboardOperations.h"
#include "Brannoway/employees/EnterpriseEmployeeOperations.h"
#include "Brannoway/evidence/EnterpriseEvidenceOperations.h"
#include "Brannoway/session/EnterpriseProfileOperations.h"
#include "Brannoway/workspace/EnterpriseReloadTable.h"

#include <iterator>
#include <vector>

namespace brannoway {

namespace {

using AreaParts = std::vector<EnterpriseReloadPart> (*)();

/// In the order of the reload. Each part's stage and order place it; the list follows them.
constexpr AreaParts kAreas[] = {
    &session::reloadParts,   &dashboard::reloadParts, &cases::reloadParts, &evidence::reloadParts,
    &employees::reloadParts, &contracts::reloadParts, &ai::reloadParts,
};

} // namespace

EnterpriseAreaReloads enterpriseAreaReloads()
{
    EnterpriseAreaReloads reloads;
    for (const AreaParts area : kAreas) {
        std::vector<EnterpriseReloadPart> parts = area();
        reloads.parts.insert(reloads.parts.end(), std::make_move_iterator(parts.begin()),
                             std::make_move_iterator(parts.end()));
    }
    reloads.hooks = dashboard::reloadHooks();
    return reloads;
}

} // namespace brannoway
