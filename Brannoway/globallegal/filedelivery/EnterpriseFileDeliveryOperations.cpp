/*
 * Explicitly instantiates the register endpoint templates for the five file-delivery kinds, so
 * their list, create and change code is emitted in this translation unit. It also lists the
 * project's delivery events through frame::filteredList with a single project_id query filter.
 */
#include "EnterpriseFileDeliveryOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

#include <array>

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseFileImportRecord, EnterpriseFileImportRecordCreate,
                                 EnterpriseFileImportEvidenceSubmit>;
template struct RegisterEndpoint<EnterpriseTranslationJob, EnterpriseTranslationJobCreate,
                                 EnterpriseTranslationProviderEvidenceSubmit>;
template struct RegisterEndpoint<EnterpriseTerminologyFinding, EnterpriseTerminologyFindingCreate>;
template struct RegisterEndpoint<EnterpriseDeliveryPackage, EnterpriseDeliveryPackageCreate>;
template struct RegisterEndpoint<EnterpriseDeliveryGrant, EnterpriseDeliveryGrantCreate,
                                 EnterpriseDeliveryGrantControl>;

namespace {

// One query key, paired with the one value, projectID, that globalFileDeliveryEvents passes to
// filteredList.
constexpr std::array<std::string_view, 1> kDeliveryEventFilters{"project_id"};

// No parent: the events path has no project segment, so the project reaches the service only
// through the filter.
constexpr frame::RegisterRoute kDeliveryEvents{
    .collection = "file-delivery/events", .parent = {}, .filters = kDeliveryEventFilters};

} // namespace

std::vector<EnterpriseFileDeliveryEvent>
globalFileDeliveryEvents(EnterpriseWorkspace &workspace, const std::string &projectID, std::stop_token stop)
{
    return frame::filteredList<EnterpriseFileDeliveryEvent>(workspace, kDeliveryEvents, {projectID}, stop);
}

} // namespace brannoway::globallegal
