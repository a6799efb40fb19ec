#pragma once

#include <QComboBox>
#include <QString>

#include <utility>
#include <vector>

namespace calderwick {

/// A picker over fixed options that stores each option's value. A value that is none of the
/// options (one the service stored, an empty one) is shown as it is, with no option marked, and
/// stays the picker's value until the user picks an option: what was not touched is sent back
/// unchanged.
class EnterpriseValuePicker final : public QComboBox
{
    Q_OBJECT

public:
    /// One option: the text shown and the value it stands for.
    using Option = std::pair<QString, QString>;

    explicit EnterpriseValuePicker(QWidget *parent = nullptr);

    /// Replaces the options; the value stays and is shown again against the new options.
    void setOptions(const std::vector<Option> &options);
    /// Options whose shown text is their value.
    void setOptions(const QStringList &values);
    void setValue(const QString &value);
    [[nodiscard]] const QString &value() const { return m_value; }

signals:
    /// The user picked an option (not sent for `setValue`).
    void valuePicked(const QString &value);

private:
    void showValue();

    QString m_value;
};

} // namespace calderwick
