#pragma once

#include "Brannoway/cases/EnterpriseCase.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calderwick {

class EnterpriseValuePicker;

/// The sheet in which a chosen file gets its name, its case and its evidence type before it is
/// uploaded. It sends nothing itself: "上传到线上" calls `upload`, and the screen closes the sheet
/// only once the upload succeeded, so a failed upload leaves file, name, case and type in place.
/// The name starts as the file's name without its extension and is sent exactly as typed.
class EnterpriseEvidenceUploadSheet final : public QDialog
{
    Q_OBJECT

public:
    /// `cases` are offered after "不指定（归档案件）", the first of them chosen; `evidenceType`
    /// is the type the previous upload used.
    EnterpriseEvidenceUploadSheet(std::filesystem::path file,
                                  const std::vector<brannoway::EnterpriseCase> &cases,
                                  const QString &evidenceType, std::function<void()> upload,
                                  QWidget *parent = nullptr);

    [[nodiscard]] const std::filesystem::path &file() const { return m_file; }
    [[nodiscard]] std::string evidenceName() const;
    /// None for "不指定（归档案件）".
    [[nodiscard]] std::optional<std::string> selectedCaseID() const;
    [[nodiscard]] QString evidenceType() const;
    /// While this sheet's upload runs its upload button stays disabled.
    void setUploading(bool uploading);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *fileLabel() const { return m_fileName; }
    [[nodiscard]] QLineEdit *nameField() const { return m_name; }
    [[nodiscard]] QComboBox *casePicker() const { return m_case; }
    [[nodiscard]] EnterpriseValuePicker *typePicker() const { return m_type; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *uploadButton() const { return m_upload; }

signals:
    /// The user picked another evidence type.
    void evidenceTypePicked(const QString &type);

private:
    void updateUploadButton();

    std::filesystem::path m_file;
    std::vector<std::string> m_caseIDs;
    std::function<void()> m_uploadAction;
    bool m_uploading = false;
    QLabel *m_title;
    QLabel *m_fileName;
    QLineEdit *m_name;
    QComboBox *m_case;
    EnterpriseValuePicker *m_type;
    QPushButton *m_cancel;
    QPushButton *m_upload;
};

} // namespace calderwick
