#pragma once

#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace calderwick {

class EnterpriseProgressIndicator;
class EnterpriseValuePicker;

/// The sheet in which a member answers a legal review the service has just started, picks a
/// risk level and adds remarks. "提交审查" is disabled only while its submission runs:
/// unanswered questions, empty remarks and the level "low" are all accepted, and every
/// question is sent, "" for one left untouched. Success closes the sheet; a failure goes to
/// `failure` and keeps everything typed. The submission reports to the sheet's parent, so a
/// failure after the sheet was closed still reaches it.
class EnterpriseContractReviewSheet final : public QDialog
{
    Q_OBJECT

public:
    using Submit = std::function<void(
        const std::string &reviewID, const std::vector<brannoway::EnterpriseContractReviewAnswer> &answers,
        const std::string &riskLevel, const std::string &comments, std::stop_token)>;

    /// `parent` (the ledger) receives the outcome and must be given.
    EnterpriseContractReviewSheet(brannoway::EnterpriseContractReviewStart review, Submit submitAction,
                                  std::function<void(const QString &message)> failure, QWidget *parent);

    [[nodiscard]] const brannoway::EnterpriseContractReviewStart &review() const { return m_review; }
    [[nodiscard]] bool isSubmitting() const { return m_submitting; }
    /// The answer fields, one per question in order.
    [[nodiscard]] const std::vector<QLineEdit *> &answerFields() const { return m_answerFields; }
    [[nodiscard]] EnterpriseValuePicker *riskPicker() const { return m_risk; }
    [[nodiscard]] QPlainTextEdit *commentsEditor() const { return m_comments; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QPushButton *submitButton() const { return m_submit; }
    [[nodiscard]] EnterpriseProgressIndicator *progressIndicator() const { return m_progress; }

private:
    QWidget *buildQuestions();
    void submit();
    void setSubmitting(bool submitting);

    brannoway::EnterpriseContractReviewStart m_review;
    Submit m_submitAction;
    std::function<void(const QString &)> m_failure;
    std::map<std::string, std::string> m_answers;
    bool m_submitting = false;
    std::vector<QLineEdit *> m_answerFields;
    EnterpriseValuePicker *m_risk = nullptr;
    QPlainTextEdit *m_comments = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_submit = nullptr;
    EnterpriseProgressIndicator *m_progress = nullptr;
};

} // namespace calderwick
