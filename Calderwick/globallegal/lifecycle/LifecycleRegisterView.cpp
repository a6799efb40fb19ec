/*
 * Implements the base of the lifecycle register views. It owns a register screen model that loads
 * on the view's first show. It rebuilds a list's row widgets only when the model's revision for
 * that list changes. It opens one editor sheet at a time, and that sheet's successful write calls
 * load on the model again.
 */
#include "LifecycleRegisterView.h"

#include "Calderwick/globallegal/lifecycle/LifecycleRowWidget.h"
#include "Calderwick/registers/RegisterScreenModel.h"

#include <QVBoxLayout>

namespace calderwick {

LifecycleRegisterView::LifecycleRegisterView(std::shared_ptr<const RegisterDescription> description,
                                             std::string projectID, bool canMutate, QWidget *parent)
    : QWidget(parent)
    , m_projectID(std::move(projectID))
    , m_canMutate(canMutate)
{
    // The model is a Qt child of the view. Its first permission flag is passed as true here and in
    // setCanMutate.
    m_model = new RegisterScreenModel(std::move(description), m_projectID, true, canMutate, this);
    m_model->loadOnFirstShow(this);
}

LifecycleRegisterView::~LifecycleRegisterView() = default;

void LifecycleRegisterView::setCanMutate(bool canMutate)
{
    // An unchanged permission returns early, so rows are not rebuilt and the model is not told.
    if (canMutate == m_canMutate)
        return;
    m_canMutate = canMutate;
    permissionChanged();
    // The view's buttons and rows are updated before the model learns the new permission.
    m_model->setPermissions(true, canMutate);
}

void LifecycleRegisterView::showRows(std::size_t kind, RowColumn &column,
                                     const std::function<LifecycleRowContent(const RegisterRow &)> &content,
                                     const std::function<void(std::size_t)> &update)
{
    // An unset shownRevision never equals a revision, so a forgotten column is always rebuilt. An
    // equal revision leaves the existing widgets untouched.
    if (column.shownRevision == m_model->rowsRevision(kind))
        return;
    column.shownRevision = m_model->rowsRevision(kind);
    for (LifecycleRowWidget *row : column.rows)
        delete row;
    column.rows.clear();
    const std::vector<RegisterRow> &records = m_model->rows(kind);
    for (std::size_t index = 0; index < records.size(); ++index) {
        auto *row = new LifecycleRowWidget(content(records[index]), m_canMutate, this);
        // Each row captures its own index, which matches the model's list until the next rebuild
        // replaces the rows.
        connect(row, &LifecycleRowWidget::updateClicked, this, [update, index] { update(index); });
        column.layout->addWidget(row);
        // Shown now: a child added to a shown parent would otherwise appear only a turn later.
        row->show();
        column.rows.push_back(row);
    }
}

void LifecycleRegisterView::present(std::shared_ptr<const RegisterDescription> description,
                                    RegisterFormView::LinkSource links)
{
    // A second request while a sheet is open is ignored. m_sheet is a QPointer, so it becomes null
    // once the sheet closes and deletes itself.
    if (m_sheet)
        return;
    const RegisterEditorTarget target = editorTarget(*description, 0, nullptr);
    m_sheet = new RegisterEditorSheet(
        std::move(description), target, m_projectID, std::move(links),
        [model = QPointer<RegisterScreenModel>(m_model)] {
            if (model)
                model->load();
        },
        this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
}

} // namespace calderwick
