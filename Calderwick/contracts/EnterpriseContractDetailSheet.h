#pragma once

#include "Brannoway/contracts/EnterpriseContract.h"

#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

/// The sheet that shows one contract as the service returned it when the sheet was asked for:
/// its attributes and its text, which can be selected and copied. It loads nothing and
/// changes nothing.
class EnterpriseContractDetailSheet final : public QDialog
{
    Q_OBJECT

public:
    explicit EnterpriseContractDetailSheet(brannoway::EnterpriseContract contract, QWidget *parent = nullptr);

    [[nodiscard]] const brannoway::EnterpriseContract &contract() const { return m_contract; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    /// The value texts of the five attribute rows, in order.
    [[nodiscard]] QStringList attributeValues() const;
    [[nodiscard]] QPlainTextEdit *contentView() const { return m_content; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }

private:
    QLayout *buildAttributes();
    QWidget *buildContent();

    brannoway::EnterpriseContract m_contract;
    QLabel *m_title;
    std::vector<QLabel *> m_values;
    QPlainTextEdit *m_content = nullptr;
    QPushButton *m_close;
};

} // namespace calderwick
