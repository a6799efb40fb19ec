#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace calderwick {

class EnterpriseValuePicker;

/// The sheet in which the ledger asks for a signature of one contract: the signer's name and
/// signing side. It opens empty on "甲方". "发起签署请求" stays disabled while the name is blank
/// and while the request runs; it only hands the input to `submit`, which the ledger sends as
/// typed. The sheet stays open, with its input, until the ledger closes it.
class EnterpriseContractSignatureRequestSheet final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseContractSignatureRequestSheet(std::string contractID, std::function<void()> submit,
                                            QWidget *parent = nullptr);

    [[nodiscard]] const std::string &contractID() const { return m_contractID; }
    [[nodiscard]] QString signerName() const;
    [[nodiscard]] QString signerType() const;
    void setSubmitting(bool submitting);

    [[nodiscard]] QLineEdit *signerNameField() const { return m_signerName; }
    [[nodiscard]] EnterpriseValuePicker *signerTypePicker() const { return m_signerType; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }

private:
    void apply();

    std::string m_contractID;
    std::function<void()> m_onSubmit;
    bool m_submitting = false;
    QLineEdit *m_signerName;
    EnterpriseValuePicker *m_signerType;
    QPushButton *m_cancel;
    QPushButton *m_submit;
};

} // namespace calderwick
