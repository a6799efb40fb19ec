/*
 * Builds the right-hand card of the watcher section and keeps its widgets in step with the shared
 * `EnterpriseLegalWatcherState`. The constructor assembles a title, a placeholder and a candidate
 * block of inputs and seven action buttons, then calls `render` once. Input widgets write straight
 * into the state: the digest field and the reason picker set their fields, and the lease buttons
 * step the lease through `WatcherPanelLogic`. `render` redraws every widget from the state and
 * ends in `renderEnabling`, which alone decides which buttons can be pressed. A pressed button
 * only hands its action to the runner given at construction.
 */
#include "EnterpriseLegalWatcherActionPanel.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePickerPopup.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/Utf8Text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The placeholder shown without a selection is at least 220 high, so the card does not shrink to
// its title alone.
constexpr int kActionEmptyMinimumHeight = 220;

} // namespace

EnterpriseTintedBox *makeLegalWatcherCard(int spacing, QWidget *parent)
{
    // `parent` is dereferenced here, so it must not be null. The card is filled with the window
    // background and bordered by the window text colour at 8% opacity, with 16 of padding.
    const QPalette &palette = parent->palette();
    auto *card = new EnterpriseTintedBox(
        enterpriseWindowBackground(palette),
        EnterprisePalette::withOpacity(palette.color(QPalette::WindowText), 0.08), 16, spacing, parent);
    card->setCornerRadius(14);
    return card;
}

EnterpriseLegalWatcherActionPanel::EnterpriseLegalWatcherActionPanel(
    EnterpriseLegalWatcherState &state, std::function<void(LegalWatcherAction)> run, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_run(std::move(run))
{
    // Every widget pointer is set before the closing `render` reads it, so `render` must stay the
    // last step.
    EnterpriseTintedBox *card = makeLegalWatcherCard(kSpace14, this);
    QVBoxLayout *stack = card->stack();
    stack->addWidget(plainLabel(QStringLiteral("受控动作"),
                                enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), card));
    m_empty = new EnterpriseContentUnavailableView("cursorarrow.click", QStringLiteral("请选择候选"),
                                                   QString(), card);
    m_empty->setMinimumHeight(kActionEmptyMinimumHeight);
    stack->addWidget(m_empty);
    m_block = buildCandidateBlock();
    // The block is first created under the panel, then reparented to the card whose stack holds
    // it.
    m_block->setParent(card);
    stack->addWidget(m_block);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    layout->addStretch(1);
    // Until this call both the placeholder and the block are visible; `render` hides one of them.
    render();
}

QWidget *EnterpriseLegalWatcherActionPanel::buildCandidateBlock()
{
    auto *block = new QWidget(this);
    m_heading = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Headline), block);
    m_heading->setWordWrap(true);
    // Caps the heading at two lines of its font's line spacing. A longer label is cut off.
    m_heading->setMaximumHeight(m_heading->fontMetrics().lineSpacing() * 2);
    QLabel *notice =
        plainLabel(QStringLiteral("客户端只提交版本、证据摘要与租约参数；角色、双人复核和围栏由服务端裁决。"),
                   enterpriseFont(EnterpriseTextStyle::Caption), block);
    notice->setWordWrap(true);
    setTextColor(notice, enterpriseSecondaryText(palette()));

    m_digest = new QLineEdit(block);
    m_digest->setPlaceholderText(QStringLiteral("确认/驳回依据 SHA-256（64 位小写）"));
    // `textEdited` fires only for user edits, not for the `setText` in `render`, so writing the
    // digest back does not loop. The raw text is stored without trimming. Only the enabling is
    // recomputed.
    connect(m_digest, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_state.evidenceSHA256 = text.toStdString();
        renderEnabling();
    });

    m_reason = new QComboBox(block);
    keepPopupOnScreen(m_reason);
    // Items are added in the order of `kDismissalReasons`, so a picker index is an index into that
    // array. The `activated` handler below relies on this.
    for (const auto &[reason, label] : WatcherPanelLogic::kDismissalReasons)
        m_reason->addItem(utf8Text(label));
    m_reason->setAccessibleName(QStringLiteral("驳回原因"));
    connect(m_reason, &QComboBox::activated, this, [this](int index) {
        m_state.dismissalReason =
            WatcherPanelLogic::kDismissalReasons.at(static_cast<std::size_t>(index)).first;
    });
    auto *reasonRow = new QHBoxLayout;
    reasonRow->addWidget(
        plainLabel(QStringLiteral("驳回原因"), enterpriseFont(EnterpriseTextStyle::Body), block));
    reasonRow->addWidget(m_reason, 1);

    auto *layout = flushColumn(block, kSpace14);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(8);
    titles->addWidget(m_heading);
    titles->addWidget(notice);
    layout->addLayout(titles);
    layout->addWidget(m_digest);
    layout->addLayout(reasonRow);
    layout->addWidget(buildLeaseRow(block));
    using A = LegalWatcherAction;
    // Together the three rows hold all seven actions. `renderEnabling` dereferences every slot of
    // `m_buttons`, so every action must appear in some row.
    layout->addWidget(buttonRow({A::Confirm, A::Dismiss, A::Recalculate}, block));
    layout->addWidget(buttonRow({A::Claim, A::Takeover}, block));
    layout->addWidget(buttonRow({A::Heartbeat, A::Release}, block));
    return block;
}

QWidget *EnterpriseLegalWatcherActionPanel::buildLeaseRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    m_lease = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption, QFont::Medium), row);
    // The stepper moves by whole steps only: it has no field to type a length into.
    m_leaseDown = new QToolButton(row);
    m_leaseDown->setText(QStringLiteral("−"));
    m_leaseDown->setAccessibleName(QStringLiteral("缩短租约"));
    m_leaseUp = new QToolButton(row);
    m_leaseUp->setText(QStringLiteral("+"));
    m_leaseUp->setAccessibleName(QStringLiteral("延长租约"));
    // Each click moves the lease by one step of 30 seconds, for example 300 to 330. `steppedLease`
    // clamps the result.
    connect(m_leaseDown, &QToolButton::clicked, this, [this] { stepLease(-1); });
    connect(m_leaseUp, &QToolButton::clicked, this, [this] { stepLease(1); });
    auto *layout = flushRow(row, 0);
    layout->addWidget(m_lease);
    layout->addStretch(1);
    layout->addWidget(m_leaseDown);
    layout->addWidget(m_leaseUp);
    return row;
}

QWidget *EnterpriseLegalWatcherActionPanel::buttonRow(std::initializer_list<LegalWatcherAction> actions,
                                                      QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const LegalWatcherAction action : actions) {
        auto *button = plainPushButton(utf8Text(WatcherPanelLogic::title(action)), row);
        // The action is captured by value, so each button reports its own action.
        connect(button, &QPushButton::clicked, this, [this, action] { m_run(action); });
        // The slot is the enum value, for example `Claim` goes into slot 3. `at` throws if a value
        // lies outside the seven slots.
        m_buttons.at(static_cast<std::size_t>(action)) = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

void EnterpriseLegalWatcherActionPanel::stepLease(int steps)
{
    // At 30, a step of -1 gives 0, which is clamped back to 30. `render` then disables the minus
    // button.
    m_state.leaseSeconds = WatcherPanelLogic::steppedLease(m_state.leaseSeconds, steps);
    render();
}

void EnterpriseLegalWatcherActionPanel::render()
{
    const brannoway::EnterpriseLegalWatcherCandidate *candidate = m_state.selectedCandidate();
    // The placeholder also shows when the selected id is no longer in the loaded list.
    m_empty->setVisible(candidate == nullptr);
    m_block->setVisible(candidate != nullptr);
    if (candidate != nullptr)
        m_heading->setText(QString::fromStdString(candidate->displayLabel));
    const QString digest = QString::fromStdString(m_state.evidenceSHA256);
    // Writing only on a difference leaves the text and its cursor untouched while the user is
    // typing.
    if (m_digest->text() != digest)
        m_digest->setText(digest);
    // Selects the entry whose reason matches the state. If none matches, the picker keeps its
    // current index.
    for (std::size_t index = 0; index < WatcherPanelLogic::kDismissalReasons.size(); ++index) {
        if (WatcherPanelLogic::kDismissalReasons.at(index).first == m_state.dismissalReason)
            m_reason->setCurrentIndex(static_cast<int>(index));
    }
    m_lease->setText(QStringLiteral("租约 ") + QString::number(m_state.leaseSeconds) + QStringLiteral(" 秒"));
    // At the bounds, 30 and 3600, the matching stepper is disabled.
    m_leaseDown->setEnabled(m_state.leaseSeconds > WatcherPanelLogic::kLeaseMinimum);
    m_leaseUp->setEnabled(m_state.leaseSeconds < WatcherPanelLogic::kLeaseMaximum);
    renderEnabling();
}

void EnterpriseLegalWatcherActionPanel::renderEnabling()
{
    const brannoway::EnterpriseLegalWatcherCandidate *candidate = m_state.selectedCandidate();
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        const auto action = static_cast<LegalWatcherAction>(index);
        // The null check must come first because `isEnabled` takes the candidate by reference.
        // Without a candidate, all seven buttons are disabled.
        m_buttons.at(index)->setEnabled(candidate != nullptr &&
                                        WatcherPanelLogic::isEnabled(action, m_state, *candidate));
    }
}

} // namespace calderwick
