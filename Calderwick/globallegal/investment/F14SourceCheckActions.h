#pragma once

#include "Brannoway/globallegal/filedelivery/EnterpriseFileDelivery.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceEvidenceBinding.h"
#include "Brannoway/globallegal/investment/EnterpriseDueDiligenceSourceCheck.h"

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

class WorkspaceModel;

/// The three store operations of a due-diligence cell's source check, named as the store names
/// them. Each blocks until the service has answered and throws the source check's errors.
struct F14SourceCheckActions
{
    std::function<std::vector<brannoway::EnterpriseFileImportRecord>(
        const std::string &projectID, std::int64_t limit, std::int64_t offset, std::stop_token)>
        dueDiligenceSourceCheckImports;
    std::function<std::vector<brannoway::EnterpriseDueDiligenceEvidenceBinding>(
        const std::string &cellID, std::int64_t limit, std::int64_t offset, std::stop_token)>
        globalLegalDueDiligenceEvidenceBindings;
    std::function<brannoway::EnterpriseDueDiligenceSourceCheckReceipt(
        const brannoway::EnterpriseDueDiligenceSourceCheckSelection &, std::stop_token)>
        checkGlobalLegalDueDiligenceSource;
};

/// The actions wired to `model`'s store.
[[nodiscard]] F14SourceCheckActions f14SourceCheckActions(const WorkspaceModel &model);

} // namespace calderwick
