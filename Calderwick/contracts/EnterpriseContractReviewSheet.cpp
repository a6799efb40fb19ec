/*
 * Shows a modal dialog in which a member answers the questions of a started legal review, picks a
 * risk level and adds remarks, then sends it all. `buildQuestions` creates one line edit per
 * question, and user edits are stored in `m_answers` under the question's id. `submit` copies the
 * answers, the risk and the comments into a task and passes it to `runContractSheetWrite`. That
 * helper runs the task for the sheet's parent, accepts the sheet on success and clears the busy
 * state. `setSubmitting` is the single switch for the busy state: it guards against a second
 * submission, disables the button and shows the spinner.
 */
#include "EnterpriseContractReviewSheet.h"

#include "Calderwick/contracts/EnterpriseContractSheetParts.h"
#include "Calderwick/contracts/EnterpriseContractSheetsLogic.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr QSize kContractReviewSize{640, 620};
constexpr int kQuestionSpacing = 6;
constexpr int kCommentsHeight = 100;

} // namespace

EnterpriseContractReviewSheet::EnterpriseContractReviewSheet(brannoway::EnterpriseContractReviewStart review,
                                                             Submit submitAction,
                                                             std::function<void(const QString &)> failure,
                                                             QWidget *parent)
    : QDialog(parent)
    , m_review(std::move(review))
    , m_submitAction(std::move(submitAction))
    , m_failure(std::move(failure))
{
    setModal(true);
    setFixedSize(kContractReviewSize);
    setWindowTitle(QStringLiteral("提交合同法律审查"));

    // The close button goes into the header row beside the headline.
    m_close = sheetCloseButton(this);
    QHBoxLayout *header =
        sheetHeaderRow(plainLabel(QStringLiteral("提交合同法律审查"),
                                  enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this),
                       m_close, kSpace20);

    m_submit = prominentPushButton(QStringLiteral("提交审查"), this);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    // The spinner stays hidden until a submission starts, when it shows next to the disabled
    // submit button.
    m_progress = new EnterpriseProgressIndicator(kSmallProgressSize, this);
    m_progress->hide();
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(kSpace20, kSpace20, kSpace20, kSpace20);
    footer->addStretch(1);
    footer->addWidget(m_submit);
    footer->addWidget(m_progress);

    // Stretch 1 lets the scrolling questions take all the height between the fixed header and the
    // footer.
    auto *layout = flushColumn(this, 0);
    layout->addLayout(header);
    layout->addWidget(buildQuestions(), 1);
    layout->addLayout(footer);
}

QWidget *EnterpriseContractReviewSheet::buildQuestions()
{
    auto *scroll = new QScrollArea(this);
    // Resizable content follows the viewport width, so the word-wrapped question titles wrap to
    // the dialog instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *blocks = new QVBoxLayout(content);
    blocks->setContentsMargins(kSpace20, 0, kSpace20, 0);
    blocks->setSpacing(kSpace16);

    const QFont questionFont = enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium);
    for (const brannoway::EnterpriseContractReviewQuestion &question : m_review.questions) {
        QLabel *title = plainLabel(questionTitle(question), questionFont, content);
        title->setWordWrap(true);
        auto *field = new QLineEdit(content);
        field->setPlaceholderText(QStringLiteral("填写审查结论"));
        // `textEdited` fires only for user typing, not for `setText`, so `m_answers` holds only
        // what the member typed. The id is captured by value. Two questions with the same id would
        // write to one map entry.
        connect(field, &QLineEdit::textEdited, this,
                [this, id = question.id](const QString &text) { m_answers[id] = text.toStdString(); });
        auto *block = new QVBoxLayout;
        block->setSpacing(kQuestionSpacing);
        block->addWidget(title);
        block->addWidget(field);
        blocks->addLayout(block);
        // Pushed in loop order, so `m_answerFields[i]` is the field of `m_review.questions[i]`.
        m_answerFields.push_back(field);
    }

    m_risk = new EnterpriseValuePicker(content);
    m_risk->setOptions(contractReviewRiskLevels());
    // Starts on "low", which is one of the values in `contractReviewRiskLevels`; a submission
    // without touching the picker sends "low".
    m_risk->setValue(QStringLiteral("low"));
    auto *riskRow = new QHBoxLayout;
    riskRow->addWidget(plainLabel(QStringLiteral("风险等级"), font(), content));
    riskRow->addWidget(m_risk);
    riskRow->addStretch(1);
    blocks->addLayout(riskRow);

    m_comments = new QPlainTextEdit(content);
    m_comments->setFixedHeight(kCommentsHeight);
    m_comments->setFrameShape(QFrame::StyledPanel);
    blocks->addWidget(plainLabel(QStringLiteral("补充意见"), font(), content));
    blocks->addWidget(m_comments);
    // The trailing stretch keeps the blocks packed at the top when there are few questions.
    blocks->addStretch(1);
    // Set after the layout is filled, so the scroll area takes the content's full size.
    scroll->setWidget(content);
    return scroll;
}

void EnterpriseContractReviewSheet::submit()
{
    // Ignores repeat clicks (or any other call) while a submission is already running.
    if (m_submitting)
        return;
    // Marked busy before the task starts, so the button is disabled at once.
    setSubmitting(true);
    // Everything the service needs is copied into the lambda now, so edits made while the request
    // runs do not change what is sent. `contractReviewAnswers` turns the map into one answer per
    // question, in question order.
    runContractSheetWrite(this, &EnterpriseContractReviewSheet::setSubmitting, m_failure,
                          [submit = m_submitAction, id = m_review.reviewID,
                           answers = contractReviewAnswers(m_review.questions, m_answers),
                           risk = m_risk->value().toStdString(),
                           comments = m_comments->toPlainText().toStdString()](std::stop_token stop) {
                              submit(id, answers, risk, comments, stop);
                          });
}

void EnterpriseContractReviewSheet::setSubmitting(bool submitting)
{
    // `runContractSheetWrite` calls this with false after success or failure, but only while the
    // sheet still exists.
    m_submitting = submitting;
    m_submit->setEnabled(!submitting);
    m_progress->setVisible(submitting);
}

} // namespace calderwick
