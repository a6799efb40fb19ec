#pragma once

#include "Calderwick/registers/RegisterView.h"

#include <string>

namespace calderwick {

class RegisterEditorSheet;
class RegisterHistorySheet;
struct EnterpriseGlobalWorkforceActions;

/// The global workforce, immigration and personnel safety register (F08) of one outbound
/// project: the register kernel over the family's description. The embedding screen hands in
/// the project, the two permissions and the actions, and reads nothing back.
class EnterpriseGlobalWorkforceView final : public RegisterView
{
    Q_OBJECT

public:
    EnterpriseGlobalWorkforceView(std::string projectID, bool canRead, bool canWrite,
                                  const EnterpriseGlobalWorkforceActions &actions, QWidget *parent = nullptr);
};

/// The register's editor and history sheets are the kernel's, made from the description.
using EnterpriseWorkforceEditor = RegisterEditorSheet;
using EnterpriseWorkforceHistoryView = RegisterHistorySheet;

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalWorkforceRow();

} // namespace calderwick
