/*
 * Runs the context screening of one contract, tying each profile reading and analysis to the
 * sheet's current state so that stale work never shows. The constructor builds the widgets and
 * records the review scope and listed copy seen at opening. The first real show calls
 * reloadProfile, which renews the presentation and queues a profile read. analyze sends a request
 * whose currency test compares the presentation ID, scope, contract and stance captured at request
 * time with the sheet's current values. deactivate is reached from done, from a non-spontaneous
 * hide, or from a workspace change of scope or listed copy. apply rebuilds every button, label and
 * the result text from the session and m_active.
 */
#include "EnterpriseContractContextReviewSheet.h"

#include "Brannoway/contractreview/EnterpriseContractReviewOperations.h"
#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Brannoway/support/Digest.h"
#include "Brannoway/support/Text.h"
#include "Calderwick/contractreview/EnterpriseContractReviewSession.h"
#include "Calderwick/contracts/EnterpriseContractSheetsLogic.h"
#include "Calderwick/kit/EnterpriseEditorSheet.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

namespace {

using brannoway::EnterpriseContractReviewStance;

constexpr QSize kContextReviewSize{740, 680};

} // namespace

// m_seenScope and m_seenCopy call scope() and listedCopy(), which read m_model and m_contract;
// this works only because those members are declared, and so initialised, before them.
EnterpriseContractContextReviewSheet::EnterpriseContractContextReviewSheet(
    WorkspaceModel *model, brannoway::EnterpriseContract contract, EnterpriseContractScreeningActions actions,
    QWidget *parent)
    : QDialog(parent)
    , m_model(model)
    , m_contract(std::move(contract))
    , m_actions(std::move(actions))
    , m_session(new EnterpriseContractReviewSession(this))
    , m_presentationID(brannoway::randomUUID())
    , m_seenScope(scope())
    , m_seenCopy(listedCopy())
{
    setModal(true);
    setFixedSize(kContextReviewSize);
    setWindowTitle(QStringLiteral("合同上下文筛查"));

    m_close = sheetCloseButton(this);
    QHBoxLayout *header =
        sheetHeaderRow(plainLabel(QStringLiteral("合同上下文筛查"),
                                  enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), this),
                       m_close);

    m_contractLine = plainLabel(contractScreeningLine(m_contract), font(), this);
    // A QButtonGroup is exclusive by default, so checking one stance button unchecks the others.
    m_stanceGroup = new QButtonGroup(this);
    auto *stances = new QHBoxLayout;
    stances->setSpacing(0);
    stances->addWidget(plainLabel(QStringLiteral("本次审阅立场"), font(), this));
    stances->addSpacing(kSpace14);
    // One checkable button per stance in the table's order, which is the order stanceButtons()
    // reports; only the button for the starting stance (Balanced) starts checked.
    for (const auto &[stance, raw] : brannoway::kEnterpriseContractReviewStances) {
        auto *button =
            new QPushButton(QString::fromUtf8(brannoway::label(stance).data(),
                                              static_cast<qsizetype>(brannoway::label(stance).size())),
                            this);
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setChecked(stance == m_stance);
        m_stanceGroup->addButton(button);
        stances->addWidget(button);
        m_stanceButtons.push_back(button);
        // Each button captures its own stance; setStance ignores a click on the stance already
        // chosen.
        connect(button, &QPushButton::clicked, this, [this, stance = stance] { setStance(stance); });
    }
    stances->addStretch(1);

    QLabel *note = plainLabel(QStringLiteral("仅确定性结构与词语筛查。甲/乙方不等于买/卖方；deep / delta "
                                             "当前不可用。本页不作专业签署或业务授权。"),
                              font(), this);
    note->setWordWrap(true);
    setTextColor(note, enterpriseSecondaryText(palette()));
    m_unsupported =
        plainLabel(QStringLiteral("持久化合同类型未受当前筛查合同支持；请先在台账中明确类型，不按标题猜测。"),
                   font(), this);
    m_unsupported->setWordWrap(true);
    setTextColor(m_unsupported, enterpriseSystemOrange());
    // Decided once from the contract as opened; the same test also gates the analyze button in
    // apply.
    m_unsupported->setVisible(!contractTypeIsScreenable(m_contract));

    m_error = plainLabel(QString(), font(), this);
    m_error->setWordWrap(true);
    // The error text can be selected, so a service message can be copied out.
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(m_error, enterpriseSystemRed());
    m_result = plainLabel(QString(), font(), this);
    m_result->setWordWrap(true);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The scroll area resizes its widget, so the word-wrapped result keeps the sheet's width and
    // long results scroll instead of growing the fixed-size sheet.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_result);

    auto *layout = paddedColumn(this, kSpace24, kSpace14);
    layout->addLayout(header);
    layout->addWidget(m_contractLine);
    layout->addLayout(stances);
    layout->addWidget(note);
    layout->addWidget(m_unsupported);
    layout->addLayout(buildButtons());
    layout->addWidget(m_error);
    layout->addWidget(scroll, 1);

    // Every session change and every workspace change ends in apply, directly or through
    // workspaceChanged.
    connect(m_session, &EnterpriseContractReviewSession::changed, this, [this] { apply(); });
    connect(m_model, &WorkspaceModel::changed, this, [this] { workspaceChanged(); });
    // Sets the initial enabled states; the profile itself is read only on the first real show.
    apply();
}

QLayout *EnterpriseContractContextReviewSheet::buildButtons()
{
    m_reload = plainPushButton(QStringLiteral("重读生效画像"), this);
    connect(m_reload, &QPushButton::clicked, this, [this] {
        // Re-checks the same condition apply uses for the enabled state before rereading.
        if (screeningCanReload(m_active, scope().has_value(), unchanged()))
            reloadProfile();
    });
    m_analyze = prominentPushButton(QStringLiteral("按本次画像与立场筛查"), this);
    connect(m_analyze, &QPushButton::clicked, this, [this] { analyze(); });
    m_progress = new EnterpriseProgressIndicator(kSmallProgressSize, this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reload);
    buttons->addWidget(m_analyze);
    buttons->addWidget(m_progress);
    buttons->addStretch(1);
    return buttons;
}

// Deactivates before the dialog closes, so running work is stopped and the session invalidated
// first; the hideEvent that follows finds m_active false and does nothing more.
void EnterpriseContractContextReviewSheet::done(int result)
{
    deactivate();
    QDialog::done(result);
}

void EnterpriseContractContextReviewSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first non-spontaneous show reads the profile; a window restored from minimised
    // shows spontaneously and leaves the current reading in place.
    if (m_appeared || event->spontaneous())
        return;
    m_appeared = true;
    reloadProfile();
}

void EnterpriseContractContextReviewSheet::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A minimised window hides spontaneously; only the sheet going away ends the screening.
    if (!event->spontaneous())
        deactivate();
}

void EnterpriseContractContextReviewSheet::setStance(EnterpriseContractReviewStance stance)
{
    // A stance change rereads the profile, and the renewal inside drops any analysis made under
    // the old stance.
    if (stance == m_stance)
        return;
    m_stance = stance;
    reloadProfile();
}

// Stops every job that holds a token of the old stop_source, then makes a fresh source for the
// next work. The new ID makes the currency test of any analysis still running return false.
void EnterpriseContractContextReviewSheet::renewPresentation()
{
    m_work.request_stop();
    m_work = std::stop_source();
    m_presentationID = brannoway::randomUUID();
    m_session->invalidate();
}

void EnterpriseContractContextReviewSheet::reloadProfile()
{
    renewPresentation();
    // An inactive sheet starts no reading; the renewal above has already stopped old work, so only
    // the display is refreshed.
    if (!m_active) {
        apply();
        return;
    }
    using Context = std::vector<std::string>;
    // The preparation reads m_active, unchanged(), scope() and m_presentationID when it runs, not
    // when it is queued. The QPointer lets it return nothing if the sheet is gone by then.
    EnterpriseContractReviewSession::Job job = m_session->queuedPreparation<Context>(
        [self = QPointer(this)]() -> std::optional<Context> {
            if (!self)
                return std::nullopt;
            return contractScreeningContext(self->m_active, self->unchanged(), self->scope(),
                                            self->m_presentationID, self->m_contract, self->m_stance);
        },
        m_actions.currentContractPracticeProfile);
    // Runs with the token of the stop_source just created, so the next renewal stops this reading.
    job(m_work.get_token());
    // Shows the busy state the queued job put the session into.
    apply();
}

void EnterpriseContractContextReviewSheet::analyze()
{
    const std::optional<brannoway::EnterpriseContractPracticeProfile> &profile = m_session->profile();
    // The profile is checked just above, so true stands for its presence in the same test apply
    // uses.
    if (!profile || !screeningCanAnalyze(m_active, unchanged(), true, m_session->isBusy(),
                                         contractTypeIsScreenable(m_contract)))
        return;
    // Without a signed-in member that carries an enterprise ID, the click does nothing.
    const auto &member = m_model->slice<brannoway::EnterpriseSessionSlice>().profile;
    if (!member || !member->enterpriseID)
        return;
    // The scope and the analysis are bound to the enterprise as the store trims it.
    std::string enterpriseID = brannoway::text::trimmed(*member->enterpriseID);
    std::optional<brannoway::EnterpriseContractReviewRequest> request;
    // Any exception from building the request is swallowed; the session is invalidated and no
    // analysis starts.
    try {
        request = brannoway::EnterpriseContractReviewRequest::make(m_contract, m_stance, *profile);
    } catch (...) {
        m_session->invalidate();
        return;
    }
    // Captures the presentation ID, scope and stance at request time. Example: a stance change
    // during the analysis renews the presentation ID, so this returns false and the late answer is
    // not shown. A scope that was empty at request time never passes.
    EnterpriseContractReviewSession::CurrencyTest isCurrent =
        [self = QPointer(this), presentationID = m_presentationID, scope = scope(), stance = m_stance] {
            return self && self->m_active && self->m_presentationID == presentationID && scope &&
                   self->scope() == scope && self->unchanged() && self->m_stance == stance;
        };
    // The performing lambda holds its own copy of the request and of the action, so it does not
    // read the sheet while it runs.
    m_session->analyze(
        *request, std::move(enterpriseID),
        [perform = m_actions.analyzeContract, request = *request](std::stop_token stop) {
            return perform(request, stop);
        },
        std::move(isCurrent), m_work.get_token());
}

// Runs once: nothing shown here sets m_active true again, so a deactivated sheet stays off for
// good.
void EnterpriseContractContextReviewSheet::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    renewPresentation();
    apply();
}

// Reacts only to a change since the last workspace notice. Example: the listed copy is edited,
// which deactivates the sheet. The copy is removed, so nowCopy is empty, differs from both the
// last seen copy and m_contract, and the sheet deactivates. A copy edited back to equal the opened
// contract is not counted as a change. Any other model change only refreshes.
void EnterpriseContractContextReviewSheet::workspaceChanged()
{
    std::optional<std::string> nowScope = scope();
    std::optional<brannoway::EnterpriseContract> nowCopy = listedCopy();
    const bool scopeChanged = nowScope != m_seenScope;
    const bool copyChanged = nowCopy != m_seenCopy && nowCopy != m_contract;
    m_seenScope = std::move(nowScope);
    m_seenCopy = std::move(nowCopy);
    if (scopeChanged || copyChanged)
        deactivate();
    else
        apply();
}

std::optional<std::string> EnterpriseContractContextReviewSheet::scope() const
{
    // Computed from a fresh snapshot on each call, never cached.
    return brannoway::contractreview::contractReviewScopeID(m_model->snapshot());
}

std::optional<brannoway::EnterpriseContract> EnterpriseContractContextReviewSheet::listedCopy() const
{
    // Copies the first listed contract with the opened contract's ID, or returns nothing if none
    // is listed.
    const auto &contracts = m_model->slice<brannoway::EnterpriseContractsSlice>().contracts;
    const auto found =
        std::find_if(contracts.begin(), contracts.end(),
                     [this](const brannoway::EnterpriseContract &item) { return item.id == m_contract.id; });
    if (found == contracts.end())
        return std::nullopt;
    return *found;
}

bool EnterpriseContractContextReviewSheet::unchanged() const
{
    return unchangedContract(m_contract, m_model->slice<brannoway::EnterpriseContractsSlice>().contracts);
}

// Called after every session change, so each widget state is a pure function of the session,
// m_active and the workspace at that moment.
void EnterpriseContractContextReviewSheet::apply()
{
    const bool busy = m_session->isBusy();
    const bool stillAsOpened = unchanged();
    m_reload->setEnabled(screeningCanReload(m_active, scope().has_value(), stillAsOpened));
    m_analyze->setEnabled(screeningCanAnalyze(m_active, stillAsOpened, m_session->profile().has_value(), busy,
                                              contractTypeIsScreenable(m_contract)));
    m_progress->setVisible(busy);
    const std::optional<std::string> &error = m_session->errorMessage();
    m_error->setText(error ? QString::fromStdString(*error) : QString());
    m_error->setVisible(error.has_value());
    const ContractScreeningDisplay display =
        contractScreeningDisplay(m_session->analysis(), m_session->profile(), m_active);
    m_result->setText(display.text);
    // Placeholder text is drawn in the secondary colour, real results in the normal window text
    // colour.
    setTextColor(m_result, display.placeholder ? enterpriseSecondaryText(palette())
                                               : palette().color(QPalette::WindowText));
}

} // namespace calderwick
