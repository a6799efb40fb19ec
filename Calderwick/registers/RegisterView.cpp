/*
 * Builds a register screen as a widget tree driven by a RegisterScreenModel. The constructor makes
 * the model and the notice, then buildBody fills a body widget under the notice with either a lock
 * (a line or a placeholder) or the readable register. The readable register shares one row
 * delegate across its lists and arranges rows by the description's layout: one flat list, a
 * collapsible section per kind, or a kind picker over one list. Each change of the model runs
 * refresh once a readable body exists. refresh sets enabled and visible states, and copies rows
 * into a list model only when a kind's rows revision moved. setPermissions deletes the body and
 * builds it again, so the widget pointers into it are reset each time.
 */
#include "RegisterView.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterHistorySheet.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterTextLines.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>

namespace calderwick {

namespace {

// Shown as the read-only caption of the flat layout, and as the label of each create button in the
// Sections layout, for a MutateOnly register without write permission.
const QString kReadOnlyText = QStringLiteral("当前为只读权限");

} // namespace

/// A list of rows: the one list of the flat layout (every kind), or a kind's group.
struct RegisterView::Section
{
    // Indexes into the description's kinds: every kind for the one list built by buildFlat, a
    // single kind for a group of buildSections; takeRows keeps shownRevisions the same length.
    std::vector<std::size_t> kinds;
    /// The model's rows revision of each kind the list shows (none yet).
    std::vector<std::optional<std::uint64_t>> shownRevisions;
    RegisterRowListModel *model = nullptr;
    QListView *view = nullptr;
    // Header and empty text are made only by buildSections and stay null for the single flat list,
    // which is why refresh checks the header before titling or toggling a section.
    QToolButton *header = nullptr;
    QLabel *emptyText = nullptr;
};

RegisterView::RegisterView(std::shared_ptr<const RegisterDescription> description, std::string projectID,
                           bool canRead, bool canWrite, QWidget *parent)
    : QWidget(parent)
    , m_description(std::move(description))
{
    // The model is a child of the view and is not part of the body, so the rows it holds survive
    // every rebuild done by setPermissions.
    m_model = new RegisterScreenModel(m_description, std::move(projectID), canRead, canWrite, this);
    m_model->loadOnFirstShow(this);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignTop);
    // The notice sits in the outer column above the body and is never deleted by setPermissions;
    // m_column is kept so each new body is added under it.
    m_notice = registerNoticeLabel(utf8Text(m_description->notice), this);
    column->addWidget(m_notice);
    m_column = column;
    buildBody();
    connect(m_model, &RegisterScreenModel::changed, this, [this] {
        // The spinner exists only in a readable body, so changes that arrive while the lock is
        // shown are ignored; building a readable body runs refresh itself.
        if (m_spinner != nullptr)
            refresh();
    });
}

RegisterView::~RegisterView() = default;

void RegisterView::setPermissions(bool canRead, bool canWrite)
{
    // Unchanged rights keep the built widgets, their list models and the open or closed state of
    // each section.
    if (canRead == m_model->canRead() && canWrite == m_model->canWrite())
        return;
    // The body goes whole (its lists' models and delegate with it) and is made again for the
    // new rights from the lists the model holds; the open sheets stay as they are.
    delete m_body;
    // Every pointer into the deleted body is reset so accessors return null; buildListed and
    // buildSections push into and index m_createButtons and m_sections by kind, so both must start
    // empty.
    m_body = nullptr;
    m_lock = nullptr;
    m_lockLabel = nullptr;
    m_empty = nullptr;
    m_error = nullptr;
    m_readOnly = nullptr;
    m_spinner = nullptr;
    m_content = nullptr;
    m_delegate = nullptr;
    m_createButtons.clear();
    m_refresh = nullptr;
    m_noteButtons.clear();
    m_groupHeader = nullptr;
    m_groupContent = nullptr;
    m_kindButtons = nullptr;
    m_kindEmpty = nullptr;
    m_sections.clear();
    // The model takes the new rights before the rebuild, because buildBody and buildReadable read
    // canRead and canWrite from it.
    m_model->setPermissions(canRead, canWrite);
    buildBody();
}

void RegisterView::buildBody()
{
    // m_body owns every widget, list model and the delegate built below, which lets setPermissions
    // drop them all with one delete.
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignTop);
    m_column->addWidget(m_body, 1);
    // Without read permission, a description with a noReadLabel gets the compact lock line,
    // otherwise the full lock placeholder; neither path makes a spinner or runs refresh.
    if (!m_model->canRead() && !m_description->noReadLabel.empty()) {
        column->addLayout(buildLockLine());
        return;
    }
    if (!m_model->canRead()) {
        m_lock = new EnterpriseContentUnavailableView("lock.shield", utf8Text(m_description->noReadTitle()),
                                                      utf8Text(m_description->noReadDescription), m_body);
        column->addWidget(m_lock, 1);
        return;
    }
    buildReadable(column);
    // The first refresh fills the lists from whatever rows the model already holds and sets the
    // initial enabled and visible states.
    refresh();
}

QHBoxLayout *RegisterView::buildLockLine()
{
    auto *line = new QHBoxLayout();
    line->setSpacing(6);
    const QColor secondary = enterpriseSecondaryText(palette());
    auto *symbol = new QLabel(m_body);
    // The symbol is drawn at size 14 in the same secondary text colour as the label, at the
    // screen's pixel ratio.
    symbol->setPixmap(EnterpriseSymbols::pixmap("lock.fill", secondary, 14, devicePixelRatioF()));
    line->addWidget(symbol);
    m_lockLabel =
        plainLabel(utf8Text(m_description->noReadLabel), enterpriseFont(EnterpriseTextStyle::Body), m_body);
    setTextColor(m_lockLabel, secondary);
    line->addWidget(m_lockLabel);
    line->addStretch(1);
    return line;
}

void RegisterView::buildReadable(QVBoxLayout *column)
{
    const RegisterRowOptions &rows = m_description->rows;
    // One delegate draws every list of the body; its signals are connected once below and resolve
    // the row from whichever list model the index belongs to.
    m_delegate = new RegisterRowDelegate(*m_description, m_body);
    // The reassess button is offered with write permission, or also without it when the
    // description's policy is Disabled; it is enabled only with write permission.
    const bool disabledWithoutWrite = rows.reassessWithoutWrite == RegisterReassessWithoutWrite::Disabled;
    m_delegate->setReassessOffered(m_model->canWrite() || disabledWithoutWrite);
    m_delegate->setReassessEnabled(m_model->canWrite());
    // With closed statuses, each row also asks the model through canReassess; the static cast
    // holds because every list in this view is given a RegisterRowListModel.
    if (!rows.closedStatuses.empty()) {
        m_delegate->setReassessEnabled([this](const QModelIndex &index) {
            const auto *model = static_cast<const RegisterRowListModel *>(index.model());
            return m_model->canReassess(model->entry(index.row()).row);
        });
    }
    if (m_description->options.layout == RegisterLayout::KindPicker)
        buildKindPicker(column);
    else
        buildListed(column);

    // rowOf reads the Entry behind an index from that index's own list model, so the same handlers
    // serve the flat list, every section and the kind picker's list.
    const auto rowOf = [](const QModelIndex &index) -> const RegisterRowListModel::Entry & {
        return static_cast<const RegisterRowListModel *>(index.model())->entry(index.row());
    };
    connect(m_delegate, &RegisterRowDelegate::historyClicked, this, [this, rowOf](const QModelIndex &index) {
        const RegisterRowListModel::Entry &entry = rowOf(index);
        openHistory(entry.kind, entry.row);
    });
    connect(m_delegate, &RegisterRowDelegate::reassessClicked, this, [this, rowOf](const QModelIndex &index) {
        const RegisterRowListModel::Entry entry = rowOf(index);
        // The editor gets a pointer to the local copy of the row, which stays valid only while
        // openEditor runs.
        openEditor(entry.kind, &entry.row);
    });
    connect(m_delegate, &RegisterRowDelegate::extraClicked, this, [this, rowOf](const QModelIndex &index) {
        const RegisterRowListModel::Entry entry = rowOf(index);
        emit rowExtraClicked(entry.kind, entry.row);
    });
}

void RegisterView::buildListed(QVBoxLayout *column)
{
    const bool flat = m_description->options.layout == RegisterLayout::Flat;
    auto *controls = new QHBoxLayout();
    // In the flat layout, read-only shows the caption and hides every create button. In Sections
    // each button still goes into its group header, carrying the read-only text as its label.
    const bool readOnly =
        m_description->options.permissions == RegisterPermissions::MutateOnly && !m_model->canWrite();
    if (flat && readOnly) {
        m_readOnly = plainLabel(kReadOnlyText, enterpriseFont(EnterpriseTextStyle::Caption), m_body);
        setTextColor(m_readOnly, enterpriseSecondaryText(palette()));
        controls->addWidget(m_readOnly);
    }
    // A create button is made for every kind, indexed by kind; in Sections they stay off the
    // controls line here and buildSections moves each into its group header.
    for (std::size_t kind = 0; kind < m_description->kinds.size(); ++kind) {
        auto *button = new QPushButton(
            readOnly ? kReadOnlyText : utf8Text(m_description->kinds[kind].createTitle), m_body);
        connect(button, &QPushButton::clicked, this, [this, kind] { openEditor(kind, nullptr); });
        m_createButtons.push_back(button);
        if (flat && !readOnly)
            controls->addWidget(button);
        else if (flat)
            button->hide();
    }
    addRegisterButtons(controls);
    controls->addStretch(1);
    // Added after the stretch so it sits at the right end; its existence also marks a readable
    // body for the constructor's change handler.
    m_spinner = new EnterpriseProgressIndicator(14, m_body);
    controls->addWidget(m_spinner);
    column->addLayout(controls);

    m_error = registerErrorLabel(EnterpriseTextStyle::Caption, m_body);
    column->addWidget(m_error);

    // The empty placeholder exists only when the description names a symbol; refresh then shows
    // either it or the content.
    if (!m_description->emptySymbol.empty()) {
        m_empty = new EnterpriseContentUnavailableView(
            m_description->emptySymbol, utf8Text(m_description->emptyTitle()), QString(), m_body);
        column->addWidget(m_empty, 1);
    }
    m_content = flat ? buildFlat() : buildSections();
    column->addWidget(m_content, 1);
}

void RegisterView::addRegisterButtons(QHBoxLayout *controls)
{
    if (!m_description->options.refreshTitle.empty()) {
        m_refresh = new QPushButton(utf8Text(m_description->options.refreshTitle), m_body);
        connect(m_refresh, &QPushButton::clicked, m_model, &RegisterScreenModel::load);
        // Inserted at position 0 so the refresh button leads the line, ahead of anything already
        // added; note action buttons are appended after the create buttons.
        controls->insertWidget(0, m_refresh);
    }
    for (std::size_t index = 0; index < m_description->noteActions.size(); ++index) {
        auto *button = new QPushButton(utf8Text(m_description->noteActions[index].title), m_body);
        // Each button captures its own action index; refresh enables each one from
        // canRunNoteAction.
        connect(button, &QPushButton::clicked, m_model, [this, index] { m_model->runNoteAction(index); });
        m_noteButtons.push_back(button);
        controls->addWidget(button);
    }
}

void RegisterView::buildKindPicker(QVBoxLayout *column)
{
    const RegisterOptions &options = m_description->options;
    m_groupContent = new QWidget(m_body);
    // The header is given m_groupContent, the widget that holds everything below it in this
    // layout.
    m_groupHeader = registerGroupHeader(true, m_body, m_groupContent);
    column->addWidget(m_groupHeader);
    auto *content = new QVBoxLayout(m_groupContent);
    content->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_groupContent);

    auto *picker = new QHBoxLayout();
    picker->addWidget(plainLabel(utf8Text(options.kindPickerLabel), enterpriseFont(EnterpriseTextStyle::Body),
                                 m_groupContent));
    m_kindButtons = new QButtonGroup(m_groupContent);
    m_kindButtons->setExclusive(true);
    // Each kind button's id in the exclusive group is its kind index, which kindButton and the
    // idClicked handler rely on; the model's selected kind decides which starts checked.
    for (std::size_t kind = 0; kind < m_description->kinds.size(); ++kind) {
        auto *button = new QToolButton(m_groupContent);
        button->setText(utf8Text(m_description->kinds[kind].sectionTitle));
        button->setCheckable(true);
        button->setChecked(kind == m_model->selectedKind());
        m_kindButtons->addButton(button, static_cast<int>(kind));
        picker->addWidget(button);
    }
    picker->addStretch(1);
    content->addLayout(picker);
    // A click only tells the model; refreshKindPicker re-checks the button of the model's selected
    // kind, so the model stays the source of the choice.
    connect(m_kindButtons, &QButtonGroup::idClicked, this,
            [this](int id) { m_model->selectKind(static_cast<std::size_t>(id)); });

    auto *controls = new QHBoxLayout();
    // Unlike buildListed, every create button goes on the controls line here; refreshKindPicker
    // shows only the selected kind's.
    for (std::size_t kind = 0; kind < m_description->kinds.size(); ++kind) {
        auto *button = new QPushButton(utf8Text(m_description->kinds[kind].createTitle), m_groupContent);
        connect(button, &QPushButton::clicked, this, [this, kind] { openEditor(kind, nullptr); });
        m_createButtons.push_back(button);
        controls->addWidget(button);
    }
    addRegisterButtons(controls);
    controls->addStretch(1);
    m_spinner = new EnterpriseProgressIndicator(14, m_groupContent);
    controls->addWidget(m_spinner);
    content->addLayout(controls);

    m_error = registerErrorLabel(EnterpriseTextStyle::Caption, m_groupContent);
    content->addWidget(m_error);
    m_kindEmpty = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), m_groupContent);
    setTextColor(m_kindEmpty, enterpriseSecondaryText(palette()));
    content->addWidget(m_kindEmpty);
    // buildFlat makes one section over every kind, with its list under m_body; reparenting puts
    // the list inside the group content so it is laid out and shown with it.
    m_content = buildFlat();
    m_content->setParent(m_groupContent);
    content->addWidget(m_content);
    // The stretch keeps the group at the top, since neither the header nor the content is added
    // with a stretch factor.
    column->addStretch(1);
}

RegisterRowListModel *RegisterView::makeRowModel()
{
    // Models are children of m_body, so a rebuild deletes them with the widgets; status placement
    // and version note come from the description's row options.
    auto *model = new RegisterRowListModel(m_description->statuses, m_body);
    model->setStatusInVersionLine(m_description->rows.status == RegisterRowStatus::InVersionLine);
    model->setVersionNote(m_description->rows.versionNote);
    return model;
}

QListView *makeRegisterRowList(QAbstractItemModel *model, QAbstractItemDelegate *delegate, QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setModel(model);
    view->setItemDelegate(delegate);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setUniformItemSizes(false);
    view->setMouseTracking(true);
    return view;
}

QListView *RegisterView::makeList(RegisterRowListModel *model, QWidget *parent)
{
    // The list is as tall as its rows: the screen that holds the register scrolls, not the list.
    QListView *view = makeRegisterRowList(model, m_delegate, parent);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return view;
}

QWidget *RegisterView::buildFlat()
{
    // One section over all kinds, so the single list model receives the rows of each kind through
    // takeRows.
    Section section;
    for (std::size_t kind = 0; kind < m_description->kinds.size(); ++kind)
        section.kinds.push_back(kind);
    section.model = makeRowModel();
    section.view = makeList(section.model, m_body);
    // The Section is copied into m_sections with shownRevisions still empty, so the first takeRows
    // copies every kind.
    m_sections.push_back(section);
    return section.view;
}

QWidget *RegisterView::buildSections()
{
    auto *content = new QWidget(m_body);
    auto *groups = new QVBoxLayout(content);
    groups->setContentsMargins(0, 0, 0, 0);
    for (std::size_t kind = 0; kind < m_description->kinds.size(); ++kind) {
        Section section;
        // A section's index equals its kind, which listView, listModel, sectionHeader and the
        // toggled handler rely on.
        section.kinds = {kind};
        auto *head = new QHBoxLayout();
        section.header = registerGroupHeader(m_description->options.sectionsOpen, content);
        head->addWidget(section.header);
        head->addStretch(1);
        // The create button made by buildListed is moved into this group's head line, right of the
        // header.
        m_createButtons[kind]->setParent(content);
        head->addWidget(m_createButtons[kind]);
        groups->addLayout(head);
        section.model = makeRowModel();
        section.view = makeList(section.model, content);
        groups->addWidget(section.view);
        section.emptyText = plainLabel(utf8Text(m_description->kinds[kind].sectionEmptyText),
                                       enterpriseFont(EnterpriseTextStyle::Caption), content);
        setTextColor(section.emptyText, enterpriseSecondaryText(palette()));
        groups->addWidget(section.emptyText);
        // The handler looks the section up by kind when the header is toggled instead of holding
        // the local one, which is a copy that goes out of scope, while m_sections may move its
        // elements as later kinds are pushed.
        connect(section.header, &QToolButton::toggled, this, [this, kind] { showSection(m_sections[kind]); });
        m_sections.push_back(section);
    }
    groups->addStretch(1);
    return content;
}

QPushButton *RegisterView::createButton(std::size_t kind) const
{
    // Null for a kind past the end.
    return kind < m_createButtons.size() ? m_createButtons[kind] : nullptr;
}

QListView *RegisterView::listView(std::size_t kind) const
{
    if (m_sections.empty())
        return nullptr;
    // With a single section (Flat or KindPicker) every kind maps to the one list; in Sections, at
    // throws std::out_of_range for a kind past the end.
    return m_sections.size() == 1 ? m_sections.front().view : m_sections.at(kind).view;
}

RegisterRowListModel *RegisterView::listModel(std::size_t kind) const
{
    if (m_sections.empty())
        return nullptr;
    return m_sections.size() == 1 ? m_sections.front().model : m_sections.at(kind).model;
}

QToolButton *RegisterView::sectionHeader(std::size_t kind) const
{
    // Null past the end, and null also for kind 0 of a flat or kind-picker body, whose one section
    // has no header.
    return m_sections.size() > kind ? m_sections[kind].header : nullptr;
}

QLabel *RegisterView::sectionEmptyText(std::size_t kind) const
{
    return m_sections.size() > kind ? m_sections[kind].emptyText : nullptr;
}

RegisterEditorSheet *RegisterView::editorSheet() const
{
    return m_editor;
}

RegisterHistorySheet *RegisterView::historySheet() const
{
    return m_history;
}

QAbstractButton *RegisterView::kindButton(std::size_t kind) const
{
    // Null before a kind-picker body exists, or for an unknown id, since QButtonGroup::button
    // returns null then.
    return m_kindButtons != nullptr ? m_kindButtons->button(static_cast<int>(kind)) : nullptr;
}

QPushButton *RegisterView::noteActionButton(std::size_t index) const
{
    return index < m_noteButtons.size() ? m_noteButtons[index] : nullptr;
}

void RegisterView::refresh()
{
    // Note buttons are updated before the layout branch, since both branches build them.
    for (std::size_t index = 0; index < m_noteButtons.size(); ++index)
        m_noteButtons[index]->setEnabled(m_model->canRunNoteAction(index));
    if (m_description->options.layout == RegisterLayout::KindPicker) {
        refreshKindPicker();
        return;
    }
    for (std::size_t kind = 0; kind < m_createButtons.size(); ++kind)
        m_createButtons[kind]->setEnabled(m_model->canCreate(kind));
    m_spinner->setVisible(m_model->isLoading());
    showRegisterError(m_error, m_model->error());
    // The placeholder replaces the content only when it exists, the model holds no rows, no load
    // runs and no lone error shows; for example, a failed first load under a policy other than
    // KeepsRows shows the error line and keeps the content visible.
    const bool empty = m_empty != nullptr && m_model->isEmpty() && !m_model->isLoading() && !errorAlone();
    if (m_empty != nullptr)
        m_empty->setVisible(empty);
    m_content->setVisible(!empty);
    for (Section &section : m_sections) {
        // Sections whose kinds' revisions did not move keep their height, title and visibility;
        // only a changed section is measured, titled and shown again.
        if (!takeRows(section))
            continue;
        fitRows(section);
        if (section.header != nullptr) {
            titleSection(section);
            showSection(section);
        }
    }
}

bool RegisterView::errorAlone() const
{
    // Under any policy other than KeepsRows, a failed last load suppresses the empty placeholder
    // or empty text so the error line stands by itself.
    return m_description->options.failedLoad != RegisterFailedLoad::KeepsRows && m_model->lastLoadFailed();
}

void RegisterView::refreshKindPicker()
{
    const std::size_t selected = m_model->selectedKind();
    for (std::size_t kind = 0; kind < m_createButtons.size(); ++kind) {
        m_createButtons[kind]->setVisible(kind == selected);
        m_createButtons[kind]->setEnabled(m_model->canCreate(kind));
    }
    // Keeps the exclusive group in step with the model's selected kind when it changed without a
    // click on that button.
    if (QAbstractButton *chosen = kindButton(selected); chosen != nullptr && !chosen->isChecked())
        chosen->setChecked(true);
    m_spinner->setVisible(m_model->isLoading());
    showRegisterError(m_error, m_model->error());
    Section &section = m_sections.front();
    if (takeRows(section))
        fitRows(section);
    const int count = section.model->rowCount();
    // The count is appended directly after groupTitle with no separator, e.g. a groupTitle of
    // "Kinds " and 3 rows gives "Kinds 3".
    m_groupHeader->setText(utf8Text(m_description->options.groupTitle) + QString::number(count));
    section.view->setVisible(count > 0);
    // The selected kind's empty text shows only with no rows, no load running and no lone error.
    const bool emptyText = count == 0 && !m_model->isLoading() && !errorAlone();
    m_kindEmpty->setText(utf8Text(m_description->kinds[selected].sectionEmptyText));
    m_kindEmpty->setVisible(emptyText);
}

bool RegisterView::takeRows(Section &section)
{
    // Resizing keeps shownRevisions parallel to kinds; new entries are empty optionals, which
    // never equal a revision, so a kind is always taken the first time.
    section.shownRevisions.resize(section.kinds.size());
    bool took = false;
    for (std::size_t index = 0; index < section.kinds.size(); ++index) {
        const std::size_t kind = section.kinds[index];
        const std::uint64_t revision = m_model->rowsRevision(kind);
        // E.g. a kind shown at revision 3 while the model reports 4 has its rows replaced in the
        // list model and marks the section changed; at 4 again it is skipped.
        if (section.shownRevisions[index] == revision)
            continue;
        section.shownRevisions[index] = revision;
        section.model->setRows(kind, m_model->rows(kind));
        took = true;
    }
    return took;
}

void RegisterView::titleSection(Section &section)
{
    // A group holds one kind, its first; with the AfterDot style a title and 5 rows read "title ·
    // 5", otherwise the count goes in full-width parentheses.
    const std::size_t kind = section.kinds.front();
    const bool afterDot = m_description->options.sectionCount == RegisterSectionCount::AfterDot;
    section.header->setText(
        utf8Text(m_description->kinds[kind].sectionTitle) +
        (afterDot ? QStringLiteral(" · %1") : QStringLiteral("（%1）")).arg(section.model->rowCount()));
}

void RegisterView::fitRows(Section &section)
{
    // Both frame edges plus the delegate's height for each row, e.g. a frame of 1 and rows of 40
    // and 56 give 98; it measures the rows now in the model, so it runs after takeRows.
    int height = 2 * section.view->frameWidth();
    for (int row = 0; row < section.model->rowCount(); ++row)
        height += m_delegate->rowHeight(section.model->index(row));
    section.view->setFixedHeight(height);
}

void RegisterView::showSection(Section &section)
{
    // Open with rows shows the list, open without rows the empty text, closed hides both.
    const bool open = section.header->isChecked();
    const bool any = section.model->rowCount() > 0;
    section.emptyText->setVisible(open && !any);
    section.view->setVisible(open && any);
}

void RegisterView::openEditor(std::size_t kind, const RegisterRow *record)
{
    // The QPointer becomes null once the sheet deletes itself on close, so only one editor is open
    // at a time and clicks meanwhile are ignored.
    if (m_editor)
        return;
    m_editor = new RegisterEditorSheet(m_model, editorTarget(*m_description, kind, record), this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->open();
}

void RegisterView::openHistory(std::size_t kind, const RegisterRow &record)
{
    // As with the editor, one history sheet at a time; a click while it is open does nothing.
    if (m_history)
        return;
    m_history =
        new RegisterHistorySheet(historyTarget(*m_description, kind, record), m_description->history, this);
    m_history->setAttribute(Qt::WA_DeleteOnClose);
    m_history->open();
}

} // namespace calderwick
