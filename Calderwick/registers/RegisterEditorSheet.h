#pragma once

#include "Calderwick/registers/RegisterEditorFlow.h"
#include "Calderwick/registers/RegisterFormView.h"

#include <QDialog>

#include <memory>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace calderwick {

class RegisterFormView;
class RegisterScreenModel;

/// Lays out a form sheet: `title`, the form scrolling below it, then the red line `error` and
/// `buttons` under the scroll. The red line stays in sight however long the form, next to the
/// button that was pressed.
void layOutFormSheet(QDialog *sheet, QWidget *title, QWidget *form, QLabel *error, QBoxLayout *buttons);

/// The editor sheet of a register: the kind's form over the flow's text state, the red line
/// and the buttons "取消" (never off) and confirm (off while a save runs). Its link pickers
/// follow the register's lists while it is open. A modal child of its presenter.
class RegisterEditorSheet final : public QDialog
{
    Q_OBJECT

public:
    RegisterEditorSheet(RegisterScreenModel *model, RegisterEditorTarget target, QWidget *presenter);
    /// A sheet of its own description, for a screen that keeps no register screen model: its
    /// link pickers offer what `links` gives when the sheet is made, and `onSaved` is the
    /// presenter's part after a successful write (run while the presenter lives).
    RegisterEditorSheet(std::shared_ptr<const RegisterDescription> description, RegisterEditorTarget target,
                        std::string projectID, RegisterFormView::LinkSource links,
                        std::function<void()> onSaved, QWidget *presenter);
    ~RegisterEditorSheet() override;

    [[nodiscard]] RegisterEditorFlow &flow() { return *m_flow; }
    [[nodiscard]] RegisterFormView *form() const { return m_form; }
    [[nodiscard]] QLabel *errorLine() const { return m_error; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void build(std::shared_ptr<const RegisterDescription> description, RegisterEditorTarget target,
               std::string projectID, RegisterFormView::LinkSource links, std::function<void()> onSaved,
               QWidget *presenter);
    /// Closes the sheet when `model` runs no load (now, or when its load ends).
    void closeOnceLoaded(RegisterScreenModel *model);

    std::unique_ptr<RegisterEditorFlow> m_flow;
    RegisterFormView *m_form = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_confirm = nullptr;
};

} // namespace calderwick
