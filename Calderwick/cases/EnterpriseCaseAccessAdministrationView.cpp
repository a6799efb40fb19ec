/*
 * Runs a modal dialog for one case's access grants. A stacked body shows a loading page, an
 * unavailable page with a reload button, or a ready page with an editor and a list of grant rows,
 * picked from the cases slice of the workspace model. Every model change calls apply, which picks
 * the page, rebuilds the member picker and rows only when their data differ, and refreshes the
 * editor and buttons. Load, create, update and revoke all go through run, which counts the task,
 * reapplies, and on completion runs a success step or shows a failure alert.
 */
#include "EnterpriseCaseAccessAdministrationView.h"

#include "Brannoway/cases/EnterpriseCasesSlice.h"
#include "Brannoway/support/Text.h"
#include "Calderwick/kit/EnterpriseContentUnavailableView.h"
#include "Calderwick/kit/EnterpriseFailureAlert.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLabelColumn.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace calderwick {

namespace {

using brannoway::EnterpriseCaseAccessAdministration;
using brannoway::EnterpriseCaseAccessAssignment;
using brannoway::EnterpriseCaseAccessPermission;

// The dialog is fixed at this size, so the list scrolls instead of the dialog growing.
constexpr QSize kAccessSheetSize{720, 650};
constexpr int kEditorSpacing = 10;
constexpr int kEditorPadding = 8;
constexpr int kLoadingHeight = 240;
constexpr int kListHeight = 180;
constexpr int kRowLineSpacing = 3;
constexpr int kRevokeWidth = 480;
constexpr int kAccessReasonHeight = 90;
// 86,400 seconds is one day, so the expiry editor starts one day after the moment the editor is
// built.
constexpr int kDefaultExpirySeconds = 86'400;

QPushButton *accessButton(const QString &title, QWidget *parent, bool flat = false)
{
    auto *made = plainPushButton(title, parent);
    made->setFlat(flat);
    return made;
}

QLabel *accessSecondaryLabel(const QString &text, EnterpriseTextStyle style, QWidget *parent)
{
    return secondaryTextLabel(text, enterpriseFont(style), parent);
}

// Each option shows the readable label and carries the permission's raw text as its value, so
// submit can map m_permission->value() back through enterpriseCaseAccessPermission.
std::vector<EnterpriseValuePicker::Option> permissionOptions()
{
    std::vector<EnterpriseValuePicker::Option> options;
    for (const auto &[permission, raw] : brannoway::kEnterpriseCaseAccessPermissions)
        options.emplace_back(caseAccessPermissionLabel(permission),
                             QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
    return options;
}

// Yields the same raw text that permissionOptions uses as option values, so setValue with it
// selects the matching option.
QString rawText(EnterpriseCaseAccessPermission permission)
{
    const std::string_view raw = brannoway::rawValue(permission);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// QDateTime::toMSecsSinceEpoch counts from the Unix epoch in UTC, so the local time in the edit
// becomes one absolute moment.
brannoway::EnterpriseDate enterpriseDate(const QDateTime &moment)
{
    return brannoway::EnterpriseDate(std::chrono::milliseconds(moment.toMSecsSinceEpoch()));
}

} // namespace

EnterpriseCaseAccessAssignmentRow::EnterpriseCaseAccessAssignmentRow(
    const EnterpriseCaseAccessAssignment &assignment, QWidget *parent)
    : QFrame(parent)
{
    auto *lines = new QVBoxLayout;
    lines->setSpacing(kRowLineSpacing);
    // Three lines in fixed order: the principal's user ID as the title, the assignment summary,
    // and the conflict digest; texts() returns them in this order.
    m_lines = {
        new EnterpriseRowTitle(QString::fromStdString(assignment.principalUserID),
                               enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), this),
        accessSecondaryLabel(caseAccessAssignmentLine(assignment), EnterpriseTextStyle::Caption, this),
        accessSecondaryLabel(QStringLiteral("冲突摘要 ") +
                                 caseAccessDigestText(assignment.conflictEvidenceSHA256),
                             EnterpriseTextStyle::Caption, this),
    };
    // Only the digest line, the last one, is drawn one pixel smaller than the caption line above
    // it.
    QFont smaller = m_lines.back()->font();
    smaller.setPixelSize(smaller.pixelSize() - 1);
    m_lines.back()->setFont(smaller);
    for (QLabel *line : m_lines)
        lines->addWidget(line);

    auto *layout = paddedRow(this, kSpace4, kSpace12);
    layout->addLayout(lines);
    layout->addStretch(1);
    // Grants that are not active are shown but get no update or revoke buttons, so no action can
    // be started on them from this row.
    if (assignment.status != brannoway::EnterpriseCaseAccessStatus::Active)
        return;
    m_update = accessButton(QStringLiteral("更新"), this, true);
    m_revoke = accessButton(QStringLiteral("撤销"), this, true);
    setButtonTextColor(m_revoke, enterpriseSystemRed());
    layout->addWidget(m_update, 0, Qt::AlignTop);
    layout->addWidget(m_revoke, 0, Qt::AlignTop);
    // The buttons only forward clicks as row signals; the view binds those signals to this row's
    // assignment.
    connect(m_update, &QPushButton::clicked, this, &EnterpriseCaseAccessAssignmentRow::updateRequested);
    connect(m_revoke, &QPushButton::clicked, this, &EnterpriseCaseAccessAssignmentRow::revokeRequested);
}

QStringList EnterpriseCaseAccessAssignmentRow::texts() const
{
    QStringList texts;
    for (const QLabel *line : m_lines)
        texts << line->text();
    return texts;
}

EnterpriseCaseAccessRevokeSheet::EnterpriseCaseAccessRevokeSheet(QWidget *parent)
    : QDialog(parent)
    , m_reason(new QPlainTextEdit(this))
    , m_cancel(accessButton(QStringLiteral("取消"), this))
    , m_confirm(accessButton(QStringLiteral("确认撤销"), this))
{
    setModal(true);
    setWindowTitle(QStringLiteral("撤销案件授权"));
    setFixedWidth(kRevokeWidth);
    m_reason->setMinimumHeight(kAccessReasonHeight);
    setButtonTextColor(m_confirm, enterpriseSystemRed());
    // Only cancel is wired here; the confirm button is connected and enabled by the view in
    // openRevokeSheet.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = trailingRow({m_cancel, m_confirm});
    QLabel *note =
        accessSecondaryLabel(QStringLiteral("撤销后成员将立即失去访问权限。明文原因不会在列表中回显。"),
                             EnterpriseTextStyle::Callout, this);
    note->setWordWrap(true);

    auto *layout = paddedColumn(this, kSpace22, kSpace14);
    layout->addWidget(
        plainLabel(QStringLiteral("撤销案件授权"), enterpriseFont(EnterpriseTextStyle::Headline), this));
    layout->addWidget(note);
    layout->addWidget(m_reason, 1);
    layout->addLayout(buttons);
}

EnterpriseCaseAccessAdministrationView::EnterpriseCaseAccessAdministrationView(
    std::string caseID, WorkspaceModel *model, EnterpriseCaseAccessActions actions, QWidget *parent)
    : QDialog(parent)
    , EnterpriseScreenWiring(model, std::move(actions))
    , m_caseID(std::move(caseID))
{
    setModal(true);
    setWindowTitle(QStringLiteral("案件授权管理"));
    setFixedSize(kAccessSheetSize);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(kRowLineSpacing);
    titles->addWidget(plainLabel(QStringLiteral("案件授权管理"),
                                 enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), this));
    titles->addWidget(accessSecondaryLabel(
        QStringLiteral("只允许企业负责人按服务端成员目录授权；冲突证据仅保存 SHA-256 摘要。"),
        EnterpriseTextStyle::Caption, this));
    m_close = accessButton(QStringLiteral("关闭"), this);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *header = new QHBoxLayout;
    header->addLayout(titles);
    header->addStretch(1);
    header->addWidget(m_close, 0, Qt::AlignTop);

    // Pages are switched with setCurrentWidget, not by index, so this adding order does not matter
    // to apply.
    m_body = new QStackedWidget(this);
    m_body->addWidget(buildReady());
    m_body->addWidget(buildLoading());
    m_body->addWidget(buildUnavailable());

    auto *layout = paddedColumn(this, kSpace22, kSpace14);
    layout->addLayout(header);
    layout->addWidget(m_body, 1);

    // apply also runs once here, so the body shows the right page before the first load starts on
    // show.
    connect(m_model, &WorkspaceModel::changed, this, [this] { apply(); });
    apply();
}

QWidget *EnterpriseCaseAccessAdministrationView::buildReady()
{
    m_ready = new QWidget(this);
    m_listBox = new QGroupBox(m_ready);
    // The empty note and the scroll area share the group box; applyAdministration shows exactly
    // one of them.
    m_emptyList = accessSecondaryLabel(QStringLiteral("当前案件尚无成员授权记录"), EnterpriseTextStyle::Body,
                                       m_listBox);
    m_emptyList->setContentsMargins(kEditorPadding, kEditorPadding, kEditorPadding, kEditorPadding);
    auto *scroll = new QScrollArea(m_listBox);
    scroll->setWidgetResizable(true);
    scroll->setMinimumHeight(kListHeight);
    m_listArea = scroll;
    auto *rows = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(rows);
    // The stretch stays last: rows are inserted before it by index, which keeps them packed at the
    // top.
    m_rowsLayout->addStretch(1);
    scroll->setWidget(rows);
    auto *listLayout = new QVBoxLayout(m_listBox);
    listLayout->addWidget(m_emptyList);
    listLayout->addWidget(scroll, 1);

    auto *layout = flushColumn(m_ready, kSpace14);
    layout->addWidget(buildEditor(m_ready));
    layout->addWidget(m_listBox, 1);
    return m_ready;
}

QWidget *EnterpriseCaseAccessAdministrationView::buildEditor(QWidget *parent)
{
    m_editorBox = new QGroupBox(parent);
    m_principal = new EnterpriseValuePicker(m_editorBox);
    m_principalRow = new QWidget(m_editorBox);
    auto *principalRow = new QHBoxLayout(m_principalRow);
    principalRow->setContentsMargins(0, 0, 0, 0);
    // The labels use the dialog's own font, while the pickers take the rest of each row.
    QLabel *principalLabel = plainLabel(QStringLiteral("授权成员"), font(), m_principalRow);
    principalRow->addWidget(principalLabel);
    principalRow->addWidget(m_principal, 1);
    m_member = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Callout), m_editorBox);

    m_permission = new EnterpriseValuePicker(m_editorBox);
    m_permission->setOptions(permissionOptions());
    // A new grant starts as a reader; resetEditor returns to this same default.
    m_permission->setValue(rawText(EnterpriseCaseAccessPermission::Reader));
    auto *permissionRow = new QHBoxLayout;
    QLabel *permissionLabel = plainLabel(QStringLiteral("权限"), font(), m_editorBox);
    permissionRow->addWidget(permissionLabel);
    permissionRow->addWidget(m_permission, 1);

    m_digest = new QLineEdit(m_editorBox);
    m_digest->setPlaceholderText(QStringLiteral("冲突清除证据 SHA-256（64 位小写十六进制）"));
    m_hasExpiry = new QCheckBox(QStringLiteral("设置到期时间"), m_editorBox);
    m_expiryRow = new QWidget(m_editorBox);
    // The default is counted from when the editor is built; neither resetEditor nor beginUpdate
    // moves it, so a long-open dialog offers an older default.
    m_expiresAt = new QDateTimeEdit(QDateTime::currentDateTime().addSecs(kDefaultExpirySeconds), m_expiryRow);
    m_expiresAt->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    m_expiresAt->setCalendarPopup(true);
    auto *expiryRow = new QHBoxLayout(m_expiryRow);
    expiryRow->setContentsMargins(0, 0, 0, 0);
    QLabel *expiryLabel = plainLabel(QStringLiteral("到期时间"), font(), m_expiryRow);
    expiryRow->addWidget(expiryLabel);
    expiryRow->addWidget(m_expiresAt, 1);
    // The pickers of the three rows start on one line.
    shareLabelWidth({principalLabel, permissionLabel, expiryLabel});

    m_cancelUpdate = accessButton(QStringLiteral("取消更新"), m_editorBox);
    m_submit = accessButton(QString(), m_editorBox);
    applyProminentButtonStyle(m_submit);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancelUpdate);
    buttons->addStretch(1);
    buttons->addWidget(m_submit);

    auto *layout = paddedColumn(m_editorBox, kEditorPadding, kEditorSpacing);
    layout->addWidget(m_principalRow);
    layout->addWidget(m_member);
    layout->addLayout(permissionRow);
    layout->addWidget(m_digest);
    layout->addWidget(m_hasExpiry);
    layout->addWidget(m_expiryRow);
    layout->addLayout(buttons);

    // Picking a member or typing a digest only rechecks the submit button, while toggling expiry
    // needs updateEditor to show or hide the expiry row.
    connect(m_principal, &EnterpriseValuePicker::valuePicked, this, [this] { updateButtons(); });
    connect(m_digest, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(m_hasExpiry, &QCheckBox::toggled, this, [this] { updateEditor(); });
    connect(m_cancelUpdate, &QPushButton::clicked, this, [this] { resetEditor(); });
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    return m_editorBox;
}

QWidget *EnterpriseCaseAccessAdministrationView::buildLoading()
{
    m_loading = new QWidget(this);
    m_loading->setMinimumHeight(kLoadingHeight);
    auto *layout = new QVBoxLayout(m_loading);
    layout->addStretch(1);
    layout->addWidget(new EnterpriseProgressIndicator(20, m_loading), 0, Qt::AlignHCenter);
    layout->addWidget(accessSecondaryLabel(QStringLiteral("正在读取服务端授权状态…"),
                                           EnterpriseTextStyle::Callout, m_loading),
                      0, Qt::AlignHCenter);
    layout->addStretch(1);
    return m_loading;
}

QWidget *EnterpriseCaseAccessAdministrationView::buildUnavailable()
{
    m_unavailable = new QWidget(this);
    m_reload = accessButton(QStringLiteral("重新读取"), m_unavailable);
    applyProminentButtonStyle(m_reload);
    // Reload simply starts another load; the page follows from the next model change or apply.
    connect(m_reload, &QPushButton::clicked, this, [this] { load(); });
    auto *layout = new QVBoxLayout(m_unavailable);
    layout->addWidget(new EnterpriseContentUnavailableView(
                          "lock.trianglebadge.exclamationmark", QStringLiteral("授权状态不可用"),
                          QStringLiteral("状态已失败关闭，请重新读取后再操作。"), m_unavailable),
                      1);
    layout->addWidget(m_reload, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return m_unavailable;
}

QMessageBox *EnterpriseCaseAccessAdministrationView::alert() const
{
    return m_alert;
}

void EnterpriseCaseAccessAdministrationView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each non-spontaneous show starts a load; spontaneous shows, such as after un-minimising,
    // reuse what is already published.
    if (!event->spontaneous())
        load();
}

// Returns null when nothing is published or when the published administration belongs to another
// case, so submit and revoke never act on data for the wrong case.
const EnterpriseCaseAccessAdministration *EnterpriseCaseAccessAdministrationView::shownAdministration() const
{
    const auto &published = m_model->slice<brannoway::EnterpriseCasesSlice>().caseAccessAdministration;
    return published && published->caseID == m_caseID ? &*published : nullptr;
}

void EnterpriseCaseAccessAdministrationView::apply()
{
    const auto &published = m_model->slice<brannoway::EnterpriseCasesSlice>().caseAccessAdministration;
    // The page is chosen from the published administration, this dialog's case ID and the
    // isWorking flag.
    m_shownBody = caseAccessBody(published, m_caseID, isWorking());
    switch (m_shownBody) {
    case CaseAccessBody::Ready:
        // The Ready case is taken to mean an administration is published, and it is dereferenced
        // here without a further check.
        applyAdministration(*published);
        m_body->setCurrentWidget(m_ready);
        break;
    case CaseAccessBody::Loading:
        m_body->setCurrentWidget(m_loading);
        break;
    case CaseAccessBody::Unavailable:
        m_body->setCurrentWidget(m_unavailable);
        break;
    }
    // The editor is refreshed on every apply, so button enabling follows the running state as
    // tasks start and end.
    updateEditor();
}

void EnterpriseCaseAccessAdministrationView::applyAdministration(
    const EnterpriseCaseAccessAdministration &administration)
{
    m_listBox->setTitle(QStringLiteral("授权记录 · 案件版本 ") + QString::number(administration.caseVersion));
    // The member picker is rebuilt only when the principal list differs from the one last shown,
    // so unrelated model changes do not reset the picker.
    if (administration.principals != m_shownPrincipals) {
        m_shownPrincipals = administration.principals;
        // The first option has an empty value; an empty principal value is how resetEditor and the
        // submit check mean no member chosen.
        std::vector<EnterpriseValuePicker::Option> options{{QStringLiteral("请选择成员"), QString()}};
        for (const brannoway::EnterpriseCaseAccessPrincipal &principal : m_shownPrincipals)
            options.emplace_back(caseAccessPrincipalLabel(principal),
                                 QString::fromStdString(principal.principalUserID));
        m_principal->setOptions(options);
    }
    // Identical assignments leave the rows untouched, so a change elsewhere in the slice does not
    // rebuild the list.
    if (m_shownAssignments == administration.assignments)
        return;
    m_shownAssignments = administration.assignments;
    // A row may be the sender of the click that leads here: it goes once the click is over.
    for (EnterpriseCaseAccessAssignmentRow *row : m_rows) {
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const EnterpriseCaseAccessAssignment &assignment : administration.assignments) {
        auto *row = new EnterpriseCaseAccessAssignmentRow(assignment, m_rowsLayout->parentWidget());
        // Each lambda captures its own copy of the assignment, so a later rebuild of
        // m_shownAssignments cannot change what an existing row's click sends.
        connect(row, &EnterpriseCaseAccessAssignmentRow::updateRequested, this,
                [this, assignment] { beginUpdate(assignment); });
        connect(row, &EnterpriseCaseAccessAssignmentRow::revokeRequested, this,
                [this, assignment] { openRevokeSheet(assignment); });
        // Inserting at m_rows.size() places each row before the trailing stretch in list order;
        // with two rows already added, the third goes at index 2 and the stretch moves to 3.
        m_rowsLayout->insertWidget(static_cast<int>(m_rows.size()), row);
        m_rows.push_back(row);
    }
    // With no grants only the empty note shows; with one or more only the scrolling list shows.
    m_emptyList->setVisible(m_rows.empty());
    m_listArea->setVisible(!m_rows.empty());
}

void EnterpriseCaseAccessAdministrationView::updateEditor()
{
    // Edit mode hides the member picker and shows the fixed member text instead, since an update
    // keeps the grant's member; new-grant mode does the reverse.
    const bool editing = m_editingAssignment.has_value();
    m_editorBox->setTitle(editing ? QStringLiteral("更新授权") : QStringLiteral("新增授权"));
    m_principalRow->setVisible(!editing);
    m_member->setVisible(editing);
    if (editing)
        m_member->setText(
            QStringLiteral("成员：") + QString::fromStdString(m_editingAssignment->principalUserID) +
            QStringLiteral(" · ") + QString::fromStdString(m_editingAssignment->departmentSnapshot));
    // The expiry row follows the checkbox, so an unchecked box also means submit sends no expiry.
    m_expiryRow->setVisible(m_hasExpiry->isChecked());
    m_cancelUpdate->setVisible(editing);
    m_submit->setText(editing ? QStringLiteral("提交更新") : QStringLiteral("新增授权"));
    updateButtons();
}

void EnterpriseCaseAccessAdministrationView::updateButtons()
{
    // The submit check gets the isWorking flag, the digest text, whether a grant is being edited
    // and the chosen principal, in that order.
    m_submit->setEnabled(
        caseAccessCanSubmit({isWorking(), m_digest->text().toStdString(), m_editingAssignment.has_value(),
                             m_principal->value().toStdString()}));
    // The revoke sheet's confirm button is rechecked here too, so typing a reason or a task
    // starting or ending updates it.
    if (m_revokeSheet)
        m_revokeSheet->confirmButton()->setEnabled(caseAccessCanConfirmRevocation(
            m_revokeSheet->reasonEditor()->toPlainText().toStdString(), isWorking()));
}

void EnterpriseCaseAccessAdministrationView::load()
{
    // The task copies the load action and the case ID and never touches the view; nothing extra
    // runs on success because run reapplies afterwards anyway.
    run([load = m_actions.load, caseID = m_caseID](std::stop_token stop) { load(caseID, stop); }, [] {});
}

void EnterpriseCaseAccessAdministrationView::resetEditor()
{
    // Returns to new-grant mode with no member, the reader permission, an empty digest and no
    // expiry; the expiry date itself is kept.
    m_editingAssignment.reset();
    m_principal->setValue(QString());
    m_permission->setValue(rawText(EnterpriseCaseAccessPermission::Reader));
    m_digest->clear();
    m_hasExpiry->setChecked(false);
    updateEditor();
}

void EnterpriseCaseAccessAdministrationView::beginUpdate(const EnterpriseCaseAccessAssignment &assignment)
{
    // The grant's stored expiry stays out of the editor: an update sends one only when the
    // user switches it on again.
    m_editingAssignment = assignment;
    // The principal picker is left as it was, since it is hidden while editing and the update
    // sends the assignment's own ID.
    m_permission->setValue(rawText(assignment.permission));
    m_digest->setText(QString::fromStdString(assignment.conflictEvidenceSHA256.value_or(std::string())));
    m_hasExpiry->setChecked(false);
    updateEditor();
}

void EnterpriseCaseAccessAdministrationView::submit()
{
    const EnterpriseCaseAccessAdministration *administration = shownAdministration();
    const std::string digest = m_digest->text().toStdString();
    // The checks are repeated even though the button gates submit: the model may have changed
    // since it was enabled, and an invalid digest is never sent.
    if (administration == nullptr || !validSHA(digest))
        return;
    // A raw value that maps to no permission falls back to reader.
    const auto permission = brannoway::enterpriseCaseAccessPermission(m_permission->value().toStdString())
                                .value_or(EnterpriseCaseAccessPermission::Reader);
    std::optional<brannoway::EnterpriseDate> expiresAt;
    if (m_hasExpiry->isChecked())
        expiresAt = enterpriseDate(m_expiresAt->dateTime());
    // The case version, and for updates the grant's version, are the ones shown when submit was
    // pressed, and they travel with the request.
    const std::int64_t caseVersion = administration->caseVersion;
    std::function<void(std::stop_token)> work;
    // An edited grant goes through the update action with its ID and version; otherwise the chosen
    // principal goes through create.
    if (m_editingAssignment)
        work = [update = m_actions.update, caseID = m_caseID, assignment = *m_editingAssignment, permission,
                digest, expiresAt, caseVersion](std::stop_token stop) {
            update(caseID, assignment.id, permission, digest, expiresAt, caseVersion, assignment.version,
                   stop);
        };
    else
        work = [create = m_actions.create, caseID = m_caseID, principal = m_principal->value().toStdString(),
                permission, digest, expiresAt, caseVersion](std::stop_token stop) {
            create(caseID, principal, permission, digest, expiresAt, caseVersion, stop);
        };
    // Only success clears the editor; after a failure the inputs stay so the user can correct and
    // resend.
    run(std::move(work), [this] { resetEditor(); });
}

void EnterpriseCaseAccessAdministrationView::openRevokeSheet(const EnterpriseCaseAccessAssignment &assignment)
{
    // A sheet that is already open is replaced and deleted later from the event loop.
    if (m_revokeSheet)
        m_revokeSheet->deleteLater();
    m_revokingAssignment = assignment;
    auto *sheet = new EnterpriseCaseAccessRevokeSheet(this);
    m_revokeSheet = sheet;
    // The sheet deletes itself once closed, so m_revokeSheet has to be checked before each use.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet->reasonEditor(), &QPlainTextEdit::textChanged, this, [this] { updateButtons(); });
    connect(sheet->confirmButton(), &QPushButton::clicked, this, [this] { revoke(); });
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        // Only the current sheet clears the pending grant, so an older sheet finishing after a
        // replacement does not erase the newer sheet's grant.
        if (m_revokeSheet == sheet)
            m_revokingAssignment.reset();
    });
    // Runs before open, so the confirm button already matches the empty reason when the sheet
    // appears.
    updateButtons();
    sheet->open();
}

void EnterpriseCaseAccessAdministrationView::revoke()
{
    const EnterpriseCaseAccessAdministration *administration = shownAdministration();
    // Nothing is sent without this case's administration, a pending grant and an open sheet.
    if (administration == nullptr || !m_revokingAssignment || !m_revokeSheet)
        return;
    // The reason is trimmed before sending, the same text whose contents gate the confirm button.
    const std::string reason =
        brannoway::text::trimmed(m_revokeSheet->reasonEditor()->toPlainText().toStdString());
    // Held as a QPointer, so if the sheet is closed and deleted before the task ends, the success
    // step skips accept instead of touching a deleted sheet.
    QPointer<EnterpriseCaseAccessRevokeSheet> sheet = m_revokeSheet;
    run(
        [revoke = m_actions.revoke, caseID = m_caseID, assignment = *m_revokingAssignment, reason,
         caseVersion = administration->caseVersion](std::stop_token stop) {
            revoke(caseID, assignment.id, reason, caseVersion, assignment.version, stop);
        },
        [sheet] {
            if (sheet)
                sheet->accept();
        });
}

void EnterpriseCaseAccessAdministrationView::run(std::function<void(std::stop_token)> work,
                                                 std::function<void()> succeeded)
{
    // The counter rises before apply so the page and buttons already see the task running; with
    // two tasks in flight it stands at 2, and the first to finish brings it back to 1.
    ++m_running;
    apply();
    runTask(
        this, std::move(work),
        [this, succeeded = std::move(succeeded)](TaskOutcome<void> outcome) {
            // The counter falls before either outcome step, and the final apply redraws with the
            // new count and whatever the model now holds.
            --m_running;
            if (outcome.succeeded())
                succeeded();
            else
                showFailure(outcome.error);
            apply();
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseCaseAccessAdministrationView::showFailure(const std::exception_ptr &error)
{
    // One alert object is kept in m_alert and exposed through alert().
    showFailureAlert(m_alert, this, userMessage(error));
}

} // namespace calderwick
