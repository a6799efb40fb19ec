/*
 * Shows a project's structured artifact versions and their diffs in one panel. A single load step
 * fetches both lists, refuses unsafe answers and stores them together; `stored` then rebuilds the
 * row widgets. Every write goes through `runWrite`, which shares the `m_state.loading` counter
 * with loads, runs the write under a key in `m_writes` and shows the returned message. Saves and
 * diffs reload afterwards. The artifact form and the review form both edit the same
 * `m_state.form`, and each edit redraws the frame so the buttons follow the input's validity. The
 * diff and review button vectors are kept index-parallel to the two lists, which is how
 * `renderOwnFrame` enables them row by row.
 */
#include "EnterpriseStructuredLegalDiffLifecycleView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/kit/EnterpriseInSight.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace calderwick {

namespace {

using brannoway::EnterpriseStructuredArtifactRecord;
using brannoway::EnterpriseStructuredDiffRecord;
using Lists =
    std::pair<std::vector<EnterpriseStructuredArtifactRecord>, std::vector<EnterpriseStructuredDiffRecord>>;

// The caption style used for the message line, the artifact facts and each diff item line. It
// wraps so that long references and locators stay inside the row.
QLabel *diffCaption(const QString &text, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, color);
    return label;
}

/// A symbol and a caption, in one colour.
QWidget *symbolLine(const char *symbol, const QString &text, const QColor &color, QWidget *parent)
{
    // The symbol is drawn at 12 points. The caption gets stretch 1, so it takes the rest of the
    // width and wraps there.
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new EnterpriseSymbolView(symbol, 12, color, line));
    row->addWidget(diffCaption(text, color, line), 1);
    return line;
}

/// The receipt's write, whose button stays off while it runs.
constexpr const char *kReceiptWrite = "receipt";

/// How the register loads and answers a change of rights.
RegisterPanelRules structuredDiffRules()
{
    return {.rights = RegisterRightsRule::RedrawOnly};
}

} // namespace

EnterpriseStructuredLegalDiffLifecycleView::EnterpriseStructuredLegalDiffLifecycleView(
    std::string projectID, bool canMutate, EnterpriseStructuredLegalDiffActions actions, QWidget *parent)
    : RegisterPanel(std::move(projectID), true, canMutate, structuredDiffRules(), parent)
    , m_actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The content must exist before the header, because `registerGroupHeader` receives the widget
    // it shows and hides.
    m_content = buildContent();
    m_header = registerGroupHeader(false, this, m_content);
    column->addWidget(m_header);
    column->addWidget(m_content);
    column->addStretch(1);
    // There is only one step, so both lists always arrive in the same load.
    setLoadSteps({listsStep()});
    // Draws the empty state before the first load has answered.
    renderFrame();
}

EnterpriseStructuredLegalDiffLifecycleView::~EnterpriseStructuredLegalDiffLifecycleView() = default;

QWidget *EnterpriseStructuredLegalDiffLifecycleView::buildContent()
{
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // Fixed notice text shown at the top of the content.
    column->addWidget(registerNoticeLabel(
        QStringLiteral("只传结构节点、严格定位元数据与 "
                       "SHA-256，不上传法律文本。差异不会自动生效；风险、处置和复核均为候选，"
                       "外部专业复核与法律效力始终未由客户端确认。"),
        content));

    auto *controls = new QHBoxLayout();
    m_refresh = new QPushButton(QStringLiteral("刷新"), content);
    m_receipt = new QPushButton(QStringLiteral("元数据回执"), content);
    m_spinner = new EnterpriseProgressIndicator(14, content);
    controls->addWidget(m_refresh);
    controls->addWidget(m_receipt);
    controls->addWidget(m_spinner);
    controls->addStretch(1);
    column->addLayout(controls);
    connect(m_refresh, &QPushButton::clicked, this, [this] { load(); });
    connect(m_receipt, &QPushButton::clicked, this, [this] { exportReceipt(); });

    m_message = diffCaption(QString(), enterpriseSystemGreen(), content);
    column->addWidget(m_message);
    QLabel *errorLine = registerErrorLabel(EnterpriseTextStyle::Caption, content);
    column->addWidget(errorLine);
    // The group header shows and hides the content: the frame has no gate.
    setFrame({.errorLine = errorLine});

    auto *formBox = new QGroupBox(QStringLiteral("登记不可变结构版本"), content);
    auto *formColumn = new QVBoxLayout(formBox);
    formColumn->setSpacing(8);
    // The base picker offers the latest version of each artifact, labelled by
    // `structuredBaseOption`. `rebuildRows` refreshes the choices after each load.
    m_artifactForm = new RegisterFormView(
        structuredArtifactForm(), RegisterEditorMode::Create, std::string(), m_state.form,
        [this](const std::string &) {
            std::vector<RegisterLink> links;
            for (const auto &record : m_state.latestArtifacts())
                links.push_back({record.id, structuredBaseOption(record)});
            return links;
        },
        formBox);
    formColumn->addWidget(m_artifactForm);
    m_save = new QPushButton(formBox);
    formColumn->addWidget(m_save, 0, Qt::AlignLeft);
    column->addWidget(formBox);
    // Each edit redraws the frame, because `canSave` and `canReview` read the form state that was
    // just changed.
    connect(m_artifactForm, &RegisterFormView::edited, this, [this] { renderFrame(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveArtifact(); });

    m_noArtifacts =
        diffCaption(QStringLiteral("尚无结构化版本"), enterpriseSecondaryText(palette()), content);
    column->addWidget(m_noArtifacts);
    m_artifactList = new QVBoxLayout();
    column->addLayout(m_artifactList);

    m_reviewBox = new QGroupBox(QStringLiteral("候选复核公共证据"), content);
    auto *reviewColumn = new QVBoxLayout(m_reviewBox);
    // Built over the same form state as the artifact form, with no link provider. `reviewBody` and
    // `reviewInputValid` read its fields from `m_state.form`.
    m_reviewForm = new RegisterFormView(structuredReviewForm(), RegisterEditorMode::Create, std::string(),
                                        m_state.form, {}, m_reviewBox);
    reviewColumn->addWidget(m_reviewForm);
    column->addWidget(m_reviewBox);
    connect(m_reviewForm, &RegisterFormView::edited, this, [this] { renderFrame(); });
    m_diffList = new QVBoxLayout();
    column->addLayout(m_diffList);
    return content;
}

void EnterpriseStructuredLegalDiffLifecycleView::setCanMutate(bool canMutate)
{
    // The first flag is passed as `true` here, as it is in the constructor; only the mutate right
    // follows the sheet's grant.
    setPermissions(true, canMutate);
}

// Loading

RegisterPanelStep EnterpriseStructuredLegalDiffLifecycleView::listsStep()
{
    // Both lists are replaced together or not at all: an unsafe answer fails the load.
    return registerPanelStep(
        [this](Lists lists) {
            // The apply half: it runs once the fetch has returned and moves the two lists into the
            // state.
            m_state.artifacts = std::move(lists.first);
            m_state.diffs = std::move(lists.second);
        },
        [listArtifacts = m_actions.artifacts.list,
         listDiffs = m_actions.diffs.list](const std::string &projectID, std::stop_token stop) {
            // The fetch captures copies of the two list closures, not `this`. It lists artifacts
            // first, then diffs, on the same stop token, and a throw from either call reaches
            // neither list.
            auto artifacts = listArtifacts(projectID, stop);
            Lists lists{std::move(artifacts), listDiffs(projectID, stop)};
            refuseUnsafeLists(lists.first, lists.second);
            return lists;
        },
        projectID());
}

void EnterpriseStructuredLegalDiffLifecycleView::stored(int)
{
    // There is only one load step, so the step index is not needed. Every store rebuilds both row
    // lists.
    rebuildRows();
}

void EnterpriseStructuredLegalDiffLifecycleView::loadBegun()
{
    // This counter also counts running writes, and the spinner shows while it is above zero.
    ++m_state.loading;
}

void EnterpriseStructuredLegalDiffLifecycleView::loadEnded()
{
    // For example, if a reload starts before the first load ends, the first `loadEnded` finds a
    // load still running and leaves `loaded` unchanged.
    --m_state.loading;
    // Only the newest load's end counts as loaded; a superseded one's still leaves a load running.
    if (!isLoading())
        m_state.loaded = true;
    renderFrame();
}

void EnterpriseStructuredLegalDiffLifecycleView::begin()
{
    // Counts the write in the same counter as loads, so the spinner shows. It also drops the last
    // error and message, so a stale result does not stand beside the new write.
    ++m_state.loading;
    clearError();
    m_state.message.reset();
    renderFrame();
}

template <typename Write>
void EnterpriseStructuredLegalDiffLifecycleView::runWrite(std::string key, Write write,
                                                          std::function<void(const WriteDone &)> succeeded)
{
    begin();
    // Keys are "save", "diff", "review" and `kReceiptWrite`. Only the receipt key is checked for a
    // pending write before it starts.
    m_writes.run(this, std::move(key), std::move(write),
                 [this, succeeded = std::move(succeeded)](TaskOutcome<WriteDone> outcome) {
                     --m_state.loading;
                     // On failure the success callback is skipped, so a failed save or diff
                     // triggers no reload.
                     if (!outcome.succeeded()) {
                         showError(userMessage(outcome.error).toStdString());
                         return;
                     }
                     m_state.message = outcome.value->message;
                     if (succeeded)
                         succeeded(*outcome.value);
                     renderFrame();
                     // The line stands above the form and the rows whose buttons write: the
                     // user pressed one further down. What reloads lies below the line.
                     bringIntoSight(m_message);
                 });
}

void EnterpriseStructuredLegalDiffLifecycleView::saveArtifact()
{
    // An invalid form is ignored silently, since the save button is already disabled by `canSave`.
    if (!m_state.artifactInputValid())
        return;
    EnterpriseStructuredArtifactSave save = m_state.artifactSave();
    // Copied before `save` is moved into the write, so the success callback can still compare it
    // with the selected base.
    const std::string baseID = save.baseID;
    runWrite(
        "save",
        [actions = m_actions, projectID = projectID(), save = std::move(save)](std::stop_token stop) {
            // Without a next version, this is a first version created under the project, and no id
            // is handed on.
            if (!save.next)
                return WriteDone{
                    structuredSavedMessage(actions.artifacts.create(projectID, *save.create, stop)), {}};
            // Appends under the base version's id. The returned id becomes `registeredID` for the
            // success callback.
            const auto appended = actions.artifacts.change(save.baseID, *save.next, stop);
            return WriteDone{structuredSavedMessage(appended), appended.id};
        },
        [this, baseID](const WriteDone &done) {
            // The base appended to is no longer the newest: the next version follows the new one,
            // which the reload lists (the save stays off until it does).
            if (!baseID.empty() && m_state.form.text(structureddiff::kSelectedBaseID) == baseID) {
                m_state.form.set(structureddiff::kSelectedBaseID, done.registeredID);
                m_artifactForm->reloadFromState();
            }
            load();
        });
}

void EnterpriseStructuredLegalDiffLifecycleView::createDiff(
    const brannoway::EnterpriseStructuredArtifactRecord &version)
{
    runWrite(
        "diff",
        [createDiff = m_actions.diffs.create, projectID = projectID(),
         body = EnterpriseStructuredDiffState::diffBody(version)](std::stop_token stop) {
            return WriteDone{structuredDiffMessage(createDiff(projectID, body, stop)), {}};
        },
        [this](const WriteDone &) { load(); });
}

void EnterpriseStructuredLegalDiffLifecycleView::createReview(
    const brannoway::EnterpriseStructuredDiffRecord &diff)
{
    // A diff with no items is never sent for review, even if the form is valid.
    if (!m_state.reviewInputValid() || diff.items.empty())
        return;
    runWrite("review",
             [createReview = m_actions.createReview, id = diff.id,
              body = m_state.reviewBody(diff)](std::stop_token stop) {
                 // No reload follows: the returned message in the message line is the only result
                 // shown.
                 return WriteDone{structuredReviewMessage(createReview(id, body, stop)), {}};
             },
             {});
}

void EnterpriseStructuredLegalDiffLifecycleView::exportReceipt()
{
    // The button is disabled while this write is pending, but a press that lands before the redraw
    // is caught here.
    if (m_writes.isPending(kReceiptWrite))
        return;
    runWrite(kReceiptWrite,
             [exportReceipt = m_actions.exportReceipt, projectID = projectID()](std::stop_token stop) {
                 return WriteDone{structuredReceiptMessage(exportReceipt(projectID, stop)), {}};
             },
             {});
}

// Rebuilds both lists from scratch. `m_diffButtons` and `m_reviewButtons` must end up with one
// entry per record, in list order, because `renderOwnFrame` indexes `m_state.artifacts` and
// `m_state.diffs` with the same positions.
void EnterpriseStructuredLegalDiffLifecycleView::rebuildRows()
{
    clearRegisterRows(m_artifactList, RegisterRowRemoval::AtOnce);
    clearRegisterRows(m_diffList, RegisterRowRemoval::AtOnce);
    m_artifactRows.clear();
    m_diffRows.clear();
    m_diffButtons.clear();
    m_reviewButtons.clear();
    const QColor secondary = enterpriseSecondaryText(palette());
    for (const auto &record : m_state.artifacts) {
        // The title is a line of the box, not its frame's title, so that a long reference wraps.
        auto *row = new QGroupBox(m_content);
        auto *lines = new QVBoxLayout(row);
        lines->setSpacing(5);
        lines->addWidget(registerRowLine(utf8Text(structuredArtifactTitle(record)),
                                         enterpriseFont(EnterpriseTextStyle::Headline), row));
        lines->addWidget(diffCaption(utf8Text(structuredArtifactFacts(record)), secondary, row));
        lines->addWidget(symbolLine("lock.shield", QStringLiteral("必须专业复核；未批准、未发布"),
                                    enterpriseSystemOrange(), row));
        // A version with no previous version gets a null entry instead of a button, which keeps
        // the indexes aligned.
        QPushButton *diff = nullptr;
        if (record.previousVersionID) {
            diff = new QPushButton(QStringLiteral("与上一版本生成确定性差异"), row);
            lines->addWidget(diff, 0, Qt::AlignLeft);
            // Captures the record by value, because the next load replaces `m_state.artifacts`
            // while this button still exists.
            connect(diff, &QPushButton::clicked, this, [this, record] { createDiff(record); });
        }
        m_artifactList->addWidget(row);
        row->show();
        m_artifactRows.push_back(row);
        m_diffButtons.push_back(diff);
    }
    for (const auto &diff : m_state.diffs) {
        auto *row = new QGroupBox(utf8Text(structuredDiffTitle(diff)), m_content);
        auto *lines = new QVBoxLayout(row);
        lines->setSpacing(5);
        for (const auto &item : diff.items)
            lines->addWidget(diffCaption(utf8Text(structuredDiffItemLine(item)), secondary, row));
        lines->addWidget(symbolLine("person.crop.circle.badge.exclamationmark",
                                    QStringLiteral("待专业复核 · 未确认法律效力 · 未自动应用"),
                                    enterpriseSystemOrange(), row));
        // Each diff gets its own review button. All of them send the one shared review form
        // together with their own diff.
        auto *review = new QPushButton(QStringLiteral("提交全项候选复核"), row);
        lines->addWidget(review, 0, Qt::AlignLeft);
        connect(review, &QPushButton::clicked, this, [this, diff] { createReview(diff); });
        m_diffList->addWidget(row);
        row->show();
        m_diffRows.push_back(row);
        m_reviewButtons.push_back(review);
    }
    // Refreshes the base picker's choices from the newly stored lists.
    m_artifactForm->refreshLinks();
}

void EnterpriseStructuredLegalDiffLifecycleView::renderOwnFrame()
{
    m_header->setText(utf8Text(m_state.title()));
    m_spinner->setVisible(m_state.loading > 0);
    m_message->setText(utf8Text(m_state.message.value_or("")));
    m_message->setVisible(m_state.message.has_value());
    // Disabled while a receipt write is pending, which backs up the early return in
    // `exportReceipt`.
    m_receipt->setEnabled(canWrite() && !m_writes.isPending(kReceiptWrite));
    // A chosen base that the lists do not hold yet (the version just appended) is still a base.
    m_save->setText(!m_state.form.text(structureddiff::kSelectedBaseID).empty()
                        ? QStringLiteral("追加不可变版本")
                        : QStringLiteral("登记首版"));
    // Both the title and the enabled state follow the form on each redraw.
    m_save->setEnabled(m_state.canSave(canWrite()));
    m_noArtifacts->setVisible(m_state.showsNoArtifacts());
    m_reviewBox->setVisible(!m_state.diffs.empty());
    // Relies on the alignment `rebuildRows` sets up. A null entry belongs to a first version and
    // is skipped.
    for (std::size_t index = 0; index < m_diffButtons.size(); ++index) {
        if (m_diffButtons[index] != nullptr)
            m_diffButtons[index]->setEnabled(m_state.canDiff(canWrite(), m_state.artifacts[index]));
    }
    for (std::size_t index = 0; index < m_reviewButtons.size(); ++index)
        m_reviewButtons[index]->setEnabled(m_state.canReview(canWrite(), m_state.diffs[index]));
}

EnterpriseGlobalProjectSheetRow enterpriseStructuredLegalDiffRow()
{
    // The first member is passed as null. The row requires the owner right, and `granted` becomes
    // the view's mutate right.
    return {nullptr, EnterpriseGlobalProjectRight::Owner,
            [](const EnterpriseGlobalProjectContext &context, bool granted, QWidget *parent) -> QWidget * {
                return new EnterpriseStructuredLegalDiffLifecycleView(
                    context.projectID, granted, enterpriseStructuredLegalDiffActions(*context.model), parent);
            },
            [](QWidget *view, const EnterpriseGlobalProjectContext &, bool granted) {
                // The cast holds because the factory above creates only this view type. A later
                // grant change updates the rights of the view already built, without creating a
                // new one.
                static_cast<EnterpriseStructuredLegalDiffLifecycleView *>(view)->setCanMutate(granted);
            }};
}

} // namespace calderwick
