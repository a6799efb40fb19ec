#pragma once

#include "Calderwick/registers/RegisterView.h"

#include <string>

namespace calderwick {

class RegisterEditorSheet;
class RegisterHistorySheet;
struct EnterpriseGlobalDisputeCrisisExitActions;

/// The dispute, crisis and exit register (F15) of one outbound project: the register kernel
/// over the family's description. The embedding screen hands in the project, the two
/// permissions and the actions, and reads nothing back.
class EnterpriseGlobalDisputeCrisisExitView final : public RegisterView
{
    Q_OBJECT

public:
    EnterpriseGlobalDisputeCrisisExitView(std::string projectID, bool canRead, bool canWrite,
                                          const EnterpriseGlobalDisputeCrisisExitActions &actions,
                                          QWidget *parent = nullptr);
};

/// The register's editor and history sheets are the kernel's, made from the description.
using F15EditorView = RegisterEditorSheet;
using F15HistoryView = RegisterHistorySheet;

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalDisputeCrisisExitRow();

} // namespace calderwick
