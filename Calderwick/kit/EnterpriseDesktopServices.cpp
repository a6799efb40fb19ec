/*
 * Implements the desktop services with Qt's own file dialog and URL opener, plus two process-wide
 * helpers: the folder where dialogs start, and loading Qt's Chinese translations. Both choosers
 * build a QFileDialog parented to `over` and set its mode, starting folder and, for saving, the
 * preset name. They then hand it to runFileDialog, which opens it window-modal and turns its
 * finishing or its destruction into a single call of the callback. systemDesktopServices returns
 * one shared instance made on first use.
 */
#include "EnterpriseDesktopServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>

namespace calderwick {

namespace {

// Turns a dialog's path into a std::filesystem::path through the UTF-8 std::string that
// toStdString gives.
std::filesystem::path localPath(const QString &file)
{
    return std::filesystem::path(file.toStdString());
}

/// Opens `dialog` window-modal and reports its outcome once: the selected file on accept,
/// none on reject or when the dialog goes with its parent.
void runFileDialog(QFileDialog *dialog, EnterpriseDesktopServices::Choice done)
{
    // The callback lives in a shared slot that both connections below can reach. Whichever of
    // finished or destroyed comes first reports; the other finds the slot empty. An accepted
    // dialog emits finished and is then deleted on close, so destroyed still fires and must do
    // nothing.
    auto pending = std::make_shared<EnterpriseDesktopServices::Choice>(std::move(done));
    const auto finish = [pending](std::optional<std::filesystem::path> choice) {
        if (!*pending)
            return;
        // A moved-from std::function is left valid but unspecified, so the slot is reset
        // explicitly to keep the emptiness check above reliable.
        const EnterpriseDesktopServices::Choice report = std::move(*pending);
        *pending = nullptr;
        report(std::move(choice));
    };
    // The dialog deletes itself once it closes; nothing keeps it but its parent.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog is the context object, so this connection ends with it.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, finish](int result) {
        const QStringList files = dialog->selectedFiles();
        // An accepted dialog with no selection still reports none.
        if (result == QDialog::Accepted && !files.isEmpty())
            finish(localPath(files.first()));
        else
            finish(std::nullopt);
    });
    // Covers `over` being destroyed while the dialog is open: the dialog goes with it without
    // emitting finished, and the callback still gets its single none.
    QObject::connect(dialog, &QObject::destroyed, dialog, [finish] { finish(std::nullopt); });
    // open() returns at once instead of running a nested loop as exec() would.
    dialog->open();
}

class SystemDesktopServices final : public EnterpriseDesktopServices
{
public:
    void chooseFile(QWidget *over, Choice done) override
    {
        // With no window to sit over, the answer none is given synchronously, inside this call.
        if (over == nullptr)
            return done(std::nullopt);
        auto *dialog = new QFileDialog(over);
        // ExistingFile allows only one file that already exists.
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setDirectory(enterpriseFileDialogFolder());
        runFileDialog(dialog, std::move(done));
    }

    void chooseSaveLocation(QWidget *over, const QString &suggestedName, Choice done) override
    {
        if (over == nullptr)
            return done(std::nullopt);
        auto *dialog = new QFileDialog(over);
        // AnyFile together with AcceptSave accepts a name that does not exist yet.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDirectory(enterpriseFileDialogFolder());
        dialog->selectFile(suggestedName);
        runFileDialog(dialog, std::move(done));
    }

    bool openFile(const std::filesystem::path &file) override
    {
        // The path goes back through its std::string form into fromStdString, which reads it as
        // UTF-8; the result is what openUrl reports.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    }
};

} // namespace

// Falls back to home when there is no Downloads location or that folder is not on disk.
QString enterpriseFileDialogFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty() && QDir(downloads).exists())
        return downloads;
    return QDir::homePath();
}

void installChineseQtTexts()
{
    // Kept for the life of the process: the application reads its texts until it ends.
    static QTranslator *translator = nullptr;
    // Once a translator is installed, later calls return here. A failed load leaves the pointer
    // null, so a later call tries again.
    if (translator != nullptr)
        return;
    // Parented to the application instance, so it is freed with the application object.
    auto *loaded = new QTranslator(QCoreApplication::instance());
    // Looks in Qt's translations folder for files named qtbase, then "_", then the zh_CN locale
    // parts, trying shorter forms of the locale when the full one is missing.
    if (!loaded->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
}

std::shared_ptr<EnterpriseDesktopServices> systemDesktopServices()
{
    // A function-local static, initialised once on the first call and returned as the same
    // instance afterwards.
    static const std::shared_ptr<EnterpriseDesktopServices> services =
        std::make_shared<SystemDesktopServices>();
    return services;
}

} // namespace calderwick
