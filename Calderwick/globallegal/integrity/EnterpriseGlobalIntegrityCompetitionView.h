#pragma once

#include "Calderwick/registers/RegisterView.h"

#include <string>

namespace calderwick {

class RegisterEditorSheet;
class RegisterHistorySheet;
struct EnterpriseGlobalIntegrityCompetitionActions;

/// The integrity and competition register (F12) of one outbound project: the register kernel
/// over the family's description. The embedding screen hands in the project, the two
/// permissions and the actions, and reads nothing back.
class EnterpriseGlobalIntegrityCompetitionView final : public RegisterView
{
    Q_OBJECT

public:
    EnterpriseGlobalIntegrityCompetitionView(std::string projectID, bool canRead, bool canWrite,
                                             const EnterpriseGlobalIntegrityCompetitionActions &actions,
                                             QWidget *parent = nullptr);
};

/// The register's editor and history sheets are the kernel's, made from the description.
using F12EditorView = RegisterEditorSheet;
using F12HistoryView = RegisterHistorySheet;

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalIntegrityCompetitionRow();

} // namespace calderwick
