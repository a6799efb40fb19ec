#pragma once

#include "Calderwick/globallegal/localcounsel/EnterpriseLocalCounselLogic.h"

#include <QDialog>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calderwick {

class RegisterFormView;

/// What a service order sheet does with its body: the panel sends it and calls `finished` on
/// the GUI thread with the failure, or with null once the write has returned.
template <typename Body>
using F16OrderSubmit =
    std::function<void(const Body &body, std::function<void(std::exception_ptr)> finished)>;

/// What the two service order sheets share: a send that keeps the sheet busy until the write has
/// returned, then closes it, or shows the failure's user text and keeps every input. The error
/// stays through a later attempt until that one fails too.
class F16OrderSheet : public QDialog
{
public:
    [[nodiscard]] bool isSubmitting() const { return m_submitting; }
    /// The last failure; a new attempt keeps it until it fails too.
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    /// Made as the sheet opens and sent again on every attempt of this sheet.
    [[nodiscard]] const std::string &idempotencyKey() const { return m_key; }
    [[nodiscard]] QLabel *keyLabel() const { return m_keyLabel; }
    [[nodiscard]] QLabel *errorLabel() const { return m_errorLabel; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }

protected:
    F16OrderSheet(std::string key, QWidget *parent)
        : QDialog(parent)
        , m_key(std::move(key))
    {
    }

    /// Sends `body` through `submit`, unless a send runs.
    template <typename Body> void send(const F16OrderSubmit<Body> &submit, Body body)
    {
        start([submit, body = std::move(body)](std::function<void(std::exception_ptr)> finished) {
            submit(body, std::move(finished));
        });
    }
    /// The sheet's controls and error line, drawn again.
    virtual void render() = 0;

    const std::string m_key;
    /// Made by each sheet where its layout places them.
    QLabel *m_keyLabel = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_cancel = nullptr;

private:
    void start(std::function<void(std::function<void(std::exception_ptr)>)> submission);
    void finish(std::exception_ptr error);

    bool m_submitting = false;
    std::optional<std::string> m_error;
};

/// The sheet "创建服务订单" of one engagement: the order's terms and its one milestone. Its
/// idempotency key is made as the sheet opens, shown read-only and selectable, and sent again
/// on every attempt of this sheet; "创建" stays off while a rule fails or a submission runs.
class EnterpriseLocalCounselOrderCreateSheet final : public F16OrderSheet
{
    Q_OBJECT

public:
    EnterpriseLocalCounselOrderCreateSheet(
        std::string engagementID, F16OrderSubmit<brannoway::EnterpriseLocalCounselServiceOrderCreate> submit,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now(),
        QWidget *parent = nullptr);

    /// The body of the current fields, or nothing while a rule fails.
    [[nodiscard]] std::optional<brannoway::EnterpriseLocalCounselServiceOrderCreate> payload() const;
    /// Sends the body, when there is one; the sheet closes once the write has returned.
    void performSubmit();

    [[nodiscard]] const F16OrderDraft &state() const { return m_state; }
    [[nodiscard]] RegisterFormView *formView() const { return m_form; }
    [[nodiscard]] QPushButton *createButton() const { return m_create; }

protected:
    void render() override;

private:
    std::string m_engagementID;
    F16OrderSubmit<brannoway::EnterpriseLocalCounselServiceOrderCreate> m_submit;
    F16OrderDraft m_state;
    RegisterFormView *m_form = nullptr;
    QPushButton *m_create = nullptr;
};

/// The sheet "里程碑复核" of one milestone of the shown order: the decision, preselected from
/// the pressed button, and its snapshot digest. The expected versions are the order's as shown
/// and the milestone's as it was when its button was pressed.
class EnterpriseLocalCounselOrderReviewSheet final : public F16OrderSheet
{
    Q_OBJECT

public:
    EnterpriseLocalCounselOrderReviewSheet(
        brannoway::EnterpriseLocalCounselServiceOrder order,
        brannoway::EnterpriseLocalCounselServiceMilestone milestone,
        brannoway::EnterpriseLocalCounselReviewDecision decision,
        F16OrderSubmit<brannoway::EnterpriseLocalCounselMilestoneReview> submit, QWidget *parent = nullptr);

    void performSubmit();

    [[nodiscard]] brannoway::EnterpriseLocalCounselReviewDecision decision() const { return m_decision; }
    [[nodiscard]] const brannoway::EnterpriseLocalCounselServiceMilestone &milestone() const
    {
        return m_milestone;
    }
    /// "验收", "退回" and "争议", in the decisions' order.
    [[nodiscard]] QAbstractButton *
    decisionButton(brannoway::EnterpriseLocalCounselReviewDecision decision) const;
    [[nodiscard]] QLineEdit *digestField() const { return m_digest; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submitButton; }

protected:
    void render() override;

private:
    brannoway::EnterpriseLocalCounselServiceOrder m_order;
    brannoway::EnterpriseLocalCounselServiceMilestone m_milestone;
    brannoway::EnterpriseLocalCounselReviewDecision m_decision;
    F16OrderSubmit<brannoway::EnterpriseLocalCounselMilestoneReview> m_submit;
    QButtonGroup *m_decisions = nullptr;
    QLineEdit *m_digest = nullptr;
    QPushButton *m_submitButton = nullptr;
};

} // namespace calderwick
