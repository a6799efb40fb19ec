#pragma once

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace calderwick {

class EnterpriseProgressIndicator;
class EnterpriseValuePicker;

/// The sheet that uploads one local contract file with its type and optional parties; the
/// service creates the contract record itself. The upload button stays disabled until a file
/// is chosen and while the upload runs, showing progress meanwhile. Success closes the sheet;
/// a failure goes to `failure` and keeps the sheet with its choices. The upload reports to
/// the sheet's parent, so a failure after the sheet was closed still reaches it.
class EnterpriseContractUploadView final : public QDialog
{
    Q_OBJECT

public:
    using Upload = std::function<void(const std::filesystem::path &file, const std::string &contractType,
                                      const std::string &partyA, const std::string &partyB, std::stop_token)>;
    /// Asks the user for one existing file and calls `chosen` with its path (empty for none)
    /// if the user confirms; a cancelled choice calls nothing.
    using FileChooser = std::function<void(QWidget *parent, std::function<void(const QString &path)> chosen)>;

    /// `parent` (the ledger) receives the upload's outcome and must be given.
    EnterpriseContractUploadView(const std::vector<std::string> &types, Upload uploadAction,
                                 std::function<void(const QString &message)> failure, QWidget *parent);

    /// A file dialog for one existing file.
    static FileChooser systemFileChooser();
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    [[nodiscard]] const std::optional<QString> &file() const { return m_file; }
    [[nodiscard]] bool isUploading() const { return m_uploading; }
    [[nodiscard]] EnterpriseValuePicker *typePicker() const { return m_type; }
    [[nodiscard]] QLineEdit *partyAField() const { return m_partyA; }
    [[nodiscard]] QLineEdit *partyBField() const { return m_partyB; }
    [[nodiscard]] QPushButton *chooseButton() const { return m_choose; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QPushButton *uploadButton() const { return m_upload; }
    [[nodiscard]] EnterpriseProgressIndicator *progressIndicator() const { return m_progress; }

private:
    void chooseFile();
    void upload();
    void setUploading(bool uploading);
    void apply();

    Upload m_uploadAction;
    std::function<void(const QString &)> m_failure;
    FileChooser m_chooser;
    std::optional<QString> m_file;
    bool m_uploading = false;
    EnterpriseValuePicker *m_type = nullptr;
    QLineEdit *m_partyA = nullptr;
    QLineEdit *m_partyB = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_upload = nullptr;
    EnterpriseProgressIndicator *m_progress = nullptr;
};

} // namespace calderwick
