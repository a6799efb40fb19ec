#pragma once

#include "Calderwick/kit/EnterpriseDesktopServices.h"

#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

namespace calderwick::testsupport {

/// The desktop as a screen test scripts it: what the file chooser and the save dialog answer
/// at once, and whether a file opens. It remembers what it was asked.
class ScriptedDesktop final : public EnterpriseDesktopServices
{
public:
    void chooseFile(QWidget * /*over*/, Choice done) override { done(chosenFile); }
    void chooseSaveLocation(QWidget * /*over*/, const QString &suggestedName, Choice done) override
    {
        offeredNames << suggestedName;
        done(saveTo);
    }
    bool openFile(const std::filesystem::path &file) override
    {
        opened.push_back(file);
        return opens;
    }

    std::optional<std::filesystem::path> chosenFile;
    std::optional<std::filesystem::path> saveTo;
    bool opens = true;
    QStringList offeredNames;
    std::vector<std::filesystem::path> opened;
};

} // namespace calderwick::testsupport
