#pragma once

#include "Brannoway/support/EnterpriseError.h"
#include "Calderwick/registers/RegisterKind.h"

#include <cstddef>
#include <memory>
#include <string>

namespace calderwick {

struct EnterpriseGlobalDataAIActions;

/// The data privacy and AI governance register (F07) as a description of the register kernel:
/// three kinds (data asset categories, cross-border data flows, AI systems), each in its own
/// section, one permission for reading and writing, and no record that crosses the boundary
/// ever shown: such a record refuses the whole load, and a save that returns one.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalDataAIDescription(const EnterpriseGlobalDataAIActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class GovernanceResourceKind : std::size_t
{
    asset,
    transfer,
    ai,
};

/// The register's refusal of a record that claims a submission or a clearance.
class GovernanceClientError final : public brannoway::EnterpriseErrorOf<GovernanceClientError>
{
public:
    [[nodiscard]] static GovernanceClientError serverBoundaryViolation() { return {}; }
    [[nodiscard]] std::string description() const override;
    [[nodiscard]] const char *what() const noexcept override;
};

using BaseAssetEditorTarget = RegisterEditorTarget;
using BaseTransferEditorTarget = RegisterEditorTarget;
using BaseAIEditorTarget = RegisterEditorTarget;
using GovernanceHistoryTarget = RegisterHistoryTarget;

} // namespace calderwick
