/*
 * Derives the sheet's permissions from the session profile: writing is always granted, and the
 * owner right needs a present owner profile.
 */
#include "EnterpriseGlobalProjectSheetRow.h"

namespace calderwick {

bool isCompanyOwner(const std::optional<brannoway::EnterpriseProfile> &profile)
{
    return profile && profile->isOwner();
}

EnterpriseGlobalProjectPermissions
projectPermissions(const std::optional<brannoway::EnterpriseProfile> &profile)
{
    return {.canMutate = true, .owner = isCompanyOwner(profile)};
}

} // namespace calderwick
