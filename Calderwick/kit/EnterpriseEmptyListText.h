#pragma once

namespace brannoway {
struct EnterpriseStoreStatus;
}

namespace calderwick {

class EnterpriseContentUnavailableView;

/// The one rule of every list's empty text: it shows only once the list loaded. After a failed
/// load the failure is shown alone; an empty text beside it ("还没有子账号" under a 503) would
/// say that the list loaded and holds nothing. `placeholder` stays where it stands; its symbol
/// and texts are hidden while the load failed (an empty description stays hidden).
void showEmptyListText(EnterpriseContentUnavailableView *placeholder, bool loadFailed);

/// Whether the lists the store loads in its reload (cases, evidence, contracts, sub-accounts)
/// may have failed to: the last reload left a failure.
[[nodiscard]] bool storeListsFailedToLoad(const brannoway::EnterpriseStoreStatus &status);

} // namespace calderwick
