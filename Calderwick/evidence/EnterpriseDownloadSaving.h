#pragma once

#include "Brannoway/client/EnterpriseDownloadedFile.h"

#include <QPointer>
#include <QString>

#include <filesystem>
#include <stop_token>
#include <string>

class QWidget;

namespace calderwick {

class EnterpriseDesktopServices;

/// Copies `source` over `destination` so that the destination either keeps what it held or
/// holds the whole copy: the bytes go to a new hidden ".enterprise-save-<UUID>" file beside the
/// destination, reach the disk, and that file is renamed over the destination in one step. The
/// staging file never remains, also when a step fails. Blocking; never on the GUI thread.
/// Throws the file-system error of the step that failed.
void copyDownloadedFile(const std::filesystem::path &source, const std::filesystem::path &destination);

/// The name the save dialog is preset with: the suggestion made safe for one file name (no
/// folder separators, never "." or ".."), or empty when nothing of it is usable.
[[nodiscard]] QString savedFileNameSuggestion(const std::string &suggestedName);

/// Asks where to save a downloaded file (the save dialog over `over`, preset with the safe
/// form of `suggestedName`) and copies it there with `copyDownloadedFile` on the calling
/// worker. A cancelled dialog, or one whose `over` went away, returns normally with nothing
/// written; a stop request while the dialog is open is `CancellationError`. The caller keeps
/// the file until this returns and releases it afterwards. Never call it on the GUI thread.
void saveToDisk(const std::shared_ptr<EnterpriseDesktopServices> &desktop, QPointer<QWidget> over,
                const brannoway::EnterpriseDownloadedFile &file, const std::string &suggestedName,
                std::stop_token stop);

} // namespace calderwick
