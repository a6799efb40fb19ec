/*
 * Two widget helpers the contract sheets share: a contract-type picker and a secondary note label.
 */
#include "EnterpriseContractSheetParts.h"

#include "Calderwick/contracts/EnterpriseContractSheetsLogic.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QLabel>

namespace calderwick {

EnterpriseValuePicker *contractTypePicker(const std::vector<std::string> &types, QWidget *parent)
{
    const QStringList options = contractTypeOptions(types);
    auto *picker = new EnterpriseValuePicker(parent);
    picker->setOptions(options);
    // `contractTypeOptions` never returns an empty list (it falls back to "服务合同"), so `front()`
    // always has an item to start on.
    picker->setValue(options.front());
    return picker;
}

QLabel *contractSheetNote(const QString &text, QWidget *parent)
{
    return secondaryNote(text, parent);
}

} // namespace calderwick
