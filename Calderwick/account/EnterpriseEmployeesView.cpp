/*
 * Two classes. EnterpriseEmployeeRow shows one sub-account and passes its button clicks, with its
 * own copy of the employee, to handler callbacks. EnterpriseEmployeesView rebuilds those rows from
 * the workspace's employees slice in apply and keeps at most one editor sheet and one reset sheet,
 * each swapped in through replaceSheet. Saves and resets go through submitFromSheet with the
 * sheet's busy setter and a task holding copies of the data. Deletes run through m_deletes by
 * employee id, and each change there calls apply(true), so a row's delete button always matches
 * the pending deletes.
 */
#include "EnterpriseEmployeesView.h"

#include "Brannoway/employees/EnterpriseEmployeesSlice.h"
#include "Calderwick/account/EnterpriseAccountLogic.h"
#include "Calderwick/account/EnterpriseEmployeeEditor.h"
#include "Calderwick/account/EnterprisePasswordResetSheet.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseRowParts.h"
#include "Calderwick/kit/EnterpriseRowTitle.h"
#include "Calderwick/kit/EnterpriseSection.h"
#include "Calderwick/kit/EnterpriseSheetSlot.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/WorkspaceModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace calderwick {

namespace {

constexpr int kEmployeeSymbolSize = 20;

} // namespace

EnterpriseEmployeeRow::EnterpriseEmployeeRow(brannoway::EnterpriseEmployee employee,
                                             const EnterpriseLegalIDEOpening &openLegalIDE,
                                             const Handlers &handlers, bool deleting, QWidget *parent)
    : QFrame(parent)
    , m_employee(std::move(employee))
    , m_title(new EnterpriseRowTitle(QString::fromStdString(m_employee.title()),
                                     enterpriseFont(EnterpriseTextStyle::Body, QFont::Medium), this))
    , m_detail(new EnterpriseRowTitle(employeeDetail(m_employee),
                                      enterpriseFont(EnterpriseTextStyle::Caption), this))
    , m_legalIDE(new EnterpriseLegalIDECapabilityEntry(openLegalIDE, QStringLiteral("employee"),
                                                       QString::fromStdString(m_employee.id), this))
    , m_edit(enterpriseBorderlessButton(QStringLiteral("编辑"), this))
    , m_reset(enterpriseBorderlessButton(QStringLiteral("重置密码"), this))
    , m_delete(enterpriseBorderlessButton(QStringLiteral("删除"), this))
{
    setTextColor(m_detail, enterpriseSecondaryText(palette()));
    setButtonTextColor(m_delete, enterpriseSystemRed());
    // A delete still running for this id disables the button. Rows are rebuilt when the pending
    // set changes, so the flag given at build time stays current.
    m_delete->setEnabled(!deleting);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kSpace14, kSpace5, kSpace14, kSpace5);
    layout->setSpacing(kSpace12);
    layOutRecordRow(layout,
                    new EnterpriseSymbolView("person.crop.circle", kEmployeeSymbolSize,
                                             EnterprisePalette::accent(), this),
                    m_title, m_detail, {m_legalIDE, m_edit, m_reset, m_delete});

    // Each lambda copies its handler, because the Handlers object built in apply is a local that
    // is gone once the rows exist. The row passes its own copy of the employee.
    connect(m_edit, &QPushButton::clicked, this, [this, edit = handlers.edit] { edit(m_employee); });
    connect(m_reset, &QPushButton::clicked, this,
            [this, reset = handlers.resetPassword] { reset(m_employee); });
    connect(m_delete, &QPushButton::clicked, this, [this, remove = handlers.remove] { remove(m_employee); });
}

EnterpriseEmployeesView::EnterpriseEmployeesView(WorkspaceModel *model, EnterpriseEmployeesActions actions,
                                                 QWidget *parent)
    : EnterpriseStoreListScreen(
          model,
          {
              .section = EnterpriseSection::Employees,
              .title = QStringLiteral("企业子账号"),
              .actionTitle = QStringLiteral("新增子账号"),
              .actionSymbol = "person.badge.plus",
              // Kept as written although creating is the one save call that carries the password.
              .caption =
                  QStringLiteral("新增与修改直接调用子账号接口。新账号会在创建后立即通过真实重置密码接口"
                                 "设置初始密码。"),
              .captionWraps = true,
              .emptySymbol = "person.2",
              .emptyTitle = QStringLiteral("还没有子账号"),
              .emptyDescription = QStringLiteral("新增后会显示服务端实际保存的账号记录。"),
              .listPadding = kSpace5,
          },
          parent)
    , m_actions(std::move(actions))
{
    // An empty draft has no id, so the editor opens in create mode with a password field.
    connect(newEmployeeButton(), &QPushButton::clicked, this,
            [this] { openEditor(brannoway::EnterpriseEmployeeDraft()); });
    followStore();
}

EnterpriseEmployeeEditor *EnterpriseEmployeesView::editor() const
{
    return m_editor;
}

EnterprisePasswordResetSheet *EnterpriseEmployeesView::resetSheet() const
{
    return m_resetSheet;
}

void EnterpriseEmployeesView::apply(bool force)
{
    // Returns early when takeSlice reports nothing to redraw; with force it redraws the current
    // slice anyway.
    if (!takeSlice(model()->share<brannoway::EnterpriseEmployeesSlice>(), force))
        return;
    const std::vector<brannoway::EnterpriseEmployee> &employees =
        model()->slice<brannoway::EnterpriseEmployeesSlice>().employees;
    // The argument is whether the list is empty.
    showList(employees.empty());
    // The handlers capture this and are copied into every row, so a click on any row opens the
    // sheets owned by this screen.
    const EnterpriseEmployeeRow::Handlers handlers{
        .edit =
            [this](const brannoway::EnterpriseEmployee &employee) {
                openEditor(brannoway::EnterpriseEmployeeDraft(employee));
            },
        .resetPassword = [this](const brannoway::EnterpriseEmployee &employee) { openReset(employee); },
        .remove = [this](const brannoway::EnterpriseEmployee &employee) { deleteEmployee(employee); },
    };
    // Every row is rebuilt with the pending-delete state read at this moment. This is why
    // m_deletes forces a redraw when a delete starts or ends.
    replaceRows(m_rows, employees, [&](const brannoway::EnterpriseEmployee &employee, QWidget *parent) {
        return new EnterpriseEmployeeRow(employee, m_actions.openLegalIDE, handlers,
                                         m_deletes.isPending(employee.id), parent);
    });
}

void EnterpriseEmployeesView::openEditor(const brannoway::EnterpriseEmployeeDraft &draft)
{
    // replaceSheet stores the new editor in m_editor and returns it. open() shows it as modal
    // without blocking, and its save callback later reads m_editor, which is this sheet.
    replaceSheet(m_editor, new EnterpriseEmployeeEditor(
                               draft, [this] { saveEmployee(); }, this))
        ->open();
}

void EnterpriseEmployeesView::openReset(const brannoway::EnterpriseEmployee &employee)
{
    replaceSheet(m_resetSheet, new EnterprisePasswordResetSheet(
                                   employee, [this] { resetPassword(); }, this))
        ->open();
}

void EnterpriseEmployeesView::saveEmployee()
{
    // A guarded copy, so the busy setter below follows this particular sheet even if m_editor is
    // later replaced by another one.
    QPointer<EnterpriseEmployeeEditor> editor = m_editor;
    if (!editor)
        return;
    std::optional<std::string> password;
    // Only a creation sends a password; changing an existing account sends an empty optional.
    if (!editor->draft().id)
        password = editor->initialPassword();
    // The task holds copies of the draft and password taken now, so typing into the sheet while
    // the call runs does not change what is sent.
    submitFromSheet(
        editor, [editor](bool saving) { editor->setSaving(saving); },
        [save = m_actions.saveEmployee, draft = editor->draft(),
         password = std::move(password)](std::stop_token stop) { save(draft, password, stop); });
}

void EnterpriseEmployeesView::resetPassword()
{
    QPointer<EnterprisePasswordResetSheet> sheet = m_resetSheet;
    if (!sheet)
        return;
    // The id and password are copied when the click happens, so later edits to the field do not
    // reach the running reset.
    submitFromSheet(
        sheet, [sheet](bool submitting) { sheet->setSubmitting(submitting); },
        [reset = m_actions.resetEmployeePassword, id = sheet->employee().id,
         password = sheet->password()](std::stop_token stop) { reset(id, password, stop); });
}

void EnterpriseEmployeesView::deleteEmployee(const brannoway::EnterpriseEmployee &employee)
{
    // Runs the delete keyed by the employee's id, so the row's pending state can be looked up by
    // id when the rows are rebuilt.
    m_deletes.run(
        this, employee.id,
        [remove = m_actions.deleteEmployee, employee](std::stop_token stop) { remove(employee, stop); },
        [this](TaskOutcome<void> outcome) {
            // Only a failure is reported here; success needs nothing from this screen.
            if (!outcome.succeeded())
                showFailure(outcome.error);
        });
}

} // namespace calderwick
