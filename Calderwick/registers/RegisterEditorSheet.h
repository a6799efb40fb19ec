#pragma once

#include "Calderwick/registers/RegisterEditorFlow.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace calderwick {

class RegisterFormView;
class RegisterScreenModel;

/// The editor sheet of a register: the kind's form over the flow's text state, the red line
/// and the buttons "取消" (never off) and confirm (off while a save runs). Its link pickers
/// follow the register's lists while it is open. A modal child of its presenter.
class RegisterEditorSheet final : public QDialog
{
    Q_OBJECT

public:
    RegisterEditorSheet(RegisterScreenModel *model, RegisterEditorTarget target, QWidget *presenter);
    /// A sheet of a presenter that keeps no register model: its form has no link pickers to
    /// follow, and `onSaved` is the presenter's closure after a successful write.
    RegisterEditorSheet(std::shared_ptr<const RegisterDescription> description, RegisterEditorTarget target,
                        std::string projectID, std::function<void()> onSaved, QWidget *presenter);
    ~RegisterEditorSheet() override;

    [[nodiscard]] RegisterEditorFlow &flow() { return *m_flow; }
    [[nodiscard]] RegisterFormView *form() const { return m_form; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    using LinkSource = std::function<std::vector<RegisterLink>(const std::string &source)>;

    void build(const RegisterEditorOptions &options, LinkSource links);
    void refresh();

    std::unique_ptr<RegisterEditorFlow> m_flow;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace calderwick
