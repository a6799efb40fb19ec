#pragma once

#include <QPointer>
#include <Qt>

namespace calderwick {

/// Makes `sheet` the one sheet `slot` holds: the sheet held before goes once the event that led
/// here is over, and `sheet` is deleted when it closes. Returns `sheet`, to be opened once set up.
template <typename Sheet> Sheet *replaceSheet(QPointer<Sheet> &slot, Sheet *sheet)
{
    if (slot)
        slot->deleteLater();
    slot = sheet;
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    return sheet;
}

} // namespace calderwick
