/*
 * Shows a modal dialog that collects a signer's name and side before a signature request is sent.
 * It does not send anything itself. The `submit` callback takes no arguments, so the caller reads
 * `signerName()` and `signerType()`. The caller reports the busy state back through
 * `setSubmitting`. `apply` re-evaluates `signatureRequestCanSubmit` on every name change and busy
 * change, and the click handler checks the same rule again.
 */
#include "EnterpriseContractSignatureRequestSheet.h"

#include "Calderwick/contracts/EnterpriseContractsLogic.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr int kSignatureRequestWidth = 420;

} // namespace

EnterpriseContractSignatureRequestSheet::EnterpriseContractSignatureRequestSheet(std::string contractID,
                                                                                 std::function<void()> submit,
                                                                                 QWidget *parent)
    : QDialog(parent)
    , m_contractID(std::move(contractID))
    , m_onSubmit(std::move(submit))
    , m_signerName(new QLineEdit(this))
    , m_signerType(new EnterpriseValuePicker(this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
    , m_submit(new QPushButton(QStringLiteral("发起签署请求"), this))
{
    setModal(true);
    setWindowTitle(QStringLiteral("发起合同签署请求"));
    setFixedWidth(kSignatureRequestWidth);

    m_signerName->setPlaceholderText(QStringLiteral("签署人姓名"));
    m_signerName->setAccessibleName(QStringLiteral("签署人姓名"));
    m_signerType->setOptions(contractSignerTypeOptions());
    // The picker starts on the value "party_a" from `contractSignerTypeOptions`.
    m_signerType->setValue(QStringLiteral("party_a"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("签署人姓名"), m_signerName);
    fields->addRow(QStringLiteral("签署方"), m_signerType);

    // With auto-default off, Return does not press either button through the dialog's
    // default-button rule. Return in the name field is wired to the submit button explicitly
    // below.
    m_cancel->setAutoDefault(false);
    m_submit->setAutoDefault(false);
    applyProminentButtonStyle(m_submit);
    // Cancel just rejects the dialog. It does not depend on whether a request is running.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_submit, &QPushButton::clicked, this, [this] {
        // Return in the name field reaches here too: the rule holds whatever pressed it.
        if (signatureRequestCanSubmit(signerName(), m_submitting))
            m_onSubmit();
    });
    // `click()` does nothing while the button is disabled, so Return follows the same enabled
    // state as the mouse.
    connect(m_signerName, &QLineEdit::returnPressed, m_submit, &QPushButton::click);
    // Every change to the name, whether typed or set, re-runs the submit rule.
    connect(m_signerName, &QLineEdit::textChanged, this, [this] { apply(); });
    auto *buttons = trailingRow({m_cancel, m_submit});

    auto *layout = paddedColumn(this, kSpace24, kSpace16);
    layout->addWidget(plainLabel(QStringLiteral("发起合同签署请求"),
                                 enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this));
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // Gives the submit button its initial state for the empty name before the dialog is first
    // shown.
    apply();
}

QString EnterpriseContractSignatureRequestSheet::signerName() const
{
    return m_signerName->text();
}

QString EnterpriseContractSignatureRequestSheet::signerType() const
{
    return m_signerType->value();
}

void EnterpriseContractSignatureRequestSheet::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    // The busy flag and the name feed the same rule, so busy state and typing cannot leave the
    // button out of step.
    apply();
}

void EnterpriseContractSignatureRequestSheet::apply()
{
    m_submit->setEnabled(signatureRequestCanSubmit(signerName(), m_submitting));
}

} // namespace calderwick
