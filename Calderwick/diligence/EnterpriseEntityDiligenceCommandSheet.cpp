/*
 * A modal dialog that gathers one diligence write. The sheet's case decides which rows are built,
 * and every input row writes straight back into the plain form state through a pointer-to-member.
 * The confirmation toggle and the store's submitting flag together gate the submit button. Submit
 * turns the form into a command and hands it to the matching store write, together with a
 * completion that either closes the dialog or shows the error. The store's detail supplies the two
 * record pickers: their option lists are refreshed on each detail change, and their values are
 * prefilled once, on first show.
 */
#include "EnterpriseEntityDiligenceCommandSheet.h"

#include "Calderwick/diligence/EnterpriseEntityDiligenceStore.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePrimaryActionStyle.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/EnterpriseValuePicker.h"
#include "Calderwick/kit/UserMessage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calderwick {

namespace {

using Sheet = EnterpriseEntityDiligenceSheet;
using Form = EnterpriseEntityDiligenceForm;
using Option = EnterpriseDiligenceOption;

/// Options whose shown text is their value.
std::vector<Option> codes(std::initializer_list<const char *> values)
{
    // For example, codes({"outdated"}) gives one option whose shown text and value are both
    // "outdated".
    std::vector<Option> options;
    for (const char *value : values)
        options.emplace_back(QString::fromUtf8(value), QString::fromUtf8(value));
    return options;
}

} // namespace

EnterpriseEntityDiligenceCommandSheet::EnterpriseEntityDiligenceCommandSheet(
    EnterpriseEntityDiligenceSheet sheet, EnterpriseEntityDiligenceStore *store, QWidget *parent,
    EnterpriseDiligenceClock clock)
    : QDialog(parent)
    , m_sheet(std::move(sheet))
    , m_store(store)
    , m_clock(std::move(clock))
{
    setModal(true);
    setWindowTitle(m_sheet.title());
    setMinimumSize(600, 500);
    resize(660, 620);

    // The rows get their own widget so the scroll area can hold it. Every row builder adds to
    // m_rows and parents its inputs to this widget through m_rows->parentWidget().
    auto *form = new QWidget;
    m_rows = new QFormLayout(form);
    m_rows->setContentsMargins(kSpace20, kSpace20, kSpace20, kSpace20);
    m_rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Rows are built after m_rows exists and before the toggle is added, so the confirmation is
    // always the last row.
    buildRows();
    m_confirm = new QCheckBox(m_sheet.confirmationText(), form);
    m_rows->addRow(m_confirm);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable scroll widget makes the form follow the dialog's width and scroll only
    // vertically when it runs long.
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);

    // The error line starts hidden and is shown only by showError. It sits between the scrolling
    // rows and the footer, so it stays visible however far the form is scrolled.
    m_error = plainLabel(QString(), enterpriseFont(EnterpriseTextStyle::Caption), this);
    m_error->setWordWrap(true);
    m_error->setContentsMargins(kSpace20, 0, kSpace20, 0);
    setTextColor(m_error, EnterprisePalette::ocean());
    m_error->hide();

    auto *divider = sunkenDivider(this);
    auto *layout = flushColumn(this, 0);
    // The order of addition is the order on screen: header, divider, rows, error, footer. The
    // scroll area is the only item given stretch, so it takes all the spare height.
    layout->addWidget(buildHeader());
    layout->addWidget(divider);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_error);
    layout->addWidget(buildFooter());

    // The toggle is mirrored into m_form.confirm before the button is rechecked, because
    // updateSubmit reads the form, not the checkbox.
    connect(m_confirm, &QCheckBox::toggled, this, [this](bool on) {
        m_form.confirm = on;
        updateSubmit();
    });
    // Without a store the rows are still built, but submit is never enabled, the record pickers
    // get no options, and submit() returns at once.
    if (m_store) {
        // Rechecked whenever the store starts or finishes a write, so the button stays disabled
        // for the whole write.
        connect(m_store, &EnterpriseEntityDiligenceStore::isSubmittingChanged, this,
                [this] { updateSubmit(); });
        // A detail change replaces only the pickers' option lists. The IDs already chosen in the
        // form are left alone.
        connect(m_store, &EnterpriseEntityDiligenceStore::detailChanged, this,
                [this] { refreshRecordOptions(); });
    }
    // Runs once here so the pickers start with the store's current lists and the button starts in
    // the state the form and store imply.
    refreshRecordOptions();
    updateSubmit();
}

QWidget *EnterpriseEntityDiligenceCommandSheet::buildHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kSpace20, kSpace20, kSpace20, kSpace20);
    row->addWidget(
        plainLabel(m_sheet.title(), enterpriseFont(EnterpriseTextStyle::Title2, QFont::DemiBold), header));
    row->addStretch(1);
    // Cancel rejects the dialog directly and makes no store call.
    m_cancel = plainPushButton(QStringLiteral("取消"), header);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(m_cancel);
    return header;
}

QWidget *EnterpriseEntityDiligenceCommandSheet::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *row = paddedRow(footer, kSpace20, 6);
    const QColor secondary = enterpriseSecondaryText(palette());
    row->addWidget(new EnterpriseSymbolView("key.horizontal", 12, secondary, footer));
    QLabel *note = plainLabel(QStringLiteral("所有写命令自动附加独立幂等键"),
                              enterpriseFont(EnterpriseTextStyle::Caption), footer);
    setTextColor(note, secondary);
    row->addWidget(note);
    row->addStretch(1);
    m_submit = plainPushButton(QStringLiteral("提交"), footer);
    // The styled button's fitting size becomes its minimum, so the footer row cannot squeeze it.
    m_submit->setMinimumSize(EnterprisePrimaryActionStyle::apply(m_submit)->fittingSize());
    connect(m_submit, &QPushButton::clicked, this, &EnterpriseEntityDiligenceCommandSheet::submit);
    row->addWidget(m_submit);
    return footer;
}

void EnterpriseEntityDiligenceCommandSheet::buildRows()
{
    // One branch per sheet case. The revoke and resolve branches are written inline because they
    // first show the record being acted on as read-only rows, taken from the sheet case, and then
    // add their editable rows.
    std::visit(DiligenceVisitor{
                   [this](const Sheet::CreateSubject &) { buildSubjectRows(); },
                   [this](const Sheet::CreateAuthorization &) { buildAuthorizationRows(); },
                   [this](const Sheet::RevokeAuthorization &revoke) {
                       addReadOnly(QStringLiteral("授权"),
                                   QString::fromStdString(revoke.authorization.purposeDescription));
                       addReadOnly(QStringLiteral("当前版本"), QString::number(revoke.authorization.version));
                       addText(QStringLiteral("撤销原因"), &Form::statement);
                       // The final true makes the digest field monospaced, as for every SHA-256
                       // row.
                       addText(QStringLiteral("撤销证据 SHA-256"), &Form::evidenceSHA, true);
                   },
                   [this](const Sheet::CreateSnapshot &) { buildSnapshotRows(); },
                   [this](const Sheet::CreateRelationship &) { buildRelationshipRows(); },
                   [this](const Sheet::CreateCorrection &) { buildCorrectionRows(); },
                   [this](const Sheet::ResolveCorrection &resolve) {
                       // The decision comes fixed with the sheet, so it is shown rather than
                       // picked: 接受 when diligenceDecisionAccepts is true, 驳回 otherwise.
                       addReadOnly(QStringLiteral("复核决定"), diligenceDecisionAccepts(resolve.decision)
                                                                   ? QStringLiteral("接受")
                                                                   : QStringLiteral("驳回"));
                       addReadOnly(QStringLiteral("更正内容"),
                                   QString::fromStdString(resolve.correction.statement));
                       addText(QStringLiteral("复核说明"), &Form::resolutionNote);
                       addText(QStringLiteral("复核证据 SHA-256"), &Form::evidenceSHA, true);
                       // The replacement snapshot is typed as a free ID, not chosen from the
                       // snapshot picker.
                       addText(QStringLiteral("替代快照 ID（可选）"), &Form::replacementSnapshotID);
                   },
               },
               m_sheet.value);
}

void EnterpriseEntityDiligenceCommandSheet::buildSubjectRows()
{
    // Pickers show Chinese text but store the code in the form. For example, choosing 律所 writes
    // "law_firm" to entityType.
    addPicker(QStringLiteral("主体类型"), &Form::entityType,
              {{QStringLiteral("企业"), QStringLiteral("company")},
               {QStringLiteral("律所"), QStringLiteral("law_firm")},
               {QStringLiteral("非营利组织"), QStringLiteral("nonprofit")},
               {QStringLiteral("政府机构"), QStringLiteral("government_body")},
               {QStringLiteral("其他组织"), QStringLiteral("other_organization")}});
    addText(QStringLiteral("法定名称"), &Form::legalName);
    addText(QStringLiteral("辖区代码"), &Form::jurisdictionCode);
    addText(QStringLiteral("登记标识 SHA-256"), &Form::identifierSHA, true);
    addText(QStringLiteral("登记标识掩码"), &Form::identifierMasked);
    // Aliases are kept as one comma-separated string in the form.
    addText(QStringLiteral("别名（逗号分隔）"), &Form::aliases);
}

void EnterpriseEntityDiligenceCommandSheet::buildAuthorizationRows()
{
    addPicker(QStringLiteral("合法目的"), &Form::lawfulPurpose,
              {{QStringLiteral("交易对手尽调"), QStringLiteral("counterparty_due_diligence")},
               {QStringLiteral("供应商准入"), QStringLiteral("supplier_onboarding")},
               {QStringLiteral("诉讼冲突检查"), QStringLiteral("litigation_conflict_check")},
               {QStringLiteral("委托冲突检查"), QStringLiteral("engagement_conflict_check")}});
    addPicker(QStringLiteral("处理依据"), &Form::legalBasis,
              {{QStringLiteral("经评估的合法利益"), QStringLiteral("legitimate_interest_assessed")},
               {QStringLiteral("合同必要"), QStringLiteral("contract_necessity")},
               {QStringLiteral("法定义务"), QStringLiteral("legal_obligation")},
               {QStringLiteral("已记录同意"), QStringLiteral("consent_recorded")},
               {QStringLiteral("诉讼权利"), QStringLiteral("litigation_rights")}});
    addText(QStringLiteral("目的说明（至少 8 字）"), &Form::purposeDescription);
    addText(QStringLiteral("允许类别（逗号分隔）"), &Form::categories);
    addText(QStringLiteral("授权证据 SHA-256"), &Form::evidenceSHA, true);
    addPicker(QStringLiteral("告知状态"), &Form::noticeState,
              {{QStringLiteral("不适用"), QStringLiteral("not_applicable")},
               {QStringLiteral("已提供"), QStringLiteral("provided")},
               {QStringLiteral("豁免已记录"), QStringLiteral("exempt_documented")}});
    // The note is a titleless spanning row. It has no label item, so row() and rowTitles() skip
    // it. It only states the defaults and sets no form field.
    m_rows->addRow(plainLabel(QStringLiteral("有效期默认从当前时间起 30 天，留存期 365 天。"),
                              enterpriseFont(EnterpriseTextStyle::Body), m_rows->parentWidget()));
}

void EnterpriseEntityDiligenceCommandSheet::buildSnapshotRows()
{
    // A snapshot needs only an authorization picker. A relationship gets both pickers, and a
    // correction gets only a snapshot picker.
    addRecordPickers(true, false);
    addPicker(QStringLiteral("资料类别"), &Form::category,
              codes({"registration", "ownership", "control", "litigation_publication",
                     "regulatory_publication", "insolvency_publication", "subject_supplied_financial"}));
    addPicker(QStringLiteral("来源类型"), &Form::sourceType,
              codes({"official_registry_publication", "court_publication", "regulator_publication",
                     "subject_supplied_document", "licensed_document_import"}));
    addText(QStringLiteral("发布机构"), &Form::sourcePublisher);
    addText(QStringLiteral("来源引用 SHA-256"), &Form::referenceSHA, true);
    addText(QStringLiteral("接收凭证 SHA-256"), &Form::receiptSHA, true);
    addText(QStringLiteral("内容载荷 SHA-256"), &Form::payloadSHA, true);
    addPicker(QStringLiteral("核验状态"), &Form::verificationState,
              {{QStringLiteral("未核验"), QStringLiteral("unverified")},
               {QStringLiteral("单一来源已核验"), QStringLiteral("single_source_verified")},
               {QStringLiteral("交叉来源已核验"), QStringLiteral("cross_source_verified")}});
    addText(QStringLiteral("溯源说明（至少 8 字）"), &Form::provenanceNote);
}

void EnterpriseEntityDiligenceCommandSheet::buildRelationshipRows()
{
    addRecordPickers(true, true);
    addText(QStringLiteral("关联方显示名"), &Form::relatedName);
    // Both the related ID and the related digest are free text. The titles tell the user to fill
    // exactly one of them.
    addText(QStringLiteral("关联主体 ID（与摘要二选一）"), &Form::relatedSubjectID);
    addText(QStringLiteral("关联方引用 SHA-256（与 ID 二选一）"), &Form::relatedReferenceSHA, true);
    addPicker(QStringLiteral("关系类型"), &Form::relationshipType,
              codes({"shareholder", "beneficial_owner", "controller", "legal_representative", "subsidiary",
                     "affiliate"}));
    // The percentage is kept as typed text in the form.
    addText(QStringLiteral("持有比例 %（股东/受益所有人必填）"), &Form::ownershipPercent);
}

void EnterpriseEntityDiligenceCommandSheet::buildCorrectionRows()
{
    addRecordPickers(false, true);
    addPicker(
        QStringLiteral("原因"), &Form::reasonCategory,
        codes({"identity_mismatch", "outdated", "inaccurate", "incomplete", "provenance_disputed", "other"}));
    addText(QStringLiteral("更正说明（至少 8 字）"), &Form::statement);
    addText(QStringLiteral("更正证据 SHA-256"), &Form::evidenceSHA, true);
}

void EnterpriseEntityDiligenceCommandSheet::addText(const QString &title, TextField field, bool monospaced)
{
    // The edit is seeded from the form's current value, and each change is written back into the
    // same member, so m_form always holds what the rows show. For example, field may be
    // &Form::legalName.
    auto *edit = new QLineEdit(QString::fromStdString(m_form.*field), m_rows->parentWidget());
    edit->setAccessibleName(title);
    if (monospaced)
        edit->setFont(enterpriseMonospacedFont(EnterpriseTextStyle::Body));
    // Updates run only from the edit to the form; code that later writes m_form does not change
    // the edit.
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString &text) { m_form.*field = text.toStdString(); });
    m_rows->addRow(title, edit);
}

EnterpriseValuePicker *EnterpriseEntityDiligenceCommandSheet::addPicker(const QString &title, TextField field,
                                                                        const std::vector<Option> &options)
{
    auto *picker = new EnterpriseValuePicker(m_rows->parentWidget());
    picker->setAccessibleName(title);
    // Options are set before the value so the form's current code can match one of them. Record
    // pickers start with no options; refreshRecordOptions fills them.
    picker->setOptions(options);
    picker->setValue(QString::fromStdString(m_form.*field));
    // As with text rows, the link runs only from the picker to the form. This is why showEvent
    // sets the pickers by hand after prefilling.
    connect(picker, &EnterpriseValuePicker::valuePicked, this,
            [this, field](const QString &value) { m_form.*field = value.toStdString(); });
    m_rows->addRow(title, picker);
    // The picker is returned so addRecordPickers can keep the two record pickers for later
    // refreshes.
    return picker;
}

void EnterpriseEntityDiligenceCommandSheet::addReadOnly(const QString &title, const QString &value)
{
    QLabel *shown = plainLabel(value, enterpriseFont(EnterpriseTextStyle::Body), m_rows->parentWidget());
    shown->setWordWrap(true);
    // Read-only values can be selected and copied but not edited.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_rows->addRow(title, shown);
}

// Only the pickers asked for are created. The others stay null, and refreshRecordOptions and
// showEvent test them before use.
void EnterpriseEntityDiligenceCommandSheet::addRecordPickers(bool authorization, bool snapshot)
{
    if (authorization)
        m_authorizationPicker = addPicker(QStringLiteral("查询授权"), &Form::authorizationID, {});
    if (snapshot)
        m_snapshotPicker = addPicker(QStringLiteral("来源快照"), &Form::snapshotID, {});
}

void EnterpriseEntityDiligenceCommandSheet::refreshRecordOptions()
{
    if (!m_store)
        return;
    const auto &detail = m_store->detail();
    if (m_authorizationPicker)
        m_authorizationPicker->setOptions(diligenceAuthorizationOptions(detail.authorizations));
    if (m_snapshotPicker)
        m_snapshotPicker->setOptions(diligenceSnapshotOptions(detail.snapshots));
}

// The base show event runs first.
void EnterpriseEntityDiligenceCommandSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Prefill runs on the first show with a store only, so hiding and showing the dialog again
    // keeps the user's choices.
    if (m_prefilled || !m_store)
        return;
    m_prefilled = true;
    // prefillDiligenceForm fills the form from the store's authorization and snapshot lists.
    prefillDiligenceForm(m_form, m_store->detail().authorizations, m_store->detail().snapshots);
    // The pickers are then set to the prefilled IDs, since writing m_form does not reach the
    // pickers.
    if (m_authorizationPicker)
        m_authorizationPicker->setValue(QString::fromStdString(m_form.authorizationID));
    if (m_snapshotPicker)
        m_snapshotPicker->setValue(QString::fromStdString(m_form.snapshotID));
}

void EnterpriseEntityDiligenceCommandSheet::updateSubmit()
{
    // All three must hold: the toggle is on, the store still exists, and it is not running a
    // write.
    m_submit->setEnabled(m_form.confirm && m_store && !m_store->isSubmitting());
}

void EnterpriseEntityDiligenceCommandSheet::showError(const QString &message)
{
    // The message is kept in the form and shown. Only a later success, which closes the dialog,
    // replaces it.
    m_form.errorMessage = message;
    m_error->setText(message);
    m_error->show();
}

// Building the command uses the clock's current time. Anything thrown while building the command
// or starting the write is shown through userMessage, and nothing is sent.
void EnterpriseEntityDiligenceCommandSheet::submit()
{
    if (!m_store)
        return;
    std::optional<EnterpriseEntityDiligenceCommand> command;
    try {
        command.emplace(makeDiligenceCommand(m_sheet, m_form, m_clock()));
        // The returned flag is not used here, so a write the store does not start leaves the form
        // as it was.
        startWrite(*command);
    } catch (...) {
        showError(userMessage(std::current_exception()));
    }
}

bool EnterpriseEntityDiligenceCommandSheet::startWrite(const EnterpriseEntityDiligenceCommand &command)
{
    // The dialog may be destroyed before the store reports back, so the completion holds a
    // QPointer and does nothing once the dialog is gone.
    EnterpriseEntityDiligenceStore::WriteDone done = [self = QPointer(this)](std::exception_ptr error) {
        if (!self)
            return;
        if (error)
            self->showError(userMessage(error));
        else if (self->isVisible()) // a form cancelled while its write ran has ended already
            self->accept();
    };
    // The store and the sheet case are captured by reference. This holds because the visitor's
    // lambdas run synchronously inside std::visit.
    EnterpriseEntityDiligenceStore &store = *m_store;
    const Sheet::Case &current = m_sheet.value;
    return std::visit(DiligenceVisitor{
                          [&](const brannoway::EnterpriseEntitySubjectCreate &body) {
                              return store.createSubject(body, done);
                          },
                          [&](const brannoway::EnterpriseEntityAuthorizationCreate &body) {
                              return store.createAuthorization(body, done);
                          },
                          [&](const brannoway::EnterpriseEntityAuthorizationRevoke &body) {
                              // Revoking needs the authorization record the sheet was opened on.
                              // If the sheet were another case, std::get would throw
                              // std::bad_variant_access, which submit catches and shows.
                              return store.revokeAuthorization(
                                  std::get<Sheet::RevokeAuthorization>(current).authorization, body, done);
                          },
                          [&](const brannoway::EnterpriseEntitySnapshotCreate &body) {
                              return store.createSnapshot(body, done);
                          },
                          [&](const brannoway::EnterpriseEntityRelationshipCreate &body) {
                              return store.createRelationship(body, done);
                          },
                          [&](const brannoway::EnterpriseEntityCorrectionCreate &body) {
                              return store.createCorrection(body, done);
                          },
                          [&](const brannoway::EnterpriseEntityCorrectionResolve &body) {
                              // Resolving needs the correction the sheet was opened on, under the
                              // same std::get rule as revoke.
                              return store.resolveCorrection(
                                  std::get<Sheet::ResolveCorrection>(current).correction, body, done);
                          },
                      },
                      command);
}

// A linear scan that returns the field of the first row whose label text equals title. Rows with
// no label item, such as the toggle and the note, are skipped.
QWidget *EnterpriseEntityDiligenceCommandSheet::row(const QString &title) const
{
    for (int index = 0; index < m_rows->rowCount(); ++index) {
        const auto *label =
            qobject_cast<QLabel *>(m_rows->itemAt(index, QFormLayout::LabelRole)
                                       ? m_rows->itemAt(index, QFormLayout::LabelRole)->widget()
                                       : nullptr);
        if (label != nullptr && label->text() == title)
            return m_rows->itemAt(index, QFormLayout::FieldRole)->widget();
    }
    return nullptr;
}

// Lists the label texts in row order. Titleless rows are left out, so the count can be lower than
// rowCount().
QStringList EnterpriseEntityDiligenceCommandSheet::rowTitles() const
{
    QStringList titles;
    for (int index = 0; index < m_rows->rowCount(); ++index) {
        if (const QLayoutItem *item = m_rows->itemAt(index, QFormLayout::LabelRole)) {
            if (const auto *label = qobject_cast<const QLabel *>(item->widget()))
                titles << label->text();
        }
    }
    return titles;
}

} // namespace calderwick
