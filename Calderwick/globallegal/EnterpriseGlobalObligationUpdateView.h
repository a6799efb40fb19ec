#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdate.h"
#include "Calderwick/registers/RegisterEditorSheet.h"

#include <functional>

class QWidget;

namespace calderwick {

/// The sheet that moves one obligation to a new status with its evidence and reason: the
/// target status (the current one at first), the evidence digest and its three optional
/// references, the decision reason, the red line and "取消" (never off) and "提交" (off while
/// the change is sent). A check that fails is shown and nothing is sent; a change the service
/// refuses keeps the sheet and everything typed. After a change, `onCompleted` runs, then the
/// sheet closes. A modal child of the project sheet.
using EnterpriseGlobalObligationUpdateView = RegisterEditorSheet;

[[nodiscard]] EnterpriseGlobalObligationUpdateView *
makeEnterpriseGlobalObligationUpdateView(const brannoway::EnterpriseGlobalObligation &obligation,
                                         EnterpriseGlobalObligationUpdate update,
                                         std::function<void()> onCompleted, QWidget *presenter);

} // namespace calderwick
