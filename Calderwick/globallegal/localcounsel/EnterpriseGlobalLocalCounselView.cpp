/*
 * Draws the local counsel register and its two sheets. The register panel loads profiles and
 * offerings as one group and the project's engagements as another. When a group is stored, it
 * redraws either the catalogue card strip or the engagement rows, and clearLists empties all three
 * lists. From the register the user opens a request sheet or a read-only detail sheet for one
 * engagement. The request sheet runs a form flow whose submit creates an engagement and then
 * reloads. The detail sheet loads opinions and then events on its first show, and it hosts the
 * service-order panel.
 */
#include "EnterpriseGlobalLocalCounselView.h"

#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselActions.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseLocalCounselServiceOrderView.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowWidget.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The std::string is read as UTF-8.
QString f16QText(const std::string &text)
{
    return QString::fromStdString(text);
}

QLabel *f16Secondary(const std::string &text, const QFont &font, QWidget *parent)
{
    // The secondary colour comes from parent's palette at creation time, so parent must not be
    // null.
    QLabel *label = plainLabel(f16QText(text), font, parent);
    setTextColor(label, enterpriseSecondaryText(parent->palette()));
    return label;
}

// Orange wrapped caption text, used for the sheet's boundary note and for the register's notice.
QLabel *f16Orange(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSystemOrange());
    return label;
}

/// A list section of the detail sheet: its title, its empty text and the layout of its entries.
QGroupBox *f16Section(const QString &title, QLabel *&emptyText, const QString &empty, QVBoxLayout *&entries,
                      QWidget *parent)
{
    // The empty text and the entries layout are handed back through the reference parameters, so
    // the caller can refill and toggle them later. The empty text is parented to the box, and
    // render reaches the box through it.
    auto *box = new QGroupBox(title, parent);
    emptyText = f16Secondary(empty.toStdString(), enterpriseFont(EnterpriseTextStyle::Body), box);
    entries = new QVBoxLayout;
    entries->setSpacing(8);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(emptyText);
    layout->addLayout(entries);
    return box;
}

/// How the register loads and answers a change of rights.
RegisterPanelRules localCounselRules()
{
    // This register clears its lists when rights no longer allow reading, and a failed load
    // empties them.
    return {.rights = RegisterRightsRule::ClearWhenUnreadable, .failureEmpties = true};
}

} // namespace

// The request sheet

EnterpriseLocalCounselCreateView::EnterpriseLocalCounselCreateView(
    std::vector<brannoway::EnterpriseLocalCounselServiceOffering> offerings, F16RequestSubmit submitAction,
    std::chrono::system_clock::time_point now, QWidget *parent)
    : QDialog(parent)
    , m_offerings(std::move(offerings))
    , m_flow(f16RequestDraft(now),
             {.checks = f16EngagementChecks(m_offerings),
              .submit =
                  [submitAction = std::move(submitAction),
                   offerings = &m_offerings](const RegisterFormState &state) {
                      // The closure holds a pointer to m_offerings, not a copy. Its checks also
                      // use m_offerings, so m_offerings must be declared before m_flow. std::get
                      // throws if the built body is not the engagement-create alternative.
                      return submitAction(std::get<brannoway::EnterpriseLocalCounselEngagementCreate>(
                          f16EngagementBody(state, *offerings)));
                  }},
             this, {.changed = [this] { render(); }, .dismiss = [this] { accept(); }})
{
    setWindowTitle(QStringLiteral("发起当地律师聘用"));
    setModal(true);
    setMinimumSize(680, 720);
    // The form opens in Create mode on the flow's state. The link provider ignores its key and
    // offers every offering as its id with "firm · title · jurisdiction", for example "Lex · Setup
    // · SG".
    m_form = new RegisterFormView(
        f16RequestForm(), RegisterEditorMode::Create, std::string(), m_flow.state(),
        [this](const std::string &) {
            std::vector<RegisterLink> links;
            for (const brannoway::EnterpriseLocalCounselServiceOffering &offering : m_offerings)
                links.push_back({offering.id, offering.lawFirmName + " · " + offering.title + " · " +
                                                  offering.jurisdictionCode});
            return links;
        },
        this);
    m_errorLabel = registerErrorLabel(EnterpriseTextStyle::Caption, this);
    m_cancel = plainPushButton(QStringLiteral("取消"), this);
    m_submit = plainPushButton(QStringLiteral("提交"), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Saving goes through the flow, which runs the checks before submitAction. Its changed
    // callback re-renders, and dismiss accepts the dialog.
    connect(m_submit, &QPushButton::clicked, this, [this] { m_flow.save(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_submit);
    layOutFormSheet(
        this,
        plainLabel(QStringLiteral("发起当地律师聘用"), enterpriseFont(EnterpriseTextStyle::Headline), this),
        m_form, m_errorLabel, buttons);
    // The first render sets the button text and error line before the flow reports any change.
    render();
}

void EnterpriseLocalCounselCreateView::submit()
{
    // Takes the same path as the submit button.
    m_flow.save();
}

void EnterpriseLocalCounselCreateView::render()
{
    // While a save is running the button reads "提交中…" and is disabled, so a second click cannot
    // start another save.
    m_submit->setText(isSubmitting() ? QStringLiteral("提交中…") : QStringLiteral("提交"));
    m_submit->setEnabled(!isSubmitting());
    showRegisterError(m_errorLabel, error());
}

// The detail sheet

EnterpriseLocalCounselDetailView::EnterpriseLocalCounselDetailView(
    brannoway::EnterpriseLocalCounselEngagement engagement, bool canWrite,
    EnterpriseGlobalLocalCounselActions actions, QWidget *parent)
    : QDialog(parent)
    , m_engagement(std::move(engagement))
    , m_actions(std::move(actions))
{
    setWindowTitle(f16QText(m_engagement.title));
    setModal(true);
    setMinimumSize(720, 620);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget(scroll);
    auto *boundary = new QGroupBox(QStringLiteral("边界"), body);
    auto *boundaryLayout = new QVBoxLayout(boundary);
    boundaryLayout->addWidget(f16Orange(
        QStringLiteral("企业仅回读专业意见和 append-only 事件元数据；不能写 conflict、opinion、withdraw 或 "
                       "release。所有意见都不代表付款完成、政府提交、代理授权或结果保证。"),
        boundary));
    QGroupBox *opinions = f16Section(QStringLiteral("只读意见"), m_noOpinions, QStringLiteral("暂无专业意见"),
                                     m_opinionsLayout, body);
    QGroupBox *events = f16Section(QStringLiteral("事件元数据"), m_noEvents, QStringLiteral("暂无事件"),
                                   m_eventsLayout, body);
    auto *orders = new QGroupBox(body);
    // The service-order panel gets the same engagement, the write right and its own copy of the
    // actions. It is built once here, and render never rebuilds it.
    m_panel = new EnterpriseLocalCounselServiceOrderView(m_engagement, canWrite, m_actions, orders);
    auto *ordersLayout = new QVBoxLayout(orders);
    ordersLayout->addWidget(m_panel);
    m_errorLine = registerErrorLabel(EnterpriseTextStyle::Caption, body);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->addWidget(boundary);
    bodyLayout->addWidget(opinions);
    bodyLayout->addWidget(events);
    bodyLayout->addWidget(orders);
    bodyLayout->addWidget(m_errorLine);
    bodyLayout->addStretch(1);
    scroll->setWidget(body);

    m_close = plainPushButton(QStringLiteral("关闭"), this);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        plainLabel(f16QText(m_engagement.title), enterpriseFont(EnterpriseTextStyle::Headline), this));
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    // The first render runs with empty lists, so both empty texts show until loading fills them.
    render();
}

void EnterpriseLocalCounselDetailView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading happens only on the first show the application asks for. Spontaneous shows come from
    // the window system, and m_shown stops a reload when the dialog is shown again.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    load();
}

void EnterpriseLocalCounselDetailView::load()
{
    // Opinions load first. Events are requested only after opinions succeed, so a failed opinion
    // load ends loading without ever asking for events.
    runTask(
        this,
        [call = m_actions.opinions.list, id = m_engagement.id](std::stop_token stop) {
            return call(id, stop);
        },
        [this](TaskOutcome<std::vector<brannoway::EnterpriseLocalCounselOpinion>> outcome) {
            if (!outcome.succeeded()) {
                // A cancellation leaves m_error as it was, and loading is marked done either way.
                if (!isCancellation(outcome.error))
                    m_error = userMessage(outcome.error).toStdString();
                m_loaded = true;
                render();
                return;
            }
            // The opinions are drawn at once, before the events request starts.
            m_opinions = std::move(*outcome.value);
            render();
            runTask(
                this,
                [call = m_actions.events.list, id = m_engagement.id](std::stop_token stop) {
                    return call(id, stop);
                },
                [this](TaskOutcome<std::vector<brannoway::EnterpriseLocalCounselEvent>> events) {
                    // If events fail, the opinions already shown stay in place, and only a
                    // non-cancellation error is recorded.
                    if (events.succeeded())
                        m_events = std::move(*events.value);
                    else if (!isCancellation(events.error))
                        m_error = userMessage(events.error).toStdString();
                    m_loaded = true;
                    render();
                });
        });
}

void EnterpriseLocalCounselDetailView::render()
{
    // Each render rebuilds from scratch: the old entry widgets leave both layouts, and their
    // records are dropped before new ones are made.
    clearRegisterRows(m_opinionsLayout);
    clearRegisterRows(m_eventsLayout);
    m_opinionEntries.clear();
    m_eventEntries.clear();
    // Entries are parented to the section box that holds the empty text.
    QWidget *opinionsBox = m_noOpinions->parentWidget();
    for (const brannoway::EnterpriseLocalCounselOpinion &opinion : m_opinions) {
        const F16EntryText text = f16OpinionEntry(opinion);
        F16EntryWidgets entry{new QWidget(opinionsBox), {}, nullptr, nullptr};
        auto *column = new QVBoxLayout(entry.widget);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        // The opinion's three lines become a headline, a secondary caption and a mouse-selectable
        // line in the 11-size system font.
        entry.lines = {
            plainLabel(f16QText(text.lines[0]), enterpriseFont(EnterpriseTextStyle::Headline), entry.widget),
            f16Secondary(text.lines[1], enterpriseFont(EnterpriseTextStyle::Caption), entry.widget),
            plainLabel(f16QText(text.lines[2]), enterpriseSystemFont(11), entry.widget)};
        entry.lines[2]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        for (QLabel *line : entry.lines)
            column->addWidget(line);
        if (text.alarm) {
            // The alarm line is added only for opinions whose entry text sets alarm, and it sits
            // under the three lines.
            entry.alarm = new RegisterAlarmLine(f16QText(std::string(kF16OpinionAlarm)), entry.widget);
            column->addWidget(entry.alarm);
        }
        m_opinionsLayout->addWidget(entry.widget);
        // Each entry is shown explicitly because the sheet may already be visible when it is
        // created.
        entry.widget->show();
        m_opinionEntries.push_back(entry);
    }
    QWidget *eventsBox = m_noEvents->parentWidget();
    for (const brannoway::EnterpriseLocalCounselEvent &event : m_events) {
        // An event gives five lines: a headline, a secondary caption, and three selectable lines
        // built by the loop over indexes 2 to 4.
        const std::array<std::string, 5> text = f16EventEntry(event);
        F16EntryWidgets entry{new QWidget(eventsBox), {}, nullptr, nullptr};
        auto *column = new QVBoxLayout(entry.widget);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(3);
        entry.lines.push_back(
            plainLabel(f16QText(text[0]), enterpriseFont(EnterpriseTextStyle::Headline), entry.widget));
        entry.lines.push_back(
            f16Secondary(text[1], enterpriseFont(EnterpriseTextStyle::Caption), entry.widget));
        for (std::size_t index = 2; index < text.size(); ++index) {
            QLabel *line = plainLabel(f16QText(text.at(index)), enterpriseSystemFont(11), entry.widget);
            line->setTextInteractionFlags(Qt::TextSelectableByMouse);
            entry.lines.push_back(line);
        }
        for (QLabel *line : entry.lines)
            column->addWidget(line);
        m_eventsLayout->addWidget(entry.widget);
        entry.widget->show();
        m_eventEntries.push_back(entry);
    }
    // The empty texts follow the lists, so they show both before loading and when a load returns
    // nothing.
    m_noOpinions->setVisible(m_opinions.empty());
    m_noEvents->setVisible(m_events.empty());
    // The error line is hidden when there is no error, and its text is cleared to "" then.
    m_errorLine->setVisible(m_error.has_value());
    m_errorLine->setText(f16QText(m_error.value_or(std::string())));
}

// The register

EnterpriseGlobalLocalCounselView::EnterpriseGlobalLocalCounselView(
    std::string projectID, bool canRead, bool canWrite, EnterpriseGlobalLocalCounselActions actions,
    QWidget *parent)
    : RegisterPanel(std::move(projectID), canRead, canWrite, localCounselRules(), parent)
    , m_actions(std::move(actions))
{
    m_notice = f16Orange(
        QStringLiteral(
            "仅展示已核验律所、有效资格/保险及在期服务目录；不提供排名、胜诉率或“最佳律师”。企业只能选择真实 "
            "offering 创建聘用，不能指定律所/律师、处理冲突、写专业意见或撤回。"),
        this);
    // The frame supplies the content widget, its column, the spinner and the error line, which the
    // layout below places.
    const RegisterPanelFrame frame =
        buildFrame({.gateTitle = QStringLiteral("无 F16 读取权限"),
                    .gateDescription = QStringLiteral("企业子账号不会请求当地律师目录或聘用接口。"),
                    .spacing = 10,
                    .spinner = true,
                    .stretch = true},
                   m_notice);
    m_content = frame.content;

    auto *header = new QHBoxLayout;
    m_request = plainPushButton(QStringLiteral("从核验目录发起聘用"), m_content);
    // The request sheet opens only when presentRequest's conditions hold, whatever state the
    // button is in.
    connect(m_request, &QPushButton::clicked, this, [this] { presentRequest(); });
    header->addWidget(m_request);
    header->addStretch(1);
    header->addWidget(frame.spinner);

    // The catalogue is a single horizontal strip. The horizontal scroll bar is always on, there is
    // no vertical bar, and the strip is at least 110 high.
    m_catalogue = new QScrollArea(m_content);
    m_catalogue->setFrameShape(QFrame::NoFrame);
    m_catalogue->setWidgetResizable(true);
    m_catalogue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_catalogue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *strip = new QWidget(m_catalogue);
    m_cardsLayout = new QHBoxLayout(strip);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(10);
    m_catalogue->setWidget(strip);
    m_catalogue->setMinimumHeight(110);
    m_noCatalogue = new EnterpriseContentUnavailableView(
        "person.crop.circle.badge.questionmark", QStringLiteral("暂无可用当地律师服务"),
        QStringLiteral("目录或在期授权不足时失败关闭。"), m_content);
    auto *divider = new QFrame(m_content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_noEngagements =
        f16Secondary("尚无当地律师聘用记录", enterpriseFont(EnterpriseTextStyle::Caption), m_content);
    // Engagement rows sit flush with no spacing, and each row carries its own 4 top and bottom
    // margin.
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(0);

    QVBoxLayout *content = frame.column;
    content->addLayout(header);
    content->addWidget(m_catalogue);
    content->addWidget(m_noCatalogue);
    content->addWidget(divider);
    content->addWidget(m_noEngagements);
    content->addLayout(m_rowsLayout);
    content->addWidget(frame.errorLine);
    // The load steps are set only after every widget exists, because stored and clearLists draw
    // into them.
    setLoadSteps(loadSteps());
    renderFrame();
}

// Loading

std::vector<RegisterPanelStep> EnterpriseGlobalLocalCounselView::loadSteps()
{
    using Register = EnterpriseGlobalLocalCounselView;
    std::vector<RegisterPanelStep> steps;
    // Profiles and offerings share the Catalogue group, so the cards are drawn once both lists are
    // stored. Each card's text reads the profiles.
    steps.push_back(
        registerPanelList(*this, &Register::m_profiles, m_actions.listProfiles).inGroup(Catalogue));
    steps.push_back(
        registerPanelList(*this, &Register::m_offerings, m_actions.listOfferings).inGroup(Catalogue));
    steps.push_back(
        registerPanelList(*this, &Register::m_engagements, m_actions.engagements.list, projectID())
            .inGroup(Engagements));
    return steps;
}

void EnterpriseGlobalLocalCounselView::stored(int group)
{
    // Any group other than Catalogue redraws the engagement rows.
    if (group == Catalogue)
        renderCatalogue();
    else
        renderRows();
    renderFrame();
}

void EnterpriseGlobalLocalCounselView::clearLists()
{
    // All three lists are emptied and then both drawings are redone, so no stale cards or rows are
    // left.
    m_profiles.clear();
    m_offerings.clear();
    m_engagements.clear();
    renderCatalogue();
    renderRows();
}

// Sheets

void EnterpriseGlobalLocalCounselView::presentRequest()
{
    // Nothing happens while a request sheet is open, when the user cannot write, or when there is
    // no offering to pick. The request button is enabled under the same write and offering
    // condition.
    if (m_requestSheet.isOpen() || !canWrite() || m_offerings.empty())
        return;
    auto submit = [this](const brannoway::EnterpriseLocalCounselEngagementCreate &body) {
        // The call copies the project identifier and the body. The created engagement it returns
        // is discarded, and submitThenLoad reloads instead.
        return submitThenLoad([call = m_actions.engagements.create, project = projectID(),
                               body](std::stop_token stop) { (void)call(project, body, stop); });
    };
    m_requestSheet.open(this, m_offerings,
                        new EnterpriseLocalCounselCreateView(m_offerings, submit, now(), this));
}

void EnterpriseGlobalLocalCounselView::presentDetail(
    const brannoway::EnterpriseLocalCounselEngagement &engagement)
{
    // Only one detail sheet at a time: clicking another row while one is open does nothing.
    if (m_detailSheet.isOpen())
        return;
    m_detailSheet.open(this, engagement,
                       new EnterpriseLocalCounselDetailView(engagement, canWrite(), m_actions, this));
}

// Drawing

void EnterpriseGlobalLocalCounselView::renderOwnFrame()
{
    m_request->setEnabled(canWrite() && !m_offerings.empty());
    const F16RegisterParts parts =
        f16RegisterParts(isLoading(), error().has_value(), m_offerings.empty(), m_engagements.empty());
    m_catalogue->setVisible(parts.catalogue);
    m_noCatalogue->setVisible(parts.cataloguePlaceholder);
    m_noEngagements->setVisible(parts.noEngagementsText);
}

void EnterpriseGlobalLocalCounselView::renderCatalogue()
{
    // The old cards are cleared before new ones are drawn from the current offerings and profiles.
    clearRegisterRows(m_cardsLayout);
    m_cards.clear();
    QWidget *strip = m_catalogue->widget();
    const QColor tint = enterpriseSecondaryText(palette());
    for (const brannoway::EnterpriseLocalCounselServiceOffering &offering : m_offerings) {
        const std::array<std::string, 3> text = f16OfferingCard(offering, m_profiles);
        // The card's fill is the secondary text colour at alpha 40.
        auto *card = new EnterpriseTintedBox(QColor(tint.red(), tint.green(), tint.blue(), 40), std::nullopt,
                                             10, 4, strip);
        card->setCornerRadius(10);
        // Cards have a fixed width of 300, so more offerings widen the strip, and it scrolls
        // sideways instead.
        card->setFixedWidth(300);
        F16EntryWidgets entry{card, {}, nullptr, nullptr};
        QLabel *title = plainLabel(f16QText(text[0]), enterpriseFont(EnterpriseTextStyle::Headline), card);
        // The card title is plain text that does not wrap, so a long title cannot make the card
        // taller.
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(false);
        entry.lines = {title, f16Secondary(text[1], enterpriseFont(EnterpriseTextStyle::Caption), card),
                       f16Secondary(text[2], enterpriseSystemFont(11), card)};
        for (QLabel *line : entry.lines)
            card->stack()->addWidget(line);
        m_cardsLayout->addWidget(card);
        card->show();
        m_cards.push_back(entry);
    }
    // The trailing stretch keeps the cards packed to the left.
    m_cardsLayout->addStretch(1);
}

void EnterpriseGlobalLocalCounselView::renderRows()
{
    clearRegisterRows(m_rowsLayout);
    m_rows.clear();
    for (const brannoway::EnterpriseLocalCounselEngagement &engagement : m_engagements) {
        const F16EntryText text = f16EngagementRow(engagement);
        F16EntryWidgets row{new QWidget(m_content), {}, nullptr, nullptr};
        // The column has no parent yet. It is placed into the row's horizontal layout below, next
        // to the button.
        auto *column = new QVBoxLayout;
        column->setSpacing(3);
        row.lines = {
            plainLabel(f16QText(text.lines[0]), enterpriseFont(EnterpriseTextStyle::Headline), row.widget),
            f16Secondary(text.lines[1], enterpriseFont(EnterpriseTextStyle::Caption), row.widget),
            f16Secondary(text.lines[2], enterpriseSystemFont(11), row.widget)};
        for (QLabel *line : row.lines) {
            // The title, the reference and the band wrap: none of them widens the sheet.
            line->setWordWrap(true);
            column->addWidget(line);
        }
        if (text.alarm) {
            row.alarm = new RegisterAlarmLine(f16QText(std::string(kF16RowAlarm)), row.widget);
            column->addWidget(row.alarm);
        }
        row.button = plainPushButton(QStringLiteral("只读意见与事件"), row.widget);
        // The lambda captures the engagement by value, so the button opens the record as it was
        // drawn, even after m_engagements is reloaded.
        connect(row.button, &QPushButton::clicked, this, [this, engagement] { presentDetail(engagement); });
        auto *layout = new QHBoxLayout(row.widget);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->addLayout(column, 1);
        // The button is aligned to the top, so it stays beside the title however many lines wrap.
        layout->addWidget(row.button, 0, Qt::AlignTop);
        m_rowsLayout->addWidget(row.widget);
        row.widget->show();
        m_rows.push_back(row);
    }
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalLocalCounselRow()
{
    // The register row uses the Owner right and builds the view with the actions wired by
    // enterpriseGlobalLocalCounselActions.
    return readWriteProjectRow<EnterpriseGlobalLocalCounselView, &enterpriseGlobalLocalCounselActions>(
        "F16 · 当地律师网络", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
