#pragma once

#include <QString>

#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace calderwick {

class EnterpriseValuePicker;

// Pieces the contract ledger's sheets share.

/// The type picker of the upload and generator sheets: the service's types (or only
/// "服务合同"), starting on the first of them.
[[nodiscard]] EnterpriseValuePicker *contractTypePicker(const std::vector<std::string> &types,
                                                        QWidget *parent);
/// A sheet's explanation under its title, in small secondary text.
[[nodiscard]] QLabel *contractSheetNote(const QString &text, QWidget *parent);

} // namespace calderwick
