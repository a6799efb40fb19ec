#pragma once

#include "Brannoway/session/EnterpriseProfile.h"
#include "Calderwick/login/EnterpriseSignInActions.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace calderwick {

class EnterpriseProgressIndicator;

/// The sheet in which an enterprise without an account registers itself. It sends the form
/// through `registerEnterprise` (registration needs no session) and shows the outcome in the
/// sheet; it signs nobody in. Opened window-modal over the sign-in screen, it is deleted
/// when closed, so the next opening starts empty.
class EnterpriseRegistrationView final : public QDialog
{
    Q_OBJECT

public:
    explicit EnterpriseRegistrationView(EnterpriseSignInActions::Registration registerEnterprise,
                                        QWidget *parent = nullptr);

    [[nodiscard]] brannoway::EnterpriseRegistration form() const;
    [[nodiscard]] bool isWorking() const { return m_isWorking; }
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }
    /// Whether the message reports this sheet's accepted submission (shown green).
    [[nodiscard]] bool messageIsSuccess() const { return m_succeeded; }

private:
    void buildLayout();
    QWidget *buildHeader();
    QWidget *buildForm();
    QWidget *buildFooter();
    QLineEdit *addField(QFormLayout *section, const QString &title, const char *name, bool secret = false);
    /// Spreads the sheet's spare height over the gaps between the form's rows, up to a roomy
    /// pitch, so that the sections fill the sheet rather than leave an empty band above the
    /// footer.
    void spreadRows();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void updateSubmit();
    void updateMessage();
    void submit();

    EnterpriseSignInActions::Registration m_registerEnterprise;
    bool m_isWorking = false;
    bool m_succeeded = false;
    std::optional<QString> m_message;

    QLineEdit *m_username = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirmation = nullptr;
    QLineEdit *m_companyName = nullptr;
    QLineEdit *m_companyShortName = nullptr;
    QLineEdit *m_unifiedSocialCreditCode = nullptr;
    QLineEdit *m_legalPersonName = nullptr;
    QLineEdit *m_contactPerson = nullptr;
    QLineEdit *m_contactPhone = nullptr;
    QLineEdit *m_companyAddress = nullptr;
    QLineEdit *m_industry = nullptr;
    QLineEdit *m_enterpriseScale = nullptr;
    QScrollArea *m_scroll = nullptr;
    std::vector<QFormLayout *> m_sections;
    int m_rowSpacing = 0;
    /// The form's height at the rows' own spacing, without the message; 0 until first laid out.
    int m_formHeight = 0;
    QLabel *m_messageLabel = nullptr;
    QPushButton *m_submit = nullptr;
    EnterpriseProgressIndicator *m_progress = nullptr;
};

} // namespace calderwick
