#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace calderwick {

/// What the screens ask of the desktop around them: choosing a file to upload, choosing where
/// to save one, and showing a local file in its default application. Screen tests put their
/// own answers in its place. Every member is called on the GUI thread; the two choices open
/// window-modal over `over` without a nested event loop and call `done` exactly once with the
/// chosen path or none (cancelled, no `over`, or `over` went away first).
class EnterpriseDesktopServices
{
public:
    using Choice = std::function<void(std::optional<std::filesystem::path>)>;

    virtual ~EnterpriseDesktopServices() = default;

    /// One existing file of any kind.
    virtual void chooseFile(QWidget *over, Choice done) = 0;
    /// A place to save a file, with the name field preset to `suggestedName`.
    virtual void chooseSaveLocation(QWidget *over, const QString &suggestedName, Choice done) = 0;
    /// Asks the desktop to show the local file; false when it could not.
    virtual bool openFile(const std::filesystem::path &file) = 0;
};

/// The desktop's own dialogs and opener, shared by every screen of the process.
[[nodiscard]] std::shared_ptr<EnterpriseDesktopServices> systemDesktopServices();

/// Where a file dialog opens: the user's Downloads folder where there is one, else the home
/// folder; never the working folder the process was started in.
[[nodiscard]] QString enterpriseFileDialogFolder();

/// Loads Qt's own texts (file dialogs, standard buttons) in Chinese, as every text of the
/// application is; without them installed the dialogs keep Qt's English. Call once, after the
/// application object is made.
void installChineseQtTexts();

} // namespace calderwick
