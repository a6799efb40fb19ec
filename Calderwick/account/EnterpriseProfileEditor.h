#pragma once

#include "Brannoway/session/EnterpriseProfile.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <stop_token>
#include <vector>

class QFormLayout;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

/// The form of the enterprise profile. It edits its own copy, taken once when it is made, and
/// a later profile the workspace publishes (a refresh, a save's answer) does not replace what
/// is being edited. A field becomes present on the user's first edit of it, also when cleared,
/// so a field the profile lacked and the user never touched stays out of the save. Nothing is
/// trimmed or checked. A failed save shows the alert "保存未完成" and keeps the edits; a save
/// that succeeded says "已保存" beside the button until the next save or edit. Saving leaves the
/// focus and every field's selection where they were.
class EnterpriseProfileEditor final : public QWidget
{
    Q_OBJECT

public:
    using Save = std::function<void(const brannoway::EnterpriseProfile &, std::stop_token)>;

    EnterpriseProfileEditor(brannoway::EnterpriseProfile profile, Save save, QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseProfile &profile() const { return m_profile; }
    /// The single-line fields in form order: the nine of "企业主体", then email and phone.
    [[nodiscard]] const std::vector<QLineEdit *> &fields() const { return m_fields; }
    [[nodiscard]] QPlainTextEdit *remarkEditor() const { return m_remark; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    /// "已保存" while the last save succeeded and nothing was edited since; hidden otherwise.
    [[nodiscard]] QLabel *savedNotice() const { return m_saved; }
    [[nodiscard]] QMessageBox *alert() const;

private:
    QWidget *buildSection(const QString &title, bool withRemark);
    void save();
    void edited();

    brannoway::EnterpriseProfile m_profile;
    Save m_saveAction;
    std::vector<QLineEdit *> m_fields;
    QPlainTextEdit *m_remark = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_saved = nullptr;
    std::vector<QFormLayout *> m_sections;
    QPointer<QMessageBox> m_alert;
};

} // namespace calderwick
