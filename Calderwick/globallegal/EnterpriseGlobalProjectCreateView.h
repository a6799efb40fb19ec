#pragma once

#include "Calderwick/globallegal/EnterpriseGlobalProjectCreateForm.h"
#include "Calderwick/registers/RegisterEditorFlow.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace calderwick {

class RegisterFormView;

/// The sheet that creates an outbound project: the form checks the input, sends the body
/// through `create` and hands the created project to `onCreated`, which is the presenter's
/// and closes the sheet. A refused create keeps every input and shows its message at the foot
/// of the form. "取消" is never off; a create already sent still ends in `onCreated`. A modal
/// child of its presenter.
class EnterpriseGlobalProjectCreateView final : public QDialog
{
    Q_OBJECT

public:
    using Created = std::function<void(brannoway::EnterpriseOutboundProject)>;

    /// `jurisdictions` are the packs the page shows, for the line of published codes.
    EnterpriseGlobalProjectCreateView(
        const std::vector<brannoway::EnterpriseGlobalJurisdiction> &jurisdictions,
        EnterpriseGlobalProjectCreate create, Created onCreated, QWidget *presenter);
    ~EnterpriseGlobalProjectCreateView() override;

    [[nodiscard]] RegisterEditorFlow &flow() { return *m_flow; }
    [[nodiscard]] RegisterFormView *form() const { return m_form; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }

private:
    void refresh();

    std::unique_ptr<RegisterEditorFlow> m_flow;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace calderwick
