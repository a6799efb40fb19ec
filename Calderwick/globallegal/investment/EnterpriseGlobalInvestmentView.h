#pragma once

#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentActions.h"
#include "Calderwick/globallegal/investment/F14CellMatrixModel.h"
#include "Calderwick/registers/RegisterView.h"

#include <QPointer>

#include <string>

namespace calderwick {

class F14CellMatrixView;
class RegisterEditorSheet;
class RegisterHistorySheet;

/// The investment register (F14) of one outbound project: the register kernel over the
/// family's description, and the cell matrix of a due-diligence review, opened from the line
/// under the review's row. The embedding screen hands in the project, the two permissions and
/// the actions; another project is another view.
class EnterpriseGlobalInvestmentView final : public RegisterView
{
    Q_OBJECT

public:
    EnterpriseGlobalInvestmentView(std::string projectID, bool canRead, bool canWrite,
                                   const EnterpriseGlobalInvestmentActions &actions,
                                   QWidget *parent = nullptr);

    /// The open cell matrix, if any.
    [[nodiscard]] F14CellMatrixView *cellMatrix() const;
    /// What "单元格证据矩阵" does: the matrix of the review, unless one is open.
    void openCellMatrix(const F14CellMatrixTarget &target);
    /// The embedding screen's new permissions, as the register takes them; losing read
    /// permission also closes the cell matrix (and nothing else).
    void setPermissions(bool canRead, bool canWrite);

private:
    EnterpriseGlobalInvestmentActions m_actions;
    QPointer<F14CellMatrixView> m_cellMatrix;
};

/// The target of a review row's cell matrix: the review's id and title.
[[nodiscard]] F14CellMatrixTarget f14CellMatrixTarget(const RegisterRow &review);

struct EnterpriseGlobalProjectSheetRow;

/// The register's row of the project sheet, read and written by the company owner alone.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseGlobalInvestmentRow();

} // namespace calderwick
