/*
 * Shows one contract's signature requests in a modal dialog whose body stacks three pages in a
 * fixed order: progress at index 0, placeholder at index 1 and the scrolling row list at index 2.
 * `load` runs the `signatures` action through `runTask`, keeps the answer in `m_signatures` and
 * calls `apply`, which picks the page and rebuilds every row. `complete` records the request's id
 * in `m_completing`, runs `completeSignature` and reloads on success. Failures only go to
 * `m_failure`. `done` sets `m_closed` so callbacks that arrive later return without reporting
 * anything.
 */
#include "EnterpriseContractSignaturesSheet.h"

#include "Calderwick/contracts/EnterpriseContractsLogic.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace calderwick {

namespace {

constexpr QSize kSignaturesSheetSize(520, 440);
constexpr int kLoadingProgressSize = 24;

} // namespace

EnterpriseContractSignaturesSheet::EnterpriseContractSignaturesSheet(
    std::string contractID, EnterpriseContractSignaturesActions actions,
    std::function<void(const QString &)> failure, QWidget *parent)
    : QDialog(parent)
    , m_contractID(std::move(contractID))
    , m_actions(std::move(actions))
    , m_failure(std::move(failure))
{
    setModal(true);
    setWindowTitle(QStringLiteral("合同签署状态"));
    setFixedSize(kSignaturesSheetSize);

    m_close = sheetCloseButton(this);
    QHBoxLayout *header =
        sheetHeaderRow(plainLabel(QStringLiteral("合同签署状态"),
                                  enterpriseFont(EnterpriseTextStyle::Headline, QFont::DemiBold), this),
                       m_close, kSpace20);

    // The order of the three `addWidget` calls fixes the page indices. `showsProgress` and `apply`
    // rely on index 0 being the progress page and index 2 the list.
    auto *progressPage = new QWidget(this);
    m_progress = new EnterpriseProgressIndicator(kLoadingProgressSize, progressPage);
    auto *progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    m_placeholder =
        new EnterpriseContentUnavailableView("signature", QStringLiteral("暂无签署请求"), QString(), this);
    m_body = new QStackedWidget(this);
    m_body->addWidget(progressPage);
    m_body->addWidget(m_placeholder);
    m_body->addWidget(buildList());

    auto *layout = flushColumn(this, 0);
    layout->addLayout(header);
    layout->addWidget(m_body, 1);

    apply();
    load();
}

QWidget *EnterpriseContractSignaturesSheet::buildList()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(m_list);
    m_rowsLayout->setContentsMargins(kSpace20, 0, kSpace20, kSpace20);
    // The stretch goes in first, and rows are inserted ahead of it. This keeps the rows packed at
    // the top of the scroll area.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(m_list);
    return scroll;
}

bool EnterpriseContractSignaturesSheet::showsProgress() const
{
    return m_body->currentIndex() == 0;
}

bool EnterpriseContractSignaturesSheet::showsPlaceholder() const
{
    return m_body->currentWidget() == m_placeholder;
}

void EnterpriseContractSignaturesSheet::done(int result)
{
    // A load the user ended by closing is no failure: it stops and reports nothing.
    m_closed = true;
    // Only the load's stop source is stopped here. Completion tasks keep running, and their
    // callbacks find `m_closed` set and return.
    m_load.request_stop();
    QDialog::done(result);
}

void EnterpriseContractSignaturesSheet::load()
{
    m_isLoading = true;
    apply();
    // Assigning the new stop source replaces the previous load's, so `done` stops the latest load.
    // The work lambda captures copies of the action and the id, not `this`.
    m_load = runTask(
        this,
        [signatures = m_actions.signatures, id = m_contractID](std::stop_token stop) {
            return signatures(id, stop);
        },
        [this](TaskOutcome<std::vector<brannoway::EnterpriseContractSignature>> outcome) {
            // A load that finishes after the sheet closed changes no state and reports no failure.
            if (m_closed)
                return;
            if (outcome.succeeded())
                m_signatures = std::move(*outcome.value);
            else
                m_failure(userMessage(outcome.error));
            // The flag clears on success and on failure alike, so the sheet always leaves the
            // progress page.
            m_isLoading = false;
            apply();
        });
}

void EnterpriseContractSignaturesSheet::complete(const brannoway::EnterpriseContractSignature &signature)
{
    // A multiset counts overlapping completions of one id. The button stays disabled until every
    // one of them has finished.
    m_completing.insert(signature.id);
    apply();
    runTask(
        this,
        [completeSignature = m_actions.completeSignature, id = signature.id](std::stop_token stop) {
            completeSignature(id, stop);
        },
        [this, id = signature.id](TaskOutcome<void> outcome) {
            // Erasing by iterator removes only one entry; `erase(id)` would drop every pending
            // one. The id is erased before the `m_closed` check so the count stays balanced after
            // close.
            m_completing.erase(m_completing.find(id));
            if (m_closed)
                return;
            if (outcome.succeeded()) {
                // On success the sheet reloads from the service instead of editing its rows, so
                // the new status is the service's own.
                load();
                return;
            }
            m_failure(userMessage(outcome.error));
            // The id has already left `m_completing`, so the rebuilt row enables its button again.
            apply();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseContractSignaturesSheet::apply()
{
    // Loading takes precedence: a completion's `apply` during a reload keeps the progress page.
    if (m_isLoading) {
        m_body->setCurrentIndex(0);
        return;
    }
    // An empty list shows the placeholder, including after a first load that failed.
    if (m_signatures.empty()) {
        m_body->setCurrentWidget(m_placeholder);
        return;
    }
    m_body->setCurrentIndex(2);
    // A row's button may be the sender of the click that leads here: rows go once it is over.
    for (QWidget *row : m_rows) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    // `m_completeButtons` is refilled by `buildRow`, one entry per row, in the same order as
    // `m_signatures`.
    m_completeButtons.clear();
    for (const brannoway::EnterpriseContractSignature &signature : m_signatures) {
        QWidget *row = buildRow(signature, m_list);
        m_rowsLayout->insertWidget(static_cast<int>(m_rows.size()), row);
        m_rows.push_back(row);
    }
}

QWidget *EnterpriseContractSignaturesSheet::buildRow(const brannoway::EnterpriseContractSignature &signature,
                                                     QWidget *parent)
{
    auto *row = new QWidget(parent);
    QLabel *line = plainLabel(signatureLine(signature), enterpriseFont(EnterpriseTextStyle::Caption), row);
    setTextColor(line, enterpriseSecondaryText(palette()));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(kSpace3);
    texts->addWidget(plainLabel(QString::fromStdString(signature.signerName),
                                enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), row));
    texts->addWidget(line);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, kSpace8, 0, kSpace8);
    layout->addLayout(texts, 1);

    QPushButton *completeButton = nullptr;
    // A request gets the button only when its status is not exactly "signed". The button is
    // disabled while the request's id is still in `m_completing`.
    if (signatureOffersCompletion(signature)) {
        completeButton = plainPushButton(QStringLiteral("确认完成"), row);
        completeButton->setEnabled(!m_completing.contains(signature.id));
        // The signature is captured by value, so the click still has its record after
        // `m_signatures` is replaced by a reload.
        connect(completeButton, &QPushButton::clicked, this, [this, signature] { complete(signature); });
        layout->addWidget(completeButton, 0, Qt::AlignVCenter);
    }
    // Null is stored for rows without a button, keeping index i aligned with `signatures()[i]`.
    m_completeButtons.push_back(completeButton);
    return row;
}

} // namespace calderwick
