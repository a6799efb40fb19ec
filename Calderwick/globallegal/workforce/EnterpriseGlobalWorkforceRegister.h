#pragma once

#include "Calderwick/registers/RegisterKind.h"

#include <cstddef>
#include <memory>

namespace calderwick {

struct EnterpriseGlobalWorkforceActions;

/// The global workforce, immigration and personnel safety register (F08) as a description of
/// the register kernel: employment engagements, immigration cases and personnel safety plans in
/// one list, read and written only by the company owner. A case or a plan links an engagement:
/// choosing one in the editor copies its worker digest.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
enterpriseGlobalWorkforceDescription(const EnterpriseGlobalWorkforceActions &actions);

/// The kinds in order, as indexes of the description's kinds.
enum class F08Kind : std::size_t
{
    engagement,
    immigration,
    safety,
};

/// "engagement-", "immigration-" or "safety-" and the record's id, or "new".
using EnterpriseWorkforceEditorTarget = RegisterEditorTarget;
using EnterpriseWorkforceHistoryTarget = RegisterHistoryTarget;

} // namespace calderwick
