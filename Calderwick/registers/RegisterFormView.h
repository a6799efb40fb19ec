#pragma once

#include "Calderwick/registers/RegisterForm.h"
#include "Calderwick/registers/RegisterKind.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;

namespace calderwick {

/// The widgets of a register form, made from its description and bound to a text state that
/// its owner keeps: each input writes its field's text as the user edits, and visibility
/// (by mode, by kind, by another field) is applied after every edit. Link pickers read their
/// records through `links` and follow them when `refreshLinks` is called, the selection kept;
/// a picker whose list is as it was is left alone.
/// A picker whose stored value is not among its options shows no row and keeps the value.
class RegisterFormView final : public QWidget
{
    Q_OBJECT

public:
    using LinkSource = std::function<std::vector<RegisterLink>(const std::string &source)>;

    RegisterFormView(const RegisterForm &form, RegisterEditorMode mode, std::string kind,
                     RegisterFormState &state, LinkSource links, QWidget *parent = nullptr);

    /// Reads every input from the state again (after the state was filled from a record).
    void reloadFromState();
    /// Rebuilds the rows of each link picker whose live list changed.
    void refreshLinks();
    /// The input of a field, for tests and focus.
    [[nodiscard]] QWidget *input(const std::string &key) const;
    /// Whether the field's row is shown.
    [[nodiscard]] bool isFieldShown(const std::string &key) const;

signals:
    void edited();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Row
    {
        const RegisterField *field = nullptr;
        QWidget *label = nullptr;
        QWidget *input = nullptr;
        /// A link picker's options as last filled.
        std::vector<RegisterLink> links;
    };

    QWidget *makeInput(const RegisterField &field);
    QComboBox *makePicker(const RegisterField &field);
    void fillPicker(const Row &row);
    void readInput(Row &row);
    void applyVisibility();
    void write(const std::string &key, std::string value);

    RegisterForm m_form;
    RegisterEditorMode m_mode;
    std::string m_kind;
    RegisterFormState &m_state;
    LinkSource m_links;
    std::vector<Row> m_rows;
    bool m_reading = false;
};

} // namespace calderwick
