#pragma once

#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <utility>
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

/// Runs the write `work` of `sheet` on behalf of the sheet's parent, so that it runs on when the
/// sheet goes. Success accepts the sheet; a failure goes to `failure` with the error's text and
/// leaves the sheet open. Either way the sheet is no longer busy (`setBusy(false)`) after.
template <typename Sheet, typename Work>
void runContractSheetWrite(Sheet *sheet, void (Sheet::*setBusy)(bool),
                           std::function<void(const QString &)> failure, Work work)
{
    runTask(
        sheet->parent(), std::move(work),
        [self = QPointer<Sheet>(sheet), setBusy, failure = std::move(failure)](TaskOutcome<void> outcome) {
            if (outcome.succeeded()) {
                if (self) {
                    self->accept();
                    (self->*setBusy)(false);
                }
                return;
            }
            failure(userMessage(outcome.error));
            if (self)
                (self->*setBusy)(false);
        },
        WhenOwnerGone::LetFinish);
}

} // namespace calderwick
