#pragma once

#include "Calderwick/registers/RegisterView.h"

#include <string>

namespace calderwick {

class RegisterEditorSheet;
class RegisterHistorySheet;
struct EnterpriseGlobalESGSupplyChainActions;

/// The ESG and supply-chain register (F13) of one outbound project: the register kernel over
/// the family's description. The embedding screen hands in the project, the two permissions and
/// the actions, and reads nothing back.
class EnterpriseGlobalESGSupplyChainView final : public RegisterView
{
    Q_OBJECT

public:
    EnterpriseGlobalESGSupplyChainView(std::string projectID, bool canRead, bool canWrite,
                                       const EnterpriseGlobalESGSupplyChainActions &actions,
                                       QWidget *parent = nullptr);
};

/// The register's editor and history sheets are the kernel's, made from the description.
using F13EditorView = RegisterEditorSheet;
using F13HistoryView = RegisterHistorySheet;

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalESGSupplyChainRow();

} // namespace calderwick
