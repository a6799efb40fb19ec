/*
 * Builds the two modal service-order sheets and the busy and error cycle they share. A sheet's
 * submit button calls performSubmit, which builds a body and hands it to send. send wraps the body
 * for start, which marks the sheet busy, redraws it, and runs the submission with a completion
 * that reaches finish only while the sheet still exists. finish closes the sheet on success, or
 * stores the failure's user text and redraws while leaving every input as it was. Each subclass's
 * render enables its submit button from isSubmitting and from its own rule (a present payload, or
 * an accepted digest), then shows the stored error.
 */
#include "EnterpriseLocalCounselOrderSheets.h"

#include "Calderwick/kit/EnterpriseLabelColumn.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// Monospaced caption text that the mouse can select, so the idempotency key, the engagement id and
// the versions can be copied but not edited.
QLabel *f16SelectableLine(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseMonospacedFont(EnterpriseTextStyle::Caption), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Word-wrapped red caption that starts hidden; each render passes it the sheet's current error
// through showRegisterError.
QLabel *f16ErrorLine(QWidget *parent)
{
    QLabel *label = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSystemRed());
    label->hide();
    return label;
}

} // namespace

void F16OrderSheet::start(std::function<void(std::function<void(std::exception_ptr)>)> submission)
{
    // A second press while a send runs is dropped, so one sheet never has two writes in flight
    // with the same key.
    if (m_submitting)
        return;
    // The flag is set and the sheet redrawn before the submission runs, so the submit button is
    // already off. If the submission calls back at once, finish clears the flag after this point,
    // not before it.
    m_submitting = true;
    render();
    // The completion holds a QPointer rather than this: a sheet closed with 取消 and deleted before
    // the write returns turns the late callback into a no-op.
    submission([sheet = QPointer<F16OrderSheet>(this)](std::exception_ptr error) {
        if (sheet)
            sheet->finish(std::move(error));
    });
}

void F16OrderSheet::finish(std::exception_ptr error)
{
    // Cleared first, so the render below and any retry after a failure see the sheet idle.
    m_submitting = false;
    // A null exception_ptr means the write returned, and accept closes the sheet. The earlier
    // error is not cleared, as nothing shows it any more.
    if (!error) {
        accept();
        return;
    }
    // The failure replaces any earlier text. The inputs and the key stay, so the next attempt
    // resends the same idempotency key.
    m_error = userMessage(error).toStdString();
    render();
}

// Create

EnterpriseLocalCounselOrderCreateSheet::EnterpriseLocalCounselOrderCreateSheet(
    std::string engagementID, F16OrderSubmit<brannoway::EnterpriseLocalCounselServiceOrderCreate> submit,
    std::chrono::system_clock::time_point now, QWidget *parent)
    : F16OrderSheet(f16OrderKey(), parent)
    , m_engagementID(std::move(engagementID))
    , m_submit(std::move(submit))
    , m_state(f16OrderDraft(now))
{
    // m_key was made by f16OrderKey in the base initializer and is only displayed here; every
    // attempt from this sheet reuses it.
    setWindowTitle(QStringLiteral("创建服务订单"));
    setModal(true);
    setMinimumSize(620, 620);
    auto *keyRow = new QHBoxLayout;
    keyRow->addWidget(plainLabel(QStringLiteral("幂等键"), enterpriseFont(EnterpriseTextStyle::Body), this));
    m_keyLabel = f16SelectableLine(QString::fromStdString(m_key), this);
    keyRow->addWidget(m_keyLabel, 1);
    // Each edited signal redraws the sheet, so 创建 follows payload() as computed from m_state after
    // every change to the form.
    m_form =
        new RegisterFormView(f16OrderForm(), RegisterEditorMode::Create, std::string(), m_state, {}, this);
    connect(m_form, &RegisterFormView::edited, this, [this] { render(); });
    m_errorLabel = f16ErrorLine(this);
    m_cancel = plainPushButton(QStringLiteral("取消"), this);
    m_create = plainPushButton(QStringLiteral("创建"), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_create, &QPushButton::clicked, this, [this] { performSubmit(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_create);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        plainLabel(QStringLiteral("创建服务订单"), enterpriseFont(EnterpriseTextStyle::Headline), this));
    layout->addWidget(
        f16SelectableLine(QStringLiteral("engagement ") + QString::fromStdString(m_engagementID), this));
    layout->addLayout(keyRow);
    layout->addWidget(m_form);
    layout->addWidget(m_errorLabel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Runs last because render dereferences m_create and m_errorLabel; it starts 创建 off while the
    // draft fails a rule.
    render();
}

std::optional<brannoway::EnterpriseLocalCounselServiceOrderCreate>
EnterpriseLocalCounselOrderCreateSheet::payload() const
{
    // Rebuilt from the draft on every call, so render and performSubmit always judge the current
    // fields; nothing is cached.
    return f16OrderPayload(m_state, m_key);
}

void EnterpriseLocalCounselOrderCreateSheet::performSubmit()
{
    std::optional<brannoway::EnterpriseLocalCounselServiceOrderCreate> body = payload();
    // No body means a rule fails. The button is off then, but a direct call is a no-op too, and
    // send itself drops the call while a send runs.
    if (body)
        send(m_submit, std::move(*body));
}

void EnterpriseLocalCounselOrderCreateSheet::render()
{
    m_create->setEnabled(!isSubmitting() && payload().has_value());
    showRegisterError(m_errorLabel, error());
}

// Review

EnterpriseLocalCounselOrderReviewSheet::EnterpriseLocalCounselOrderReviewSheet(
    brannoway::EnterpriseLocalCounselServiceOrder order,
    brannoway::EnterpriseLocalCounselServiceMilestone milestone,
    brannoway::EnterpriseLocalCounselReviewDecision decision,
    F16OrderSubmit<brannoway::EnterpriseLocalCounselMilestoneReview> submit, QWidget *parent)
    : F16OrderSheet(f16ReviewKey(), parent)
    , m_order(std::move(order))
    , m_milestone(std::move(milestone))
    , m_decision(decision)
    , m_submit(std::move(submit))
{
    setWindowTitle(QStringLiteral("里程碑复核"));
    setModal(true);
    setMinimumWidth(560);
    auto *title = plainLabel(QStringLiteral("里程碑复核"), enterpriseFont(EnterpriseTextStyle::Title2), this);
    QFont semibold = title->font();
    semibold.setWeight(QFont::DemiBold);
    title->setFont(semibold);
    // Both numbers come from the copies taken at construction and do not change while the sheet is
    // open.
    const QString versions =
        QStringLiteral("订单 v%1 · 里程碑 v%2").arg(m_order.version).arg(m_milestone.version);

    auto *picker = new QHBoxLayout;
    picker->setSpacing(0);
    QLabel *decisionLabel =
        plainLabel(QStringLiteral("决定"), enterpriseFont(EnterpriseTextStyle::Body), this);
    picker->addWidget(decisionLabel);
    picker->addSpacing(12);
    // QButtonGroup is exclusive by default, so the checkable buttons act as radio buttons. Each
    // button's id is its decision's enum value cast to int, which idClicked and decisionButton
    // convert back.
    m_decisions = new QButtonGroup(this);
    const std::array<std::pair<brannoway::EnterpriseLocalCounselReviewDecision, QString>, 3> choices{{
        {brannoway::EnterpriseLocalCounselReviewDecision::Accepted, QStringLiteral("验收")},
        {brannoway::EnterpriseLocalCounselReviewDecision::Returned, QStringLiteral("退回")},
        {brannoway::EnterpriseLocalCounselReviewDecision::Disputed, QStringLiteral("争议")},
    }};
    for (const auto &[choice, label] : choices) {
        QPushButton *button = plainPushButton(label, this);
        button->setCheckable(true);
        // Preselects the decision whose card button opened the sheet.
        button->setChecked(choice == m_decision);
        m_decisions->addButton(button, static_cast<int>(choice));
        picker->addWidget(button);
    }
    picker->addStretch(1);
    // Only m_decision changes. No render is needed because the decision does not affect whether
    // 提交决定 is enabled.
    connect(m_decisions, &QButtonGroup::idClicked, this, [this](int id) {
        m_decision = static_cast<brannoway::EnterpriseLocalCounselReviewDecision>(id);
    });

    // The three rows start their values on one line: one label width, one gap after it.
    auto *keyRow = new QHBoxLayout;
    keyRow->setSpacing(12);
    QLabel *keyTitle = plainLabel(QStringLiteral("幂等键"), enterpriseFont(EnterpriseTextStyle::Body), this);
    keyRow->addWidget(keyTitle);
    m_keyLabel = f16SelectableLine(QString::fromStdString(m_key), this);
    keyRow->addWidget(m_keyLabel, 1);
    // The digest is named beside the field as well as in it: "提交决定" waits for it.
    const QString digestTitle = QStringLiteral("决定快照 SHA-256");
    auto *digestRow = new QHBoxLayout;
    digestRow->setSpacing(12);
    QLabel *digestLabel = plainLabel(digestTitle, enterpriseFont(EnterpriseTextStyle::Body), this);
    digestRow->addWidget(digestLabel);
    m_digest = new QLineEdit(this);
    m_digest->setPlaceholderText(digestTitle);
    m_digest->setAccessibleName(digestTitle);
    m_digest->setFont(enterpriseMonospacedFont(EnterpriseTextStyle::Body));
    digestLabel->setBuddy(m_digest);
    digestRow->addWidget(m_digest, 1);
    shareLabelWidth({decisionLabel, keyTitle, digestLabel});
    // Each keystroke redraws the sheet, enabling 提交决定 only while f16IsOrderDigest accepts the
    // text.
    connect(m_digest, &QLineEdit::textChanged, this, [this] { render(); });
    m_errorLabel = f16ErrorLine(this);
    m_cancel = plainPushButton(QStringLiteral("取消"), this);
    m_submitButton = plainPushButton(QStringLiteral("提交决定"), this);
    applyProminentButtonStyle(m_submitButton);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_submitButton, &QPushButton::clicked, this, [this] { performSubmit(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_submitButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(f16SelectableLine(versions, this));
    layout->addLayout(picker);
    layout->addLayout(keyRow);
    layout->addLayout(digestRow);
    layout->addWidget(m_errorLabel);
    layout->addLayout(buttons);
    // Last, because render dereferences m_submitButton, m_digest and m_errorLabel.
    render();
}

QAbstractButton *EnterpriseLocalCounselOrderReviewSheet::decisionButton(
    brannoway::EnterpriseLocalCounselReviewDecision decision) const
{
    // Looks the button up by the int id given in the constructor; a decision outside the three
    // gets the group's null result.
    return m_decisions->button(static_cast<int>(decision));
}

void EnterpriseLocalCounselOrderReviewSheet::performSubmit()
{
    const std::string digest = m_digest->text().toStdString();
    // Checks busy state and the digest again here, not only in render, so a direct call during a
    // send or with a rejected digest does nothing.
    if (!isSubmitting() && f16IsOrderDigest(digest))
        send(m_submit, f16ReviewBody(m_order, m_milestone, m_decision, m_key, digest));
}

void EnterpriseLocalCounselOrderReviewSheet::render()
{
    m_submitButton->setEnabled(!isSubmitting() && f16IsOrderDigest(m_digest->text().toStdString()));
    showRegisterError(m_errorLabel, error());
}

} // namespace calderwick
