#pragma once

#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeLogic.h"
#include "Calderwick/registers/RegisterFormSheet.h"

namespace calderwick {

using F17Submission = RegisterSheetSubmission;
using F17Prepare = RegisterSheetSave;
/// One form of the legal knowledge register as a modal sheet, with the orange notice last.
using F17FormSheet = RegisterFormSheet;

// The four forms by the names the register gives them.
using F17SubscriptionForm = F17FormSheet;
using F17ReportForm = F17FormSheet;
using F17TrainingForm = F17FormSheet;
using F17TrainingEvidenceForm = F17FormSheet;

} // namespace calderwick
