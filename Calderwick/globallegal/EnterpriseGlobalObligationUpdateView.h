#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalObligationUpdate.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace calderwick {

class RegisterEditorFlow;
class RegisterFormView;

/// The sheet that moves one obligation to a new status with its evidence and reason: the
/// target status (the current one at first), the evidence digest and its three optional
/// references, the decision reason, the red line and "取消" (never off) and "提交" (off while
/// the change is sent). A check that fails is shown and nothing is sent; a change the service
/// refuses keeps the sheet and everything typed. After a change, `onCompleted` runs, then the
/// sheet closes. A modal child of the project sheet.
class EnterpriseGlobalObligationUpdateView final : public QDialog
{
    Q_OBJECT

public:
    EnterpriseGlobalObligationUpdateView(brannoway::EnterpriseGlobalObligation obligation,
                                         EnterpriseGlobalObligationUpdate update,
                                         std::function<void()> onCompleted, QWidget *presenter);
    ~EnterpriseGlobalObligationUpdateView() override;

    [[nodiscard]] const brannoway::EnterpriseGlobalObligation &obligation() const { return m_obligation; }
    [[nodiscard]] RegisterFormView *form() const { return m_form; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }

private:
    void refresh();

    brannoway::EnterpriseGlobalObligation m_obligation;
    std::unique_ptr<RegisterEditorFlow> m_flow;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace calderwick
