/*
 * Shows the privilege custody panel inside a tinted box: a case picker fed from the model's cases
 * slice, three buttons, and the matter, entry and message lines. Each button sets
 * m_state.isWorking and calls refresh, which derives every enabled state and line from m_state,
 * then runs one action through runTask. Its completion writes the result into m_state and calls
 * finish, which clears isWorking and refreshes again. Creating a matter chains straight into
 * reading its entries, so the controls stay locked until both have answered.
 */
#include "EnterprisePrivilegeCustodyView.h"

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Calderwick/kit/EnterpriseElidingPicker.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/kit/WorkspaceModel.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// Makes a wrapped caption whose secondary colour comes from the label's own palette; it serves the
// notices, the matter line and each entry's review status.
QLabel *custodyCaption(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSecondaryText(label->palette()));
    return label;
}

} // namespace

// buildContent runs before the header because registerGroupHeader is given the content. The first
// readCases and refresh come last, once every control they touch exists.
EnterprisePrivilegeCustodyView::EnterprisePrivilegeCustodyView(WorkspaceModel *model,
                                                               EnterprisePrivilegeCustodyActions actions,
                                                               QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(std::move(actions))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new EnterpriseTintedBox(
        EnterprisePalette::withOpacity(palette().color(QPalette::Text), 0.035), std::nullopt, 16, 0, this);
    box->setCornerRadius(14);
    outer->addWidget(box);
    outer->addStretch(1);
    m_content = buildContent(box);
    m_header = registerGroupHeader(false, box, m_content);
    m_header->setText(QStringLiteral("特权候选与元数据审计导出"));
    box->stack()->addWidget(m_header, 0, Qt::AlignLeft);
    box->stack()->addWidget(m_content);
    // Every model change rereads the cases, but readCases returns at once unless the slice object
    // was replaced.
    connect(m_model, &WorkspaceModel::changed, this, [this] { readCases(); });
    readCases();
    refresh();
}

EnterprisePrivilegeCustodyView::~EnterprisePrivilegeCustodyView() = default;

QWidget *EnterprisePrivilegeCustodyView::buildContent(QWidget *parent)
{
    using brannoway::EnterprisePrivilegeCustodyContract;
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(12);

    auto *candidate = new QHBoxLayout();
    const QColor orange = enterpriseSystemOrange();
    candidate->addWidget(new EnterpriseSymbolView("exclamationmark.shield", 14, orange, content));
    QLabel *candidateText = plainLabel(utf8Text(EnterprisePrivilegeCustodyContract::kCandidateNotice),
                                       enterpriseFont(EnterpriseTextStyle::Body), content);
    candidateText->setWordWrap(true);
    setTextColor(candidateText, orange);
    candidate->addWidget(candidateText, 1);
    column->addLayout(candidate);
    column->addWidget(custodyCaption(utf8Text(EnterprisePrivilegeCustodyContract::kExportNotice), content));

    auto *picker = new QHBoxLayout();
    picker->addWidget(
        plainLabel(QStringLiteral("服务端案件"), enterpriseFont(EnterpriseTextStyle::Body), content));
    // Case names come from the service: a long one is cut, never widening the page.
    m_cases = new EnterpriseElidingPicker(content);
    m_cases->setAccessibleName(QStringLiteral("服务端案件"));
    picker->addWidget(m_cases, 1);
    column->addLayout(picker);
    // activated fires only on a user's choice, not on setCurrentIndex in readCases, so refilling
    // the picker never rewrites selectedCaseID. Choosing the placeholder stores an empty id, which
    // disables creation.
    connect(m_cases, &QComboBox::activated, this, [this](int index) {
        m_state.selectedCaseID = m_cases->itemData(index).toString().toStdString();
        refresh();
    });

    auto *buttons = new QHBoxLayout();
    m_createMatter = new QPushButton(QStringLiteral("创建/取得候选事项"), content);
    m_refreshEntries = new QPushButton(QStringLiteral("读取候选元数据"), content);
    m_createExport = new QPushButton(QStringLiteral("创建元数据导出回执"), content);
    buttons->addWidget(m_createMatter);
    buttons->addWidget(m_refreshEntries);
    buttons->addWidget(m_createExport);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(m_createMatter, &QPushButton::clicked, this, [this] { createMatter(); });
    connect(m_refreshEntries, &QPushButton::clicked, this, [this] {
        // Without a matter the press is ignored. Otherwise the controls lock, and readEntries ends
        // the operation through finish.
        if (!m_state.matter)
            return;
        m_state.isWorking = true;
        refresh();
        readEntries();
    });
    connect(m_createExport, &QPushButton::clicked, this, [this] { createExport(); });

    m_matterLine = custodyCaption(QString(), content);
    column->addWidget(m_matterLine);
    m_entries = new QVBoxLayout();
    m_entries->setSpacing(8);
    column->addLayout(m_entries);
    column->addWidget(custodyCaption(
        QStringLiteral(
            "候选条目创建合同已同步；当前页面没有服务端 source_version_id 安全候选目录，因此不提供手填 "
            "ID，入口保持失败关闭。"),
        content));
    m_message = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), content);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    return content;
}

void EnterprisePrivilegeCustodyView::readCases()
{
    std::shared_ptr<const brannoway::EnterpriseCasesSlice> cases =
        m_model->share<brannoway::EnterpriseCasesSlice>();
    // Pointer identity decides: the same slice with a filled picker means nothing to redo. The
    // count check lets the first call add the placeholder even when both pointers are null.
    if (cases == m_shownCases && m_cases->count() > 0)
        return;
    m_shownCases = std::move(cases);
    m_cases->clear();
    m_cases->addItem(QStringLiteral("请选择"), QString());
    if (m_shownCases) {
        for (const brannoway::EnterpriseCase &item : m_shownCases->cases)
            m_cases->addItem(QString::fromStdString(item.title()), QString::fromStdString(item.id));
    }
    // The chosen case stays chosen; a case no longer listed shows no row.
    m_cases->setCurrentIndex(m_cases->findData(QString::fromStdString(m_state.selectedCaseID)));
}

void EnterprisePrivilegeCustodyView::createMatter()
{
    m_state.isWorking = true;
    refresh();
    std::optional<brannoway::EnterprisePrivilegeCustodyMatterCreate> body;
    try {
        // Building the body may throw. The exception becomes the failure line, and the operation
        // ends without starting a task.
        body.emplace(m_state.selectedCaseID);
    } catch (...) {
        m_state.message = custodyFailureLine(std::current_exception());
        finish();
        return;
    }
    runTask(
        this,
        [create = m_actions.createPrivilegeCustodyMatter, body = std::move(*body)](std::stop_token stop) {
            return create(body, stop);
        },
        [this](TaskOutcome<brannoway::EnterprisePrivilegeCustodyMatter> outcome) {
            if (!outcome.succeeded()) {
                m_state.message = custodyFailureLine(outcome.error);
                finish();
                return;
            }
            // On success isWorking stays set, and readEntries clears it later. A failed entry read
            // then replaces kCustodyMatterObtained with its failure line.
            m_state.matter = std::move(*outcome.value);
            m_state.message = kCustodyMatterObtained;
            refresh();
            readEntries();
        },
        WhenOwnerGone::LetFinish);
}

void EnterprisePrivilegeCustodyView::readEntries()
{
    // Requires a held matter, since matter->id is read without a check. The id is copied so the
    // task owns its string. A failed read keeps the entries already listed.
    runTask(
        this,
        [entries = m_actions.privilegeCustodyEntries,
         id = std::string(m_state.matter->id)](std::stop_token stop) { return entries(id, stop); },
        [this](TaskOutcome<std::vector<brannoway::EnterprisePrivilegeCustodyEntry>> outcome) {
            if (outcome.succeeded()) {
                m_state.entries = std::move(*outcome.value);
                rebuildEntries();
            } else {
                m_state.message = custodyFailureLine(outcome.error);
            }
            finish();
        });
}

void EnterprisePrivilegeCustodyView::createExport()
{
    if (!m_state.matter)
        return;
    m_state.isWorking = true;
    refresh();
    runTask(
        this,
        [create = m_actions.createPrivilegeCustodyExport,
         id = std::string(m_state.matter->id)](std::stop_token stop) { return create(id, stop); },
        [this](TaskOutcome<brannoway::EnterprisePrivilegeCustodyExport> outcome) {
            // An export leaves the entries untouched and only replaces the message.
            m_state.message =
                outcome.succeeded() ? custodyExportLine(*outcome.value) : custodyFailureLine(outcome.error);
            finish();
        },
        WhenOwnerGone::LetFinish);
}

void EnterprisePrivilegeCustodyView::finish()
{
    // Every completion in this file ends here, either directly or after readEntries.
    m_state.isWorking = false;
    refresh();
}

void EnterprisePrivilegeCustodyView::rebuildEntries()
{
    // m_entrySubjects is cleared with the rows because it points into the widgets just removed.
    clearRegisterRows(m_entries, RegisterRowRemoval::AtOnce);
    m_entrySubjects.clear();
    // listedEntries caps the loop: with 35 entries held, only the first 20 get rows, while the
    // matter line still counts 35.
    for (std::size_t index = 0; index < m_state.listedEntries(); ++index) {
        const auto &entry = m_state.entries[index];
        auto *pair = new QWidget(m_content);
        auto *lines = new QVBoxLayout(pair);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        auto *subject =
            new EnterpriseRowTitle(QString::fromStdString(entry.subjectSummary),
                                   enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::Medium), pair);
        lines->addWidget(subject);
        lines->addWidget(custodyCaption(QString::fromStdString(entry.reviewStatus), pair));
        m_entries->addWidget(pair);
        // A child added to an already visible panel stays hidden until shown, so it is shown here.
        pair->show();
        m_entrySubjects.push_back(subject);
    }
}

void EnterprisePrivilegeCustodyView::refresh()
{
    // The picker and the create button lock once a matter is held; the read and export buttons
    // need one.
    m_cases->setEnabled(m_state.canPickCase());
    m_createMatter->setEnabled(m_state.canCreateMatter());
    m_refreshEntries->setEnabled(m_state.canUseMatter());
    m_createExport->setEnabled(m_state.canUseMatter());
    const std::optional<std::string> line = m_state.matterLine();
    m_matterLine->setText(QString::fromStdString(line.value_or("")));
    m_matterLine->setVisible(line.has_value());
    m_message->setText(QString::fromStdString(m_state.message.value_or("")));
    m_message->setVisible(m_state.message.has_value());
    // A failure line, found by messageIsError, is drawn red; any other message uses the secondary
    // colour.
    setTextColor(m_message,
                 m_state.messageIsError() ? enterpriseSystemRed() : enterpriseSecondaryText(palette()));
}

} // namespace calderwick
