/*
 * Builds the widgets of one due-diligence cell's source-check section and keeps them in step with
 * the F14SourceCheckController it owns. The constructor makes the controller, lays out the header,
 * captions, controls, receipt block and message, then sends the controller's and the model's
 * `changed` to `refresh`, which redraws every widget from the controller's getters. Input goes one
 * way: picker activations and button clicks call controller handlers, and the `changed` that
 * follows brings the new state back through `refresh`. The first non-spontaneous show starts the
 * controller's loads, and the destructor removes the controller before the widgets.
 */
#include "F14SourceCheckSection.h"

#include "Calderwick/globallegal/investment/F14SourceCheckController.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterprisePickerPopup.h"
#include "Calderwick/kit/EnterpriseProgressIndicator.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/Utf8Text.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace calderwick {

namespace {

// The placeholder first entry of each picker. Its item data is an empty QString, so choosing it
// hands an empty id to the controller, and the mismatch line never shows while either id is empty.
const QString kChoose = QStringLiteral("请选择");

// A word-wrapped caption-font label in `color`. The no-context and mismatch lines raise its font
// to Body afterwards, and the paging captions turn wrapping off again.
QLabel *sourceCheckCaption(const QString &text, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, color);
    return label;
}

/// Fills `picker` with "请选择" and one entry per record, unless it holds these ids already;
/// then shows `selected`. Never writes a selection back: only `activated` does.
template <typename Record, typename Label>
void fillPicker(QComboBox *picker, std::vector<std::string> &shownIDs, const std::vector<Record> &records,
                const std::string &selected, Label label)
{
    // The page's ids, in order, are compared with the ids the picker last held. The list is
    // rebuilt only when they differ, so redraws that change only busy state or the selection leave
    // it alone: a page of ids a, b that was last shown as a, b skips the clear and only sets the
    // index.
    std::vector<std::string> ids;
    ids.reserve(records.size());
    for (const Record &record : records)
        ids.push_back(record.id);
    // `count() == 0` covers the first fill: an empty first page gives ids equal to the empty
    // `shownIDs`, yet the picker still needs its placeholder.
    if (ids != shownIDs || picker->count() == 0) {
        picker->clear();
        picker->addItem(kChoose, QString());
        for (const Record &record : records)
            picker->addItem(label(record), utf8Text(record.id));
        shownIDs = std::move(ids);
    }
    // An id not in the list makes findData return -1, which is clamped to 0 so the placeholder
    // shows. setCurrentIndex does not emit `activated`, so this never feeds a selection back into
    // the controller.
    picker->setCurrentIndex(std::max(0, picker->findData(utf8Text(selected))));
}

} // namespace

F14SourceCheckSection::F14SourceCheckSection(brannoway::EnterpriseDueDiligenceCell cell,
                                             const WorkspaceModel *model, F14SourceCheckActions actions,
                                             QWidget *parent)
    : QGroupBox(QStringLiteral("已有证据 · 原文核验"), parent)
{
    const QString line =
        utf8Text(cell.requirementCode) + QStringLiteral(" · 单元格 v") + QString::number(cell.version);
    // Parented to the section, but deleted by hand in the destructor.
    m_controller = new F14SourceCheckController(std::move(cell), model, std::move(actions), this);
    const QColor secondary = enterpriseSecondaryText(palette());
    const QColor orange = enterpriseSystemOrange();

    auto *column = new QVBoxLayout(this);
    m_header = plainLabel(line, enterpriseFont(EnterpriseTextStyle::Body), this);
    column->addWidget(m_header);
    column->addWidget(
        sourceCheckCaption(QStringLiteral("从本项目 F18 来源记录选择；只核验已绑定短引文，不授予来源权限。"
                                          "仅支持 PDF 文本物理页、无歧义 DOCX 表格和 XLSX 非公式单元格。"),
                           secondary, this));
    m_noContext = sourceCheckCaption(QStringLiteral("当前身份或企业上下文无原文核验权限。"), orange, this);
    m_noContext->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    column->addWidget(m_noContext);
    // Must come after the controller is created, since buildControls connects the pickers and
    // buttons to it.
    buildControls();
    column->addWidget(m_controls);

    m_receipt = new QWidget(this);
    auto *receipt = new QVBoxLayout(m_receipt);
    receipt->setContentsMargins(0, 0, 0, 0);
    m_receiptHeadline = plainLabel(QStringLiteral("核验时原文匹配"),
                                   enterpriseFont(EnterpriseTextStyle::Headline), m_receipt);
    m_receiptValidity = sourceCheckCaption(QString(), orange, m_receipt);
    m_receiptSource = sourceCheckCaption(QString(), secondary, m_receipt);
    receipt->addWidget(m_receiptHeadline);
    receipt->addWidget(m_receiptValidity);
    receipt->addWidget(m_receiptSource);
    column->addWidget(m_receipt);

    m_message = sourceCheckCaption(QString(), orange, this);
    column->addWidget(m_message);
    column->addStretch(1);

    connect(m_controller, &F14SourceCheckController::changed, this, &F14SourceCheckSection::refresh);
    // The receipt is tested against the store's context on every redraw.
    connect(model, &WorkspaceModel::changed, this, &F14SourceCheckSection::refresh);
    // The first draw happens before any load, so either the empty controls or the no-context line
    // shows at once.
    refresh();
}

// The controller goes first, while the section is whole: its end invalidates, so that no
// answer is applied after the section, and tells of it to no one.
F14SourceCheckSection::~F14SourceCheckSection()
{
    disconnect(m_controller, nullptr, this, nullptr);
    delete m_controller;
}

// Builds everything that the no-context state hides, in the order the rows are added: the binding
// picker and its paging row, the import picker and its paging row, the paging note, the check and
// refresh buttons with the spinner, then the mismatch line. Each control is then wired to a
// controller handler.
void F14SourceCheckSection::buildControls()
{
    m_controls = new QWidget(this);
    auto *column = new QVBoxLayout(m_controls);
    column->setContentsMargins(0, 0, 0, 0);
    auto *bindingForm = new QFormLayout();
    m_bindingPicker = new QComboBox(m_controls);
    keepPopupOnScreen(m_bindingPicker);
    m_bindingPicker->setAccessibleName(QStringLiteral("已有证据绑定"));
    bindingForm->addRow(
        plainLabel(QStringLiteral("已有证据绑定"), enterpriseFont(EnterpriseTextStyle::Body), m_controls),
        m_bindingPicker);
    column->addLayout(bindingForm);
    // pagingRow stores the new buttons and caption through its reference parameters and appends
    // its row to `m_controls`' layout, so the row lands right under this form.
    pagingRow(QStringLiteral("绑定上一页"), QStringLiteral("绑定下一页"), m_previousBinding, m_nextBinding,
              m_bindingCaption);

    auto *importForm = new QFormLayout();
    m_importPicker = new QComboBox(m_controls);
    keepPopupOnScreen(m_importPicker);
    m_importPicker->setAccessibleName(QStringLiteral("同项目 F18 来源记录"));
    importForm->addRow(plainLabel(QStringLiteral("同项目 F18 来源记录"),
                                  enterpriseFont(EnterpriseTextStyle::Body), m_controls),
                       m_importPicker);
    column->addLayout(importForm);
    pagingRow(QStringLiteral("来源上一页"), QStringLiteral("来源下一页"), m_previousImport, m_nextImport,
              m_importCaption);

    column->addWidget(sourceCheckCaption(
        QStringLiteral("按需翻页，最多 offset 10000；切页撤销核验回执，列表变化导致重复 ID "
                       "时请刷新。"),
        enterpriseSecondaryText(palette()), m_controls));
    auto *actions = new QHBoxLayout();
    m_check = new QPushButton(QStringLiteral("核验已绑定原文"), m_controls);
    m_refresh = new QPushButton(QStringLiteral("刷新来源与绑定"), m_controls);
    m_spinner = new EnterpriseProgressIndicator(14, m_controls);
    actions->addWidget(m_check);
    actions->addWidget(m_refresh);
    actions->addWidget(m_spinner);
    actions->addStretch(1);
    column->addLayout(actions);
    m_mismatch = sourceCheckCaption(QStringLiteral("来源、摘要或定位类型不匹配，不能核验。"),
                                    enterpriseSystemOrange(), m_controls);
    m_mismatch->setFont(enterpriseFont(EnterpriseTextStyle::Body));
    column->addWidget(m_mismatch);

    // The controller is the receiver of every connection below, so they end when it is deleted in
    // the destructor, while the pickers the lambdas read still exist.
    F14SourceCheckController *controller = m_controller;
    // Only a user's choice emits `activated`, so this is the one path from a picker to the
    // selection. The item data holds the id as a QString and goes back to a UTF-8 std::string; the
    // placeholder sends an empty id.
    connect(m_bindingPicker, &QComboBox::activated, controller, [this, controller](int index) {
        controller->setSelectedBindingID(m_bindingPicker->itemData(index).toString().toStdString());
    });
    connect(m_importPicker, &QComboBox::activated, controller, [this, controller](int index) {
        controller->setSelectedImportID(m_importPicker->itemData(index).toString().toStdString());
    });
    connect(m_previousBinding, &QPushButton::clicked, controller,
            &F14SourceCheckController::previousBindingPage);
    connect(m_nextBinding, &QPushButton::clicked, controller, &F14SourceCheckController::nextBindingPage);
    connect(m_previousImport, &QPushButton::clicked, controller,
            &F14SourceCheckController::previousImportPage);
    connect(m_nextImport, &QPushButton::clicked, controller, &F14SourceCheckController::nextImportPage);
    connect(m_check, &QPushButton::clicked, controller, &F14SourceCheckController::check);
    connect(m_refresh, &QPushButton::clicked, controller, &F14SourceCheckController::refresh);
}

// The cast relies on buildControls having given `m_controls` a QVBoxLayout before any row is
// added.
void F14SourceCheckSection::pagingRow(const QString &previous, const QString &next,
                                      QPushButton *&previousButton, QPushButton *&nextButton,
                                      QLabel *&caption)
{
    auto *row = new QHBoxLayout();
    previousButton = new QPushButton(previous, m_controls);
    caption = sourceCheckCaption(QString(), enterpriseSecondaryText(palette()), m_controls);
    // Captions stay on one line: with offset 20 and limit 20, the binding page reads "绑定 offset 20
    // · 每页 20".
    caption->setWordWrap(false);
    nextButton = new QPushButton(next, m_controls);
    row->addWidget(previousButton);
    row->addWidget(caption);
    row->addWidget(nextButton);
    row->addStretch(1);
    static_cast<QVBoxLayout *>(m_controls->layout())->addLayout(row);
}

QList<QLabel *> F14SourceCheckSection::receiptLines() const
{
    return {m_receiptHeadline, m_receiptValidity, m_receiptSource};
}

// Only the first non-spontaneous show starts the controller's loads. Shows sent by the window
// system, and every later show, leave the pages and any receipt as they are.
void F14SourceCheckSection::showEvent(QShowEvent *event)
{
    QGroupBox::showEvent(event);
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    m_controller->shown();
}

// Redraws the section from the controller alone. The pickers, buttons and captions are touched
// only when there is a context, since `m_controls` is hidden without one; the receipt and message
// are updated either way.
void F14SourceCheckSection::refresh()
{
    const F14SourceCheckController &controller = *m_controller;
    const bool context = controller.contextID().has_value();
    m_noContext->setVisible(!context);
    m_controls->setVisible(context);
    if (context) {
        refreshPickers();
        // While a page loads or a check runs, both pickers and the check button are disabled, so
        // the selection cannot change under a running task. Refresh is disabled only by page
        // loads, so it can still be pressed during a check.
        const bool pageLoading = controller.bindingPage().isLoading() || controller.importPage().isLoading();
        const bool busy = pageLoading || controller.checking();
        m_bindingPicker->setEnabled(!busy);
        m_importPicker->setEnabled(!busy);
        // The paging buttons follow only whether the page offers a previous or next offset, not
        // the busy state.
        m_previousBinding->setEnabled(controller.bindingPage().previousOffset().has_value());
        m_nextBinding->setEnabled(controller.bindingPage().nextOffset().has_value());
        m_previousImport->setEnabled(controller.importPage().previousOffset().has_value());
        m_nextImport->setEnabled(controller.importPage().nextOffset().has_value());
        const auto caption = [](const char *name, std::int64_t offset, std::int64_t limit) {
            return QStringLiteral("%1 offset %2 · 每页 %3")
                .arg(QString::fromUtf8(name))
                .arg(offset)
                .arg(limit);
        };
        m_bindingCaption->setText(
            caption("绑定", controller.bindingPage().offset(), controller.bindingPage().limit()));
        m_importCaption->setText(
            caption("来源", controller.importPage().offset(), controller.importPage().limit()));
        const bool hasSelection = controller.selection().has_value();
        m_check->setEnabled(!busy && hasSelection);
        m_refresh->setEnabled(!pageLoading);
        m_spinner->setVisible(busy);
        // Shown only when both ids are picked but `selection()` finds no pair that belongs
        // together.
        m_mismatch->setVisible(!controller.selectedBindingID().empty() &&
                               !controller.selectedImportID().empty() && !hasSelection);
    }
    // `currentReceipt()` itself tests the context, the enterprise and the selection, so the block
    // vanishes as soon as any of them no longer matches.
    const auto receipt = controller.currentReceipt();
    m_receipt->setVisible(receipt.has_value());
    if (receipt) {
        const auto &verification = receipt->verification;
        m_receiptValidity->setText(QStringLiteral("仅 ") + utf8Text(receipt->checkedAt) +
                                   QStringLiteral(" 时点有效（checked_at_only），刷新、切换或关闭即清除；"
                                                  "未完成专业复核，不构成法律放行。"));
        // For example, format "pdf", 2048 bytes and characters 10 to 25 read "PDF · 2048 bytes ·
        // Unicode code point [10, 25)"; the range is half-open.
        m_receiptSource->setText(QStringLiteral("%1 · %2 bytes · Unicode code point [%3, %4)")
                                     .arg(utf8Text(verification.sourceFormat).toUpper())
                                     .arg(verification.sourceSizeBytes)
                                     .arg(verification.charStart)
                                     .arg(verification.charEnd));
    }
    const auto &message = controller.message();
    m_message->setVisible(message.has_value());
    // The text is emptied when there is no message, so a hidden label holds no stale text.
    m_message->setText(message.value_or(QString()));
}

void F14SourceCheckSection::refreshPickers()
{
    const F14SourceCheckController &controller = *m_controller;
    // Binding entries read evidence reference · source version. Import entries read import
    // reference · declared format · v and the version, so reference r, format xlsx and version 2
    // give "r · xlsx · v2".
    fillPicker(m_bindingPicker, m_bindingIDs, controller.bindingPage().records(),
               controller.selectedBindingID(), [](const auto &binding) {
                   return utf8Text(binding.evidenceReference + " · " + binding.sourceVersion);
               });
    fillPicker(m_importPicker, m_importIDs, controller.importPage().records(), controller.selectedImportID(),
               [](const auto &record) {
                   return utf8Text(record.importReference + " · " + record.declaredFileFormat + " · v" +
                                   std::to_string(record.version));
               });
}

} // namespace calderwick
