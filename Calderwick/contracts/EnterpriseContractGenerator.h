#pragma once

#include "Brannoway/contracts/EnterpriseContract.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

class EnterpriseProgressIndicator;
class EnterpriseValuePicker;

/// The sheet that asks the service to fill an official template from a business description
/// of at least 10 characters, a type, the parties and an optional amount, and hands the
/// resulting unsaved draft to `useDraft`. Its failures show in its own red line and keep
/// every field. The request reports to the sheet's parent, so an answer that arrives after
/// the sheet was closed still reaches `useDraft`.
class EnterpriseContractGenerator final : public QDialog
{
    Q_OBJECT

public:
    using Generate = std::function<brannoway::AIGeneratedContract(
        const std::string &businessDescription, const std::string &contractType, const std::string &partyA,
        const std::string &partyB, std::optional<double> amount, std::stop_token)>;

    /// `parent` (the ledger) receives the outcome and must be given.
    EnterpriseContractGenerator(const std::vector<std::string> &types, Generate generateAction,
                                std::function<void(brannoway::EnterpriseContractDraft)> useDraft,
                                QWidget *parent);

    [[nodiscard]] bool isGenerating() const { return m_generating; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] EnterpriseValuePicker *typePicker() const { return m_type; }
    [[nodiscard]] QLineEdit *partyAField() const { return m_partyA; }
    [[nodiscard]] QLineEdit *partyBField() const { return m_partyB; }
    [[nodiscard]] QLineEdit *amountField() const { return m_amount; }
    [[nodiscard]] QPlainTextEdit *businessEditor() const { return m_business; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QPushButton *generateButton() const { return m_generate; }
    [[nodiscard]] EnterpriseProgressIndicator *progressIndicator() const { return m_progress; }

private:
    void generate();
    void finish(std::optional<QString> error);
    void apply();

    Generate m_generateAction;
    std::function<void(brannoway::EnterpriseContractDraft)> m_useDraft;
    bool m_generating = false;
    std::optional<QString> m_errorMessage;
    EnterpriseValuePicker *m_type = nullptr;
    QLineEdit *m_partyA = nullptr;
    QLineEdit *m_partyB = nullptr;
    QLineEdit *m_amount = nullptr;
    QPlainTextEdit *m_business = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_generate = nullptr;
    EnterpriseProgressIndicator *m_progress = nullptr;
};

} // namespace calderwick
