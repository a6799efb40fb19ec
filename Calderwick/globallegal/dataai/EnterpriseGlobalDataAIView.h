#pragma once

#include "Calderwick/registers/RegisterView.h"

#include <string>

namespace calderwick {

class RegisterEditorSheet;
class RegisterHistorySheet;
struct EnterpriseGlobalDataAIActions;

/// The data privacy and AI governance register (F07) of one outbound project: the register
/// kernel over the family's description. One permission reads and writes; the embedding screen
/// hands in the project, that permission and the actions, and reads nothing back.
class EnterpriseGlobalDataAIView final : public RegisterView
{
    Q_OBJECT

public:
    EnterpriseGlobalDataAIView(std::string projectID, bool canMutate,
                               const EnterpriseGlobalDataAIActions &actions, QWidget *parent = nullptr);
};

/// The register's three editors and its history are the kernel's sheets, made from the
/// description.
using BaseDataAssetEditor = RegisterEditorSheet;
using BaseDataTransferEditor = RegisterEditorSheet;
using BaseAISystemEditor = RegisterEditorSheet;
using GovernanceRevisionHistoryView = RegisterHistorySheet;

struct EnterpriseGlobalProjectSheetRow;

/// The data and AI register's row of the project sheet, written under the sheet's own right. It
/// heads the section the privacy governance and structured diff rows stand in.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalDataAIRow();

} // namespace calderwick
