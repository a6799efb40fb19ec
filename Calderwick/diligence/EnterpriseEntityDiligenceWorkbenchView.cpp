/*
 * Builds the entity diligence screen: a splitter with the subject ledger on the left (a stack of
 * loading, list and empty pages) and the detail column on the right (a stack of the select prompt
 * and the subject's header, banner, tab row and scrolling tab area). The screen holds no data of
 * its own; each store signal is wired to the update methods that re-read the store and restyle the
 * widgets. A user's choice in the list travels through SubjectList's callback to userSelected and
 * on to the store. Highlights the program sets do not go back to the store. Every write starts
 * from present, which keeps at most one command sheet open at a time.
 */
#include "EnterpriseEntityDiligenceWorkbenchView.h"

#include "Calderwick/diligence/EnterpriseEntityDiligenceCommandSheet.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceStore.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceTabBodies.h"
#include "Calderwick/diligence/EnterpriseEntityPill.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace calderwick {

namespace {

// Ledger width bounds: buildLedger applies the minimum and maximum, and the ideal width is only
// the splitter's starting size.
constexpr int kLedgerMinimumWidth = 250;
constexpr int kLedgerIdealWidth = 290;
constexpr int kLedgerMaximumWidth = 340;
// Serves both as the detail column's minimum and as its starting splitter size. Because children
// cannot collapse, the splitter never goes below 250 + 620.
constexpr int kDetailMinimumWidth = 620;
constexpr int kLedgerHeaderPadding = 16;
constexpr int kDetailPadding = 22;
constexpr int kRowBarPadding = 12;
constexpr int kPillSpacing = 6;
constexpr int kHeaderSpacing = 16;
constexpr int kWorkbenchSpinnerSize = 22;
constexpr int kMessageSymbolSize = 15;
// Tints are the accent's opacity mixed over the window background. The header (0.58) is stronger
// than the ledger (0.42), and the banner (0.08) is barely tinted.
constexpr qreal kLedgerTint = 0.42;
constexpr qreal kHeaderTint = 0.58;
constexpr qreal kBannerTint = 0.08;
/// The selected row: light enough that its pills stay legible.
constexpr qreal kSelectionTint = 0.2;

// Shown word-wrapped in the governance banner; the banner's accessible name carries a short form
// of it.
const QString kBannerText = QStringLiteral("仅管理人工录入和受控文档来源；不连接外部供应商、不生成信用评分、"
                                           "不作自动不利决定。响应边界异常时整页失败。");

/// Paints a widget's background in the accent at `opacity` over the window background.
void tintBackground(QWidget *widget, qreal opacity)
{
    // The colour is derived from the widget's own palette, so each tinted part mixes over its
    // current window background.
    QPalette palette = widget->palette();
    const QColor base = enterpriseWindowBackground(palette);
    palette.setColor(QPalette::Window, enterpriseMixedColor(base, EnterprisePalette::accent(), opacity));
    widget->setPalette(palette);
    // Without auto-fill the Window colour set above would never be painted and the widget would
    // stay transparent.
    widget->setAutoFillBackground(true);
}

QFrame *workbenchDivider(QWidget *parent)
{
    // A plain HLine draws in the WindowText colour, which is why the separator colour is set on
    // that role.
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, EnterprisePalette::separator());
    line->setPalette(palette);
    return line;
}

// Thin wrapper over secondaryTextLabel, used for every grey caption on this screen.
QLabel *workbenchSecondaryLabel(const QString &text, const QFont &font, QWidget *parent)
{
    return secondaryTextLabel(text, font, parent);
}

/// Gives each row of the list the height its content needs at the list's width (names wrap).
void fitRows(QListWidget *list)
{
    // Uses the viewport width, so a visible scroll bar is excluded. A row whose wrapped name needs
    // two lines at 250 px gets a taller size hint than it would at 340 px.
    const int width = list->viewport()->width();
    for (int index = 0; index < list->count(); ++index) {
        QListWidgetItem *entry = list->item(index);
        const QWidget *row = list->itemWidget(entry);
        // Items without a widget keep whatever size hint they already have.
        if (row)
            entry->setSizeHint(QSize(width, row->hasHeightForWidth() ? row->heightForWidth(width)
                                                                     : row->sizeHint().height()));
    }
}

/// The subject list; tells the rows the user moves the selection to, by mouse or keyboard,
/// apart from the moves the program makes (and the view makes on its own as rows come and go).
class SubjectList final : public QListWidget
{
public:
    // `chosen` is called only while m_userInput is set, which happens during the key and mouse
    // handlers below. When showSelection calls setCurrentRow, the flag is false, so the store is
    // not called back into.
    SubjectList(std::function<void(int)> chosen, QWidget *parent)
        : QListWidget(parent)
        , m_chosen(std::move(chosen))
    {
        connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
            // Row −1 (a cleared list) is never reported as a choice.
            if (m_userInput && row >= 0)
                m_chosen(row);
        });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QListWidget::resizeEvent(event);
        fitRows(this);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        byUser([&] { QListWidget::keyPressEvent(event); });
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Read before the base handler runs, because that handler may move the current row. A
        // press on a different row is reported by currentRowChanged; a press on the current row
        // emits no change, so it is reported here. A press cannot produce both calls, because the
        // explicit call needs the pressed row to equal `before`.
        const int before = currentRow();
        byUser([&] { QListWidget::mousePressEvent(event); });
        // A press on the row that is already selected reloads that subject, as any row press does.
        const QModelIndex pressed = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && pressed.isValid() && pressed.row() == before)
            m_chosen(before);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // Wrapped so that any current-row move the base handler makes during a drag counts as the
        // user's choice.
        byUser([&] { QListWidget::mouseMoveEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        byUser([&] { QListWidget::mouseReleaseEvent(event); });
    }

private:
    template <typename Handle> void byUser(Handle handle)
    {
        // Restores the previous value on exit, even when the handler throws.
        const QScopedValueRollback<bool> input(m_userInput, true);
        handle();
    }

    std::function<void(int)> m_chosen;
    // Starts false, so clear(), programmatic setCurrentRow and moves the view makes on its own are
    // not reported.
    bool m_userInput = false;
};

/// One subject of the ledger: name, identifier line and the count pills.
QWidget *subjectRow(const brannoway::EnterpriseEntityDiligenceSubject &subject, QWidget *parent)
{
    auto *row = new QWidget(parent);
    // Lets presses pass through to the list's viewport, so the list sees the click and moves the
    // selection. Otherwise the row widget would receive the press instead of the list.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setAccessibleName(subjectRowAccessibleName(subject));
    QLabel *name = plainLabel(QString::fromStdString(subject.legalName),
                              enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::DemiBold), row);
    name->setWordWrap(true);
    // Caps the wrapped legal name at two lines; a longer name is cut off there.
    name->setMaximumHeight(2 * name->fontMetrics().lineSpacing());
    QLabel *identifier = workbenchSecondaryLabel(subjectRowIdentifierLine(subject),
                                                 enterpriseMonospacedFont(EnterpriseTextStyle::Caption), row);

    auto *pills = new QHBoxLayout;
    pills->setSpacing(kPillSpacing);
    pills->addWidget(
        new EnterpriseEntityPill(subjectSourcePillText(subject), EnterprisePalette::accent(), row));
    // The warning pill appears only when subjectPendingPillText returns a value.
    if (const std::optional<QString> pending = subjectPendingPillText(subject))
        pills->addWidget(new EnterpriseEntityPill(*pending, EnterprisePalette::warning(), row));
    pills->addStretch(1);

    // Pads the row by kSpace5 and stacks name, identifier and pills in that order.
    auto *layout = paddedColumn(row, kSpace5, kSpace5);
    layout->addWidget(name);
    layout->addWidget(identifier);
    layout->addLayout(pills);
    return row;
}

} // namespace

// The model is not used. The store is parented to the view, so it is destroyed with it.
EnterpriseEntityDiligenceWorkbenchView::EnterpriseEntityDiligenceWorkbenchView(
    WorkspaceModel * /*model*/, EnterpriseEntityDiligenceActions actions, QWidget *parent)
    : QWidget(parent)
    , m_store(new EnterpriseEntityDiligenceStore(std::move(actions), this))
{
    setObjectName(sectionObjectName("sectionScreen.", EnterpriseSection::EntityDiligence));
    setAutoFillBackground(true);

    // Both columns are built before any connection or update call, because the update methods
    // dereference the widget pointers those builders set.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(buildLedger());
    m_splitter->addWidget(buildDetail());
    // Only the detail column takes extra width when the window grows; the ledger stays between 250
    // and 340.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({kLedgerIdealWidth, kDetailMinimumWidth});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    // Rows are rebuilt first, and rebuildRows re-highlights the selection. updateDetail then shows
    // the prompt if the selected subject has left the list.
    connect(m_store, &EnterpriseEntityDiligenceStore::subjectsChanged, this, [this] {
        rebuildRows();
        updateLedger();
        updateDetail();
    });
    connect(m_store, &EnterpriseEntityDiligenceStore::selectedSubjectIDChanged, this, [this] {
        // Runs with the list's user flag off, so re-highlighting never calls select again.
        showSelection();
        updateDetail();
    });
    connect(m_store, &EnterpriseEntityDiligenceStore::detailChanged, this, [this] {
        // The record menu's enabled actions depend on the loaded authorizations and snapshots, so
        // they are refreshed along with the tab body.
        updateHeaderControls();
        rebuildTabBody();
    });
    connect(m_store, &EnterpriseEntityDiligenceStore::isLoadingChanged, this, [this] {
        updateLedger();
        updateHeaderControls();
    });
    connect(m_store, &EnterpriseEntityDiligenceStore::isSubmittingChanged, this,
            [this] { updateHeaderControls(); });
    connect(m_store, &EnterpriseEntityDiligenceStore::messageChanged, this, [this] {
        updateLedger();
        updateMessage();
    });
    // Initial sync: the ledger page matches the store's loading and subjects state, and the detail
    // shows the prompt until a subject is selected.
    updateLedger();
    updateDetail();
}

EnterpriseEntityDiligenceWorkbenchView::~EnterpriseEntityDiligenceWorkbenchView()
{
    // Only the token handed to the appearance refresh sees this stop. Refreshes started by "刷新"
    // get no token and are not stopped. The store, as a child, is deleted after this body runs.
    m_appearanceStop.request_stop();
}

void EnterpriseEntityDiligenceWorkbenchView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first showing loads: the shell builds a new workbench each time the section is
    // opened, and within one the ledger is reloaded by "刷新" and after a write.
    if (event->spontaneous() || std::exchange(m_appeared, true) || !m_store->subjects().empty())
        return;
    // The token ties this load to the view's lifetime through m_appearanceStop.
    m_store->refresh(m_appearanceStop.get_token());
}

// The subject ledger

QWidget *EnterpriseEntityDiligenceWorkbenchView::buildLedger()
{
    auto *ledger = new QWidget(this);
    ledger->setObjectName(QStringLiteral("subjectLedger"));
    ledger->setMinimumWidth(kLedgerMinimumWidth);
    ledger->setMaximumWidth(kLedgerMaximumWidth);
    tintBackground(ledger, kLedgerTint);

    // Stretches above and below centre the spinner and its label vertically.
    m_loading = new QWidget(ledger);
    auto *spinner = new EnterpriseProgressIndicator(kWorkbenchSpinnerSize, m_loading);
    m_loadingLabel = workbenchSecondaryLabel(QStringLiteral("正在读取主体…"), font(), m_loading);
    auto *loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingLayout->addWidget(m_loadingLabel, 0, Qt::AlignHCenter);
    loadingLayout->addStretch(1);

    // Gets only user-made moves, forwarded as a row index.
    m_subjectList = new SubjectList([this](int row) { userSelected(row); }, ledger);
    m_subjectList->setAccessibleName(QStringLiteral("主体台账"));
    m_subjectList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_subjectList->setFrameShape(QFrame::NoFrame);
    m_subjectList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_subjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Auto-fill is turned off here and below so the ledger's tint shows through the list.
    m_subjectList->viewport()->setAutoFillBackground(false);
    QPalette listPalette = m_subjectList->palette();
    // A light accent mix for the selected row. HighlightedText is set equal to Text so selected
    // rows keep normal text colours.
    listPalette.setColor(QPalette::Highlight,
                         enterpriseMixedColor(enterpriseWindowBackground(listPalette),
                                              EnterprisePalette::accent(), kSelectionTint));
    listPalette.setColor(QPalette::HighlightedText, listPalette.color(QPalette::Text));
    m_subjectList->setPalette(listPalette);
    m_subjectList->setAutoFillBackground(false);

    // Starts with the no-message description; updateLedger replaces it with one built from the
    // store's message.
    m_emptyLedger = new EnterpriseContentUnavailableView("building.2", QStringLiteral("暂无主体"),
                                                         subjectLedgerEmptyDescription(std::nullopt), ledger);

    // ledgerBody identifies the shown page by pointer comparison against these three widgets.
    m_ledgerStack = new QStackedWidget(ledger);
    m_ledgerStack->addWidget(m_loading);
    m_ledgerStack->addWidget(m_subjectList);
    m_ledgerStack->addWidget(m_emptyLedger);

    // The header and divider keep their natural heights, and the stack takes the rest.
    auto *layout = flushColumn(ledger, 0);
    layout->addWidget(buildLedgerHeader(ledger));
    layout->addWidget(workbenchDivider(ledger));
    layout->addWidget(m_ledgerStack, 1);
    return ledger;
}

QWidget *EnterpriseEntityDiligenceWorkbenchView::buildLedgerHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    m_createSubject = new QPushButton(header);
    // White icon, matching the prominent button style applied below.
    m_createSubject->setIcon(EnterpriseSymbols::icon("plus", Qt::white));
    m_createSubject->setToolTip(QStringLiteral("创建主体"));
    m_createSubject->setAccessibleName(QStringLiteral("创建主体"));
    m_createSubject->setAutoDefault(false);
    applyProminentButtonStyle(m_createSubject);
    connect(m_createSubject, &QPushButton::clicked, this,
            [this] { present({EnterpriseEntityDiligenceSheet::CreateSubject{}}); });

    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(
        plainLabel(QStringLiteral("主体台账"), enterpriseFont(EnterpriseTextStyle::Headline), header));
    titles->addWidget(workbenchSecondaryLabel(QStringLiteral("人工登记 · 当前空间"),
                                              enterpriseFont(EnterpriseTextStyle::Caption), header));

    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(kLedgerHeaderPadding, kLedgerHeaderPadding, kLedgerHeaderPadding,
                               kLedgerHeaderPadding);
    layout->addLayout(titles);
    layout->addStretch(1);
    layout->addWidget(m_createSubject, 0, Qt::AlignVCenter);
    return header;
}

SubjectLedgerBody EnterpriseEntityDiligenceWorkbenchView::ledgerBody() const
{
    // Any page other than the loading page and the list counts as Empty.
    if (m_ledgerStack->currentWidget() == m_loading)
        return SubjectLedgerBody::Loading;
    if (m_ledgerStack->currentWidget() == m_subjectList)
        return SubjectLedgerBody::List;
    return SubjectLedgerBody::Empty;
}

void EnterpriseEntityDiligenceWorkbenchView::updateLedger()
{
    // subjectLedgerBody picks the page from the loading flag and whether any subjects exist.
    switch (subjectLedgerBody(m_store->isLoading(), !m_store->subjects().empty())) {
    case SubjectLedgerBody::Loading:
        m_ledgerStack->setCurrentWidget(m_loading);
        break;
    case SubjectLedgerBody::List:
        m_ledgerStack->setCurrentWidget(m_subjectList);
        break;
    case SubjectLedgerBody::Empty:
        m_ledgerStack->setCurrentWidget(m_emptyLedger);
        break;
    }
    // Updated whatever page is showing, so the empty page has the latest message when it next
    // appears.
    const QString description = subjectLedgerEmptyDescription(m_store->message());
    m_emptyLedger->descriptionLabel()->setText(description);
    m_emptyLedger->setAccessibleDescription(description);
}

void EnterpriseEntityDiligenceWorkbenchView::rebuildRows()
{
    // clear() deletes the items and their row widgets. The current-row change it causes is not
    // reported, because the user flag is off.
    m_subjectList->clear();
    for (const auto &subject : m_store->subjects()) {
        auto *item = new QListWidgetItem(m_subjectList);
        // The subject id is stored on the item; selection itself goes through the store's subject
        // order, not this value.
        item->setData(Qt::UserRole, QString::fromStdString(subject.id));
        item->setData(Qt::AccessibleTextRole, subjectRowAccessibleName(subject));
        m_subjectList->setItemWidget(item, subjectRow(subject, m_subjectList));
    }
    // Run after all widgets are set, since fitRows reads each item's widget.
    fitRows(m_subjectList);
    // clear() dropped the current row, so the store's selection is highlighted again here.
    showSelection();
}

void EnterpriseEntityDiligenceWorkbenchView::showSelection()
{
    const std::optional<std::string> &selected = m_store->selectedSubjectID();
    const auto &subjects = m_store->subjects();
    // Finds the selected id in the store's order. For example, with subjects [a, b, c] and
    // selection b, row 1 is highlighted.
    const auto found = selected ? std::find_if(subjects.begin(), subjects.end(),
                                               [&](const auto &subject) { return subject.id == *selected; })
                                : subjects.end();
    if (found == subjects.end()) {
        // Current row and selection are separate in Qt. Both are cleared so that no row stays
        // highlighted.
        m_subjectList->setCurrentRow(-1);
        m_subjectList->clearSelection();
        return;
    }
    // Programmatic move: SubjectList does not forward it, so no second select happens.
    m_subjectList->setCurrentRow(static_cast<int>(found - subjects.begin()));
}

void EnterpriseEntityDiligenceWorkbenchView::userSelected(int row)
{
    // SubjectList never passes negative rows; this check guards rows beyond the store's current
    // list before `at`.
    if (row >= static_cast<int>(m_store->subjects().size()))
        return;
    // Selects by id, so the choice still names the same subject if the list's order changes.
    m_store->select(m_store->subjects().at(static_cast<std::size_t>(row)).id);
}

// The detail column

QWidget *EnterpriseEntityDiligenceWorkbenchView::buildDetail()
{
    auto *column = new QWidget(this);
    column->setMinimumWidth(kDetailMinimumWidth);
    // Shown in place of the detail while the store has no selected subject.
    m_selectPrompt = new EnterpriseContentUnavailableView(
        "building.2.crop.circle", QStringLiteral("选择主体"),
        QStringLiteral("从左侧主体台账查看授权、来源、关系、更正和事件。"), column);

    m_detail = new QWidget(column);
    // Header, banner and tab row take their natural height, and the scrolling tab area takes the
    // rest.
    auto *detailLayout = flushColumn(m_detail, 0);
    detailLayout->addWidget(buildHeader(m_detail));
    detailLayout->addWidget(buildBanner(m_detail));
    detailLayout->addWidget(buildTabRow(m_detail));
    detailLayout->addWidget(buildTabArea(m_detail), 1);

    // showsSelectPrompt and updateDetail switch between these two pages.
    m_detailStack = new QStackedWidget(column);
    m_detailStack->addWidget(m_selectPrompt);
    m_detailStack->addWidget(m_detail);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_detailStack);
    return column;
}

QWidget *EnterpriseEntityDiligenceWorkbenchView::buildHeader(QWidget *parent)
{
    auto *header = new QWidget(parent);
    header->setObjectName(QStringLiteral("subjectHeader"));
    tintBackground(header, kHeaderTint);

    QLabel *kicker = plainLabel(QStringLiteral("主体资信治理"),
                                enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold), header);
    setTextColor(kicker, EnterprisePalette::ocean());
    m_subjectTitle =
        plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), header);
    m_subjectTitle->setWordWrap(true);
    m_subjectLine =
        workbenchSecondaryLabel(QString(), enterpriseFont(EnterpriseTextStyle::Subheadline), header);
    m_subjectLine->setWordWrap(true);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(kSpace5);
    lines->addWidget(kicker);
    lines->addWidget(m_subjectTitle);
    lines->addWidget(m_subjectLine);

    m_recordMenu = new QPushButton(QStringLiteral("新增记录"), header);
    m_recordMenu->setIcon(EnterpriseSymbols::icon("square.and.pencil", Qt::white));
    m_recordMenu->setAutoDefault(false);
    auto *menu = new QMenu(m_recordMenu);
    // Each action captures its sheet case by value and calls present with it when triggered.
    const auto item = [this, menu](const QString &title, EnterpriseEntityDiligenceSheet::Case sheet) {
        return menu->addAction(title, this, [this, sheet] { present({sheet}); });
    };
    m_addAuthorization =
        item(QStringLiteral("查询授权"), EnterpriseEntityDiligenceSheet::CreateAuthorization{});
    m_addSnapshot = item(QStringLiteral("来源快照"), EnterpriseEntityDiligenceSheet::CreateSnapshot{});
    m_addRelationship =
        item(QStringLiteral("主体关系"), EnterpriseEntityDiligenceSheet::CreateRelationship{});
    m_addCorrection = item(QStringLiteral("更正申请"), EnterpriseEntityDiligenceSheet::CreateCorrection{});
    // With a menu set, a click opens the menu instead of emitting clicked.
    m_recordMenu->setMenu(menu);
    EnterprisePrimaryActionStyle *style = EnterprisePrimaryActionStyle::apply(m_recordMenu);
    // Fixed to the size the primary-action style computes for the title, icon and menu indicator.
    m_recordMenu->setFixedSize(style->fittingSize());

    m_refresh = new QPushButton(QStringLiteral("刷新"), header);
    // Icon colour is taken from this view's palette when the header is built.
    m_refresh->setIcon(EnterpriseSymbols::icon("arrow.clockwise", palette().color(QPalette::ButtonText)));
    m_refresh->setAutoDefault(false);
    // Called without a stop token, so it runs to completion even if the view goes.
    connect(m_refresh, &QPushButton::clicked, this, [this] { m_store->refresh(); });

    auto *layout = paddedRow(header, kDetailPadding, kHeaderSpacing);
    layout->addLayout(lines, 1);
    layout->addWidget(m_recordMenu, 0, Qt::AlignTop);
    layout->addWidget(m_refresh, 0, Qt::AlignTop);
    return header;
}

QWidget *EnterpriseEntityDiligenceWorkbenchView::buildBanner(QWidget *parent)
{
    auto *banner = new QWidget(parent);
    banner->setObjectName(QStringLiteral("governanceBanner"));
    banner->setAccessibleName(QStringLiteral("治理边界：无外部查询，无信用评分，无自动不利决定"));
    tintBackground(banner, kBannerTint);
    const QFont font = enterpriseFont(EnterpriseTextStyle::Subheadline, QFont::Medium);
    // Sized to the font's height, and AlignTop below keeps it level with the first line when the
    // text wraps.
    auto *symbol = new EnterpriseSymbolView("lock.shield.fill", QFontMetrics(font).height(),
                                            EnterprisePalette::deepInk(), banner);
    QLabel *text = plainLabel(kBannerText, font, banner);
    text->setWordWrap(true);
    setTextColor(text, EnterprisePalette::deepInk());

    auto *layout = new QHBoxLayout(banner);
    layout->setContentsMargins(kDetailPadding, kRowBarPadding, kDetailPadding, kRowBarPadding);
    layout->addWidget(symbol, 0, Qt::AlignTop);
    layout->addWidget(text, 1);
    return banner;
}

QWidget *EnterpriseEntityDiligenceWorkbenchView::buildTabRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    m_tabBar = new QTabBar(row);
    m_tabBar->setAccessibleName(QStringLiteral("主体资信栏目"));
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    // Tab indices follow kEnterpriseEntityDiligenceTabs, and the handler maps an index back
    // through the same array.
    for (EnterpriseEntityDiligenceTab tab : kEnterpriseEntityDiligenceTabs)
        m_tabBar->addTab(diligenceTabTitle(tab));
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        // The bar reports −1 only when it has no tabs.
        if (index < 0)
            return;
        // Set before rebuildTabBody, which reads m_tab.
        m_tab = kEnterpriseEntityDiligenceTabs.at(static_cast<std::size_t>(index));
        rebuildTabBody();
    });

    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kDetailPadding, kRowBarPadding, kDetailPadding, kRowBarPadding);
    layout->addWidget(m_tabBar);
    layout->addStretch(1);
    return row;
}

QWidget *EnterpriseEntityDiligenceWorkbenchView::buildTabArea(QWidget *parent)
{
    m_tabScroll = new QScrollArea(parent);
    // Resizable content follows the viewport's width, so labels wrap instead of scrolling
    // sideways. The vertical bar is always on, so the width does not change when a body grows past
    // the view.
    m_tabScroll->setWidgetResizable(true);
    m_tabScroll->setFrameShape(QFrame::NoFrame);
    m_tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *content = new QWidget(m_tabScroll);

    m_messageLine = new QWidget(content);
    m_messageSymbol = new EnterpriseSymbolView("exclamationmark.triangle.fill", kMessageSymbolSize,
                                               EnterprisePalette::ocean(), m_messageLine);
    m_messageLabel = plainLabel(QString(), font(), m_messageLine);
    m_messageLabel->setWordWrap(true);
    auto *messageLayout = new QHBoxLayout(m_messageLine);
    messageLayout->setContentsMargins(0, 0, 0, kRowBarPadding);
    messageLayout->addWidget(m_messageSymbol, 0, Qt::AlignTop);
    messageLayout->addWidget(m_messageLabel, 1);

    // Layout order is message line at 0, tab body at 1, and a trailing stretch that keeps short
    // bodies at the top.
    m_tabLayout = paddedColumn(content, kDetailPadding, 0);
    m_tabLayout->addWidget(m_messageLine);
    m_tabLayout->addStretch(1);
    m_tabScroll->setWidget(content);
    // Called once here so the message line starts hidden when the store has no message. It relies
    // on the three message widgets just created.
    updateMessage();
    return m_tabScroll;
}

bool EnterpriseEntityDiligenceWorkbenchView::showsSelectPrompt() const
{
    return m_detailStack->currentWidget() == m_selectPrompt;
}

void EnterpriseEntityDiligenceWorkbenchView::updateDetail()
{
    // A subject that is selected but no longer present also yields no value, and the prompt is
    // shown.
    const std::optional<brannoway::EnterpriseEntityDiligenceSubject> subject = m_store->selectedSubject();
    if (!subject) {
        m_detailStack->setCurrentWidget(m_selectPrompt);
        return;
    }
    m_subjectTitle->setText(QString::fromStdString(subject->legalName));
    m_subjectLine->setText(subjectHeaderLine(*subject));
    m_detailStack->setCurrentWidget(m_detail);
    // Controls, message and body are refreshed for the newly shown subject.
    updateHeaderControls();
    updateMessage();
    rebuildTabBody();
}

void EnterpriseEntityDiligenceWorkbenchView::updateHeaderControls()
{
    const auto &detail = m_store->detail();
    // diligenceRecordMenu decides from the loaded authorizations and snapshots which of the four
    // record actions are enabled.
    const DiligenceRecordMenu menu = diligenceRecordMenu(detail.authorizations, detail.snapshots);
    m_addAuthorization->setEnabled(menu.authorization);
    m_addSnapshot->setEnabled(menu.snapshot);
    m_addRelationship->setEnabled(menu.relationship);
    m_addCorrection->setEnabled(menu.correction);
    // diligenceCanRefresh decides from the loading and submitting flags.
    m_refresh->setEnabled(diligenceCanRefresh(m_store->isLoading(), m_store->isSubmitting()));
}

void EnterpriseEntityDiligenceWorkbenchView::updateMessage()
{
    const std::optional<QString> &message = m_store->message();
    m_messageLine->setVisible(message.has_value());
    if (!message)
        return;
    // The symbol and colour are chosen from the message text, and the label uses the same colour.
    const DiligenceMessageLook look = diligenceMessageLook(*message);
    m_messageSymbol->setSymbol(look.symbol);
    m_messageSymbol->setColor(look.color);
    m_messageLabel->setText(*message);
    setTextColor(m_messageLabel, look.color);
}

void EnterpriseEntityDiligenceWorkbenchView::rebuildTabBody()
{
    const std::optional<brannoway::EnterpriseEntityDiligenceSubject> subject = m_store->selectedSubject();
    // With no subject the old body is kept, hidden behind the select prompt.
    if (!subject)
        return;
    // The body is parented to the scroll area's content widget. The scroll area itself is passed
    // so the timeline can build rows as they scroll into view.
    QWidget *body = makeDiligenceTabBody(
        m_tab, *subject, m_store->detail(),
        [this](EnterpriseEntityDiligenceSheet sheet) { present(std::move(sheet)); }, m_tabScroll,
        m_tabScroll->widget());
    if (m_tabBody) {
        // replaceWidget hands back the old layout item, which the caller must delete; the old
        // widget itself is deleted separately.
        delete m_tabLayout->replaceWidget(m_tabBody, body);
        delete m_tabBody;
    } else {
        // The first body goes at index 1, between the message line and the stretch.
        m_tabLayout->insertWidget(1, body);
    }
    // At once, not when the layout would show it: the body is what the tab row just chose.
    body->show();
    // Kept so the next rebuild knows which widget to replace.
    m_tabBody = body;
}

// Sheets

EnterpriseEntityDiligenceCommandSheet *EnterpriseEntityDiligenceWorkbenchView::commandSheet() const
{
    return m_commandSheet;
}

void EnterpriseEntityDiligenceWorkbenchView::present(EnterpriseEntityDiligenceSheet sheet)
{
    // The same sheet while one is open does nothing. Once the open sheet has been deleted, the
    // QPointer is null, so any sheet opens.
    if (m_commandSheet && m_activeSheet && m_activeSheet->id() == sheet.id())
        return;
    if (m_commandSheet) {
        // Disconnected before closing, so the closing sheet's finished cannot clear the state the
        // new sheet is about to set.
        m_commandSheet->disconnect(this);
        m_commandSheet->close();
    }
    // Copied before `sheet` is moved into the new command sheet.
    m_activeSheet = sheet;
    auto *commandSheet = new EnterpriseEntityDiligenceCommandSheet(std::move(sheet), m_store, this);
    // Deleted when closed; the QPointer then reads null.
    commandSheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(commandSheet, &QDialog::finished, this, [this, commandSheet] {
        // Ignores a finished signal from a sheet that has already been replaced.
        if (m_commandSheet != commandSheet)
            return;
        m_activeSheet.reset();
        m_commandSheet = nullptr;
    });
    m_commandSheet = commandSheet;
    // open() shows the sheet window-modal and returns at once; its end arrives through finished.
    commandSheet->open();
}

} // namespace calderwick
