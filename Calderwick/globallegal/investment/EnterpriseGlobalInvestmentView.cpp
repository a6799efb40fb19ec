/*
 * Builds the F14 register screen on top of RegisterView and links each review row's extra button
 * to one cell-matrix dialog at a time. The constructor passes the base a description built from
 * the actions, keeps its own copy of the actions for the matrix, and connects rowExtraClicked to
 * openCellMatrix. The matrix is held through a QPointer and deletes itself on close, so the
 * pointer goes null and a later click can open a new one. setPermissions closes any open matrix
 * before the base takes the new permissions.
 */
#include "EnterpriseGlobalInvestmentView.h"

#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentRegister.h"
#include "Calderwick/globallegal/investment/F14CellMatrixView.h"
#include "Calderwick/globallegal/kit/EnterpriseGlobalProjectSheetRow.h"
#include "Calderwick/registers/RegisterScreenModel.h"

namespace calderwick {

F14CellMatrixTarget f14CellMatrixTarget(const RegisterRow &review)
{
    return {review.id, review.title};
}

EnterpriseGlobalInvestmentView::EnterpriseGlobalInvestmentView(
    std::string projectID, bool canRead, bool canWrite, const EnterpriseGlobalInvestmentActions &actions,
    QWidget *parent)
    : RegisterView(enterpriseGlobalInvestmentDescription(actions), std::move(projectID), canRead, canWrite,
                   parent)
    , m_actions(actions)
{
    // The row index is ignored; the matrix target comes from the clicked row alone.
    connect(this, &RegisterView::rowExtraClicked, this,
            [this](std::size_t, const RegisterRow &review) { openCellMatrix(f14CellMatrixTarget(review)); });
}

F14CellMatrixView *EnterpriseGlobalInvestmentView::cellMatrix() const
{
    return m_cellMatrix;
}

void EnterpriseGlobalInvestmentView::openCellMatrix(const F14CellMatrixTarget &target)
{
    // While a matrix exists, a further click does nothing, so at most one is open.
    if (m_cellMatrix)
        return;
    // Write permission is read from the model at the moment of opening.
    m_cellMatrix = new F14CellMatrixView(target, model()->canWrite(), m_actions, this);
    m_cellMatrix->setAttribute(Qt::WA_DeleteOnClose);
    m_cellMatrix->open();
}

void EnterpriseGlobalInvestmentView::setPermissions(bool canRead, bool canWrite)
{
    if (!canRead && m_cellMatrix)
        m_cellMatrix->reject();
    RegisterView::setPermissions(canRead, canWrite);
}

EnterpriseGlobalProjectSheetRow enterpriseGlobalInvestmentRow()
{
    // The Chinese text is the sheet row's label; only the Owner right gets this register.
    return readWriteProjectRow<EnterpriseGlobalInvestmentView, &enterpriseGlobalInvestmentActions>(
        "F14 · 跨境投资与并购", EnterpriseGlobalProjectRight::Owner);
}

} // namespace calderwick
