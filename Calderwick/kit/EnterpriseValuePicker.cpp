/*
 * A combo box that keeps its value in `m_value` apart from the selected row. Options are rebuilt
 * with signals blocked, and `showValue` matches the value against each item's data, marking no row
 * when nothing matches.
 */
#include "EnterpriseValuePicker.h"

#include "Calderwick/kit/EnterprisePickerPopup.h"

namespace calderwick {

EnterpriseValuePicker::EnterpriseValuePicker(QWidget *parent)
    : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    keepPopupOnScreen(this);
    // `activated` fires only on user choice, so the index changes made by `showValue` never emit
    // `valuePicked`.
    connect(this, &QComboBox::activated, this, [this](int index) {
        m_value = itemData(index).toString();
        emit valuePicked(m_value);
    });
}

void EnterpriseValuePicker::setOptions(const std::vector<Option> &options)
{
    // Clearing and adding items would otherwise emit index-change signals to outside listeners
    // with transient rows.
    const QSignalBlocker blocker(this);
    clear();
    for (const auto &[label, value] : options)
        addItem(label, value);
    showValue();
}

void EnterpriseValuePicker::setOptions(const QStringList &values)
{
    std::vector<Option> options;
    for (const QString &value : values)
        options.emplace_back(value, value);
    setOptions(options);
}

void EnterpriseValuePicker::setValue(const QString &value)
{
    m_value = value;
    showValue();
}

void EnterpriseValuePicker::showValue()
{
    const QSignalBlocker blocker(this);
    // Matches item data, not the shown text; for a value "X" that no option holds, the index is
    // -1, nothing is selected and "X" shows as placeholder.
    const int index = findData(m_value);
    // With no option marked the placeholder is what the picker shows: the value itself.
    setPlaceholderText(index < 0 ? m_value : QString());
    setCurrentIndex(index);
}

} // namespace calderwick
