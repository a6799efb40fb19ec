/*
 * Implements one evidence row and its two visual-clearance panels, one for download and one for
 * preview. Download and preview fetch the item's original in a background task, first through the
 * plain action or, when a side keeps a pending clearance, through its retry action. A download is
 * offered in the save dialog and then released. A preview is opened on the GUI thread and kept as
 * the row's artifact until the next preview or the row's destruction. A failed fetch is handed to
 * applyEvidenceAccessFailure, which updates that side's pending clearance and visual state, and
 * refreshPanels redraws from those sides and the per-permission request and revoke counters.
 */
#include "EvidenceRow.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Calderwick/evidence/EnterpriseDownloadSaving.h"
#include "Calderwick/evidence/EnterpriseEvidencePrompts.h"
#include "Calderwick/kit/EnterpriseDesktopServices.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterpriseNoApplicationError.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/GuiQuestion.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace calderwick {

namespace {

using brannoway::EnterpriseDownloadedFile;
using brannoway::EnterpriseVisualDLPRequest;
using Permission = brannoway::EnterpriseVisualDLPPermission;

constexpr int kEvidenceSymbolSize = 18;
constexpr int kPanelPadding = 8;
constexpr int kPanelTextSpacing = 2;
constexpr qreal kPanelCornerRadius = 8;
// Opacity of the orange fill painted behind each panel.
constexpr qreal kPanelOpacity = 0.08;

// Index into m_requesting and m_revoking: Download maps to 0, and any other permission maps to 1.
std::size_t slot(Permission permission)
{
    return permission == Permission::Download ? 0 : 1;
}

// The current system time, truncated to the precision of EnterpriseDate.
brannoway::EnterpriseDate now()
{
    return std::chrono::time_point_cast<brannoway::EnterpriseDate::duration>(
        std::chrono::system_clock::now());
}

// Used when a visual retry has no request to retry with, so that case goes through the same
// failure path as a failed fetch.
std::exception_ptr invalidResponse()
{
    return std::make_exception_ptr(brannoway::EnterpriseAPIError::invalidResponse());
}

} // namespace

EvidenceVisualDLPPanel::EvidenceVisualDLPPanel(Permission permission, QWidget *parent)
    : QFrame(parent)
    , m_permission(permission)
    , m_title(plainLabel(visualDLPTitle(permission),
                         enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold), this))
    , m_status(plainLabel(QString(), enterpriseSystemFont(11), this))
    , m_request(enterpriseBorderlessButton(QStringLiteral("申请"), this))
    , m_refresh(enterpriseBorderlessButton(QStringLiteral("刷新"), this))
    , m_revoke(enterpriseBorderlessButton(QStringLiteral("撤销"), this))
    , m_retry(new QPushButton(QStringLiteral("许可重试"), this))
{
    setTextColor(m_status, enterpriseSecondaryText(palette()));
    setButtonTextColor(m_revoke, enterpriseSystemRed());
    m_retry->setAutoDefault(false);
    applyProminentButtonStyle(m_retry);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(kPanelTextSpacing);
    texts->addWidget(m_title);
    texts->addWidget(m_status);
    auto *layout = paddedRow(this, kPanelPadding, kSpace10);
    layout->addWidget(new EnterpriseSymbolView("eye.trianglebadge.exclamationmark", kEvidenceSymbolSize,
                                               enterpriseSystemOrange(), this));
    layout->addLayout(texts);
    layout->addStretch(1);
    // All four buttons are always added. setState decides which of them are visible for the
    // current state.
    for (QPushButton *button : {m_request, m_refresh, m_revoke, m_retry})
        layout->addWidget(button);
}

void EvidenceVisualDLPPanel::setState(const EvidenceVisualDLPState &state, std::string_view evidenceID,
                                      brannoway::EnterpriseDate now, bool requesting, bool revoking)
{
    m_status->setText(visualDLPStatusText(state, evidenceID, now));
    // visualDLPButtons decides visibility from the state, the item, the permission and the time.
    // Enabling depends only on writes that are running: requesting turns off the request button,
    // revoking turns off the revoke button, and refresh and retry are never disabled here.
    const VisualDLPButtons buttons = visualDLPButtons(state, evidenceID, m_permission, now);
    m_request->setVisible(buttons.request);
    m_request->setEnabled(!requesting);
    m_refresh->setVisible(buttons.refresh);
    m_revoke->setVisible(buttons.revoke);
    m_revoke->setEnabled(!revoking);
    m_retry->setVisible(buttons.retry);
}

// Paints a translucent orange rounded rectangle over the whole frame with no pen, so it has no
// border. Children are drawn on top of it.
void EvidenceVisualDLPPanel::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(EnterprisePalette::withOpacity(enterpriseSystemOrange(), kPanelOpacity));
    painter.drawRoundedRect(QRectF(rect()), kPanelCornerRadius, kPanelCornerRadius);
}

// m_legalIDE reads m_context and m_item, which are declared before it and so are already
// initialized.
EvidenceRow::EvidenceRow(brannoway::EnterpriseEvidence item, Context context, QWidget *parent)
    : QFrame(parent)
    , m_item(std::move(item))
    , m_context(std::move(context))
    , m_title(
          new EnterpriseRowTitle(QString(), enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), this))
    , m_subtitle(new EnterpriseRowTitle(QString(), enterpriseFont(EnterpriseTextStyle::Caption), this))
    , m_legalIDE(new EnterpriseLegalIDECapabilityEntry(m_context.actions->openLegalIDE,
                                                       QStringLiteral("evidence"),
                                                       QString::fromStdString(m_item.id), this))
    , m_download(enterpriseBorderlessButton(QStringLiteral("下载"), this))
    , m_preview(enterpriseBorderlessButton(QStringLiteral("预览"), this))
    , m_delete(enterpriseBorderlessButton(QStringLiteral("删除"), this))
    , m_downloadPanel(new EvidenceVisualDLPPanel(Permission::Download, this))
    , m_previewPanel(new EvidenceVisualDLPPanel(Permission::Preview, this))
{
    setTextColor(m_subtitle, enterpriseSecondaryText(palette()));
    setButtonTextColor(m_delete, enterpriseSystemRed());

    auto *line = new QHBoxLayout;
    line->setSpacing(kSpace14);
    layOutRecordRow(
        line, new EnterpriseSymbolView("doc.fill", kEvidenceSymbolSize, EnterprisePalette::accent(), this),
        m_title, m_subtitle, {m_legalIDE, m_download, m_preview, m_delete});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kSpace14, kSpace5, kSpace14, kSpace5);
    layout->setSpacing(kSpace8);
    layout->addLayout(line);
    layout->addWidget(m_downloadPanel);
    layout->addWidget(m_previewPanel);

    connect(m_download, &QPushButton::clicked, this, [this] { download(); });
    connect(m_preview, &QPushButton::clicked, this, [this] { preview(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    // Each panel's four buttons are wired with their permission captured, so one handler set
    // serves both panels.
    for (const Permission permission : {Permission::Download, Permission::Preview}) {
        EvidenceVisualDLPPanel *strip = panel(permission);
        connect(strip->requestButton(), &QPushButton::clicked, this,
                [this, permission] { requestVisualDLP(permission); });
        connect(strip->refreshButton(), &QPushButton::clicked, this,
                [this, permission] { refreshVisualDLP(permission); });
        connect(strip->revokeButton(), &QPushButton::clicked, this, [this, permission] {
            // The request as the panel drew it.
            if (const auto &state = side(permission).visualDLP; state && state->request)
                revokeVisualDLP(permission, *state->request);
        });
        connect(strip->retryButton(), &QPushButton::clicked, this,
                [this, permission] { retryVisualDLP(permission); });
    }
    // setItem fills the labels, and refreshPanels shows or hides each panel from its side's state.
    setItem(m_item);
    refreshPanels();
}

// A kept preview is released in a background task that does not depend on the row.
EvidenceRow::~EvidenceRow()
{
    releasePreviewArtifact();
}

// Replaces only the item and its labels. The sides, the counters and the kept preview are left as
// they are.
void EvidenceRow::setItem(brannoway::EnterpriseEvidence item)
{
    m_item = std::move(item);
    m_title->setText(QString::fromStdString(m_item.title()));
    m_subtitle->setText(evidenceRowSubtitle(m_item));
}

const EvidenceAccessSide &EvidenceRow::side(Permission permission) const
{
    return permission == Permission::Download ? m_downloadSide : m_previewSide;
}

EvidenceAccessSide &EvidenceRow::mutableSide(Permission permission)
{
    return permission == Permission::Download ? m_downloadSide : m_previewSide;
}

EvidenceVisualDLPPanel *EvidenceRow::panel(Permission permission) const
{
    return permission == Permission::Download ? m_downloadPanel : m_previewPanel;
}

// The prompt uses a QPointer to the row as its parent widget, so it never holds a dangling row.
// The fetch calls it with its stop token.
brannoway::evidence::RequestTOTP EvidenceRow::totpPrompt()
{
    return [over = QPointer<QWidget>(this)](const brannoway::EnterpriseEvidenceTextStepUpChallenge &challenge,
                                            std::stop_token stop) {
        return enterprisePromptEvidenceTOTP(over, challenge, stop);
    };
}

brannoway::evidence::RequestExceptionReason EvidenceRow::reasonPrompt()
{
    return [over = QPointer<QWidget>(this)](const brannoway::EnterpriseEvidenceOriginalPreflight &preflight,
                                            std::stop_token stop) {
        return enterprisePromptEvidenceExceptionReason(over, preflight, stop);
    };
}

EvidenceRow::OriginalFetch
EvidenceRow::originalFetch(const std::string &pending,
                           EnterpriseEvidencesActions::Fetch EnterpriseEvidencesActions::*first,
                           EnterpriseEvidencesActions::Retry EnterpriseEvidencesActions::*retry)
{
    // The actions pointer and the identifier are captured by value, so the running fetch never
    // touches the row. With no pending clearance it calls first(id, totp, reason, stop); with a
    // pending clearance it calls retry(id, pending, stop) and never prompts.
    return [actions = m_context.actions, id = m_item.id, pending, totp = totpPrompt(),
            reason = reasonPrompt(), first, retry](std::stop_token stop) {
        return pending.empty() ? ((*actions).*first)(id, totp, reason, stop)
                               : ((*actions).*retry)(id, pending, stop);
    };
}

void EvidenceRow::download()
{
    // The pending clearance is read when the button is pressed. Whether this press was a retry is
    // fixed from it at that moment.
    const std::string pending = m_downloadSide.pendingClearanceID;
    fetchAndSave(originalFetch(pending, &EnterpriseEvidencesActions::downloadEvidence,
                               &EnterpriseEvidencesActions::retryEvidenceDownload),
                 [this, retried = !pending.empty()](const std::exception_ptr &fetchFailure,
                                                    const std::exception_ptr &saveFailure) {
                     // On a fetch failure the pending clearance is not cleared here; failed lets
                     // the side take whatever the failure carries.
                     if (fetchFailure)
                         return failed(Permission::Download, fetchFailure);
                     // The clearance served its one use, whatever became of the save.
                     if (retried)
                         m_downloadSide.pendingClearanceID.clear();
                     if (saveFailure)
                         m_context.showFailure(userMessage(saveFailure));
                 });
}

void EvidenceRow::preview()
{
    // Releases the earlier preview before fetching, so the row keeps at most one.
    releasePreviewArtifact();
    const std::string pending = m_previewSide.pendingClearanceID;
    // Retry tells showPreview to drop the pending clearance once a file has come back, whether or
    // not it then opens.
    fetchAndOpen(originalFetch(pending, &EnterpriseEvidencesActions::previewEvidence,
                               &EnterpriseEvidencesActions::retryEvidencePreview),
                 pending.empty() ? PreviewSource::First : PreviewSource::Retry,
                 [this](const std::exception_ptr &failure) { failed(Permission::Preview, failure); });
}

void EvidenceRow::fetchAndSave(
    std::function<EnterpriseDownloadedFile(std::stop_token)> fetch,
    std::function<void(const std::exception_ptr &, const std::exception_ptr &)> done)
{
    // The work captures copies and a QPointer, not the row. A throw from fetch becomes the task's
    // error and leaves no file to release. A save failure is caught, so the file is still
    // released, and it is returned as the task's value.
    auto work = [fetch = std::move(fetch), actions = m_context.actions, desktop = m_context.desktop,
                 over = QPointer<QWidget>(this),
                 title = m_item.title()](std::stop_token stop) -> std::exception_ptr {
        const EnterpriseDownloadedFile file = fetch(stop);
        std::exception_ptr saveFailure;
        try {
            saveToDisk(desktop, over, file, file.suggestedFileName.value_or(title), stop);
        } catch (...) {
            saveFailure = std::current_exception();
        }
        actions->releaseDownloadedFile(file);
        return saveFailure;
    };
    runTask(
        this, std::move(work),
        [done = std::move(done)](TaskOutcome<std::exception_ptr> outcome) {
            // outcome.error is the fetch failure. The save failure, or null when the value is
            // missing, is passed second.
            done(outcome.error, outcome.value ? *outcome.value : nullptr);
        },
        WhenOwnerGone::LetFinish);
}

void EvidenceRow::fetchAndOpen(std::function<EnterpriseDownloadedFile(std::stop_token)> fetch,
                               PreviewSource source, std::function<void(const std::exception_ptr &)> done)
{
    // If the row is gone by the time the file arrives, the answer is Refused, so the file is
    // released and the task fails.
    auto work = [fetch = std::move(fetch), actions = m_context.actions, row = QPointer<EvidenceRow>(this),
                 source](std::stop_token stop) {
        const EnterpriseDownloadedFile file = fetch(stop);
        PreviewOpening opening = PreviewOpening::Refused;
        try {
            // showPreview runs on the GUI thread while the work waits for its reply. If the wait
            // throws, the file is released and the exception is passed on.
            opening = askOnGuiThread<PreviewOpening>(
                [row, file, source](const GuiReply<PreviewOpening> &reply) {
                    reply.answer(row ? row->showPreview(file, source) : PreviewOpening::Refused);
                },
                stop);
        } catch (...) {
            actions->releaseDownloadedFile(file);
            throw;
        }
        // Only an opened file stays; the row now owns it as its artifact. Otherwise the file is
        // released, and NoApplication raises EnterpriseNoApplicationError while Refused raises an
        // invalid-response error.
        if (opening != PreviewOpening::Opened) {
            actions->releaseDownloadedFile(file);
            if (opening == PreviewOpening::NoApplication)
                throw EnterpriseNoApplicationError();
            throw brannoway::EnterpriseAPIError::invalidResponse();
        }
    };
    runTask(
        this, std::move(work),
        [done = std::move(done)](TaskOutcome<void> outcome) {
            // A successful preview needs no callback; done runs only on failure.
            if (!outcome.succeeded())
                done(outcome.error);
        },
        WhenOwnerGone::LetFinish);
}

EvidenceRow::PreviewOpening EvidenceRow::showPreview(const EnterpriseDownloadedFile &file,
                                                     PreviewSource source)
{
    // A plain retry spends its clearance as soon as the file arrives, even if that file is then
    // refused.
    if (source == PreviewSource::Retry)
        m_previewSide.pendingClearanceID.clear();
    // Only a PDF is handed to the desktop: nothing the service sends is ever run.
    if (!evidencePreviewMayOpen(file.fileURL))
        return PreviewOpening::Refused;
    // When no application opens the file, it is not kept, and the work releases it.
    if (!m_context.desktop->openFile(file.fileURL))
        return PreviewOpening::NoApplication;
    // Releases any artifact kept in the meantime before keeping the new one.
    releasePreviewArtifact();
    m_previewArtifact = file;
    // A visual retry closes its panel only after the preview has opened. A refused file leaves the
    // panel and its clearance in place.
    if (source == PreviewSource::VisualRetry) {
        m_previewSide.pendingClearanceID.clear();
        m_previewSide.visualDLP.reset();
        refreshPanels();
    }
    return PreviewOpening::Opened;
}

void EvidenceRow::releaseInBackground(const EnterpriseDownloadedFile &file) const
{
    // The task is owned by the application object, not the row, so a release started from the
    // destructor still has an owner. Its outcome is ignored.
    runTask(
        QCoreApplication::instance(),
        [release = m_context.actions->releaseDownloadedFile, file](std::stop_token) { release(file); },
        [](TaskOutcome<void>) {}, WhenOwnerGone::LetFinish);
}

void EvidenceRow::releasePreviewArtifact()
{
    if (!m_previewArtifact)
        return;
    releaseInBackground(*m_previewArtifact);
    // Reset after scheduling, so a second call does nothing.
    m_previewArtifact.reset();
}

void EvidenceRow::failed(Permission permission, const std::exception_ptr &failure)
{
    // applyEvidenceAccessFailure records on the side what the failure carries and returns the
    // alert text. The panels are redrawn before the alert shows.
    const QString message = applyEvidenceAccessFailure(mutableSide(permission), failure);
    refreshPanels();
    m_context.showFailure(message);
}

void EvidenceRow::remove()
{
    // Keyed by the item's identifier, so the m_deletes callback keeps the delete button off while
    // this item's delete runs. The item is copied, so the delete uses the item as it was when
    // pressed.
    m_deletes.run(
        this, m_item.id,
        [remove = m_context.actions->deleteEvidence, item = m_item](std::stop_token stop) {
            remove(item, stop);
        },
        [this](TaskOutcome<void> outcome) {
            if (!outcome.succeeded())
                m_context.showFailure(userMessage(outcome.error));
        });
}

void EvidenceRow::updateVisualDLP(Permission permission, EnterpriseVisualDLPRequest request)
{
    std::optional<EvidenceVisualDLPState> &state = mutableSide(permission).visualDLP;
    // If the panel closed while the call ran, the answer is dropped.
    if (!state)
        return;
    state->request = std::move(request);
    refreshPanels();
}

void EvidenceRow::runVisualClearance(Permission permission, int *running,
                                     std::function<EnterpriseVisualDLPRequest(std::stop_token)> call)
{
    // The counter rises before the call and falls in its completion, and refreshPanels runs on
    // each side of that change. For example, one running request gives a count of 1 and disables
    // the request button until it finishes. A failure only shows the alert and leaves the state
    // unchanged.
    if (running != nullptr)
        ++*running;
    refreshPanels();
    runTask(
        this, std::move(call),
        [this, permission, running](TaskOutcome<EnterpriseVisualDLPRequest> outcome) {
            if (running != nullptr)
                --*running;
            if (outcome.succeeded())
                updateVisualDLP(permission, std::move(*outcome.value));
            else
                m_context.showFailure(userMessage(outcome.error));
            refreshPanels();
        },
        WhenOwnerGone::LetFinish);
}

void EvidenceRow::requestVisualDLP(Permission permission)
{
    runVisualClearance(permission, &m_requesting[slot(permission)],
                       [request = m_context.actions->requestEvidenceVisualClearance, id = m_item.id,
                        permission](std::stop_token stop) { return request(id, permission, stop); });
}

void EvidenceRow::refreshVisualDLP(Permission permission)
{
    // Refreshes are not counted, so no button is disabled while one runs.
    runVisualClearance(permission, nullptr,
                       [refresh = m_context.actions->refreshEvidenceVisualClearance, id = m_item.id,
                        permission](std::stop_token stop) { return refresh(id, permission, stop); });
}

void EvidenceRow::revokeVisualDLP(Permission permission, const EnterpriseVisualDLPRequest &request)
{
    // The revocation uses the request captured when the press was handled, not whatever the state
    // holds later.
    runVisualClearance(permission, &m_revoking[slot(permission)],
                       [revoke = m_context.actions->revokeEvidenceVisualClearance,
                        request](std::stop_token stop) { return revoke(request, stop); });
}

void EvidenceRow::retryVisualDLP(Permission permission)
{
    const std::optional<EvidenceVisualDLPState> &state = side(permission).visualDLP;
    // With no state or no request there is nothing to retry, so the press is handled as a failed
    // access of that permission.
    if (!state || !state->request)
        return failed(permission, invalidResponse());
    if (permission == Permission::Download)
        retryVisualDownload(*state);
    else
        retryVisualPreview(*state);
}

void EvidenceRow::retryVisualDownload(const EvidenceVisualDLPState &state)
{
    // The text clearance identifier and the request are copied from the state at press time.
    auto fetch = [retry = m_context.actions->retryEvidenceVisualDownload, id = m_item.id,
                  clearanceID = state.required.textClearanceID, request = *state.request](
                     std::stop_token stop) { return retry(id, clearanceID, request, stop); };
    fetchAndSave(std::move(fetch),
                 [this](const std::exception_ptr &fetchFailure, const std::exception_ptr &saveFailure) {
                     if (fetchFailure)
                         return failed(Permission::Download, fetchFailure);
                     if (saveFailure)
                         return m_context.showFailure(userMessage(saveFailure));
                     // Saved or not, the clearance was used: the panel's work is done.
                     m_downloadSide.pendingClearanceID.clear();
                     m_downloadSide.visualDLP.reset();
                     refreshPanels();
                 });
}

void EvidenceRow::retryVisualPreview(const EvidenceVisualDLPState &state)
{
    // Releases the earlier preview before fetching, just as preview does.
    releasePreviewArtifact();
    auto fetch = [retry = m_context.actions->retryEvidenceVisualPreview, id = m_item.id,
                  clearanceID = state.required.textClearanceID, request = *state.request](
                     std::stop_token stop) { return retry(id, clearanceID, request, stop); };
    fetchAndOpen(std::move(fetch), PreviewSource::VisualRetry,
                 [this](const std::exception_ptr &failure) { failed(Permission::Preview, failure); });
}

void EvidenceRow::refreshPanels()
{
    // Both panels are judged against one reading of the clock.
    const brannoway::EnterpriseDate drawnAt = now();
    for (const Permission permission : {Permission::Download, Permission::Preview}) {
        const std::optional<EvidenceVisualDLPState> &state = side(permission).visualDLP;
        EvidenceVisualDLPPanel *strip = panel(permission);
        // A hidden panel is not redrawn, so it keeps whatever it last showed until its side has
        // state again.
        strip->setVisible(state.has_value());
        if (state)
            strip->setState(*state, m_item.id, drawnAt, m_requesting[slot(permission)] > 0,
                            m_revoking[slot(permission)] > 0);
    }
}

} // namespace calderwick
