/*
 * Builds the signed-out store status with a fresh source-check revision, and renews that revision
 * inside an open critical section.
 */
#include "EnterpriseStoreStatus.h"

#include "Brannoway/support/Digest.h"

namespace brannoway {

EnterpriseStoreStatus EnterpriseStoreStatus::signedOut()
{
    EnterpriseStoreStatus status;
    status.sourceCheckRevision = randomUpperCaseUUID();
    return status;
}

void renewSourceCheckRevision(EnterpriseWorkspace::Locked &locked)
{
    locked.edit<EnterpriseStoreStatus>().sourceCheckRevision = randomUpperCaseUUID();
}

} // namespace brannoway
