#include "RegisterTextLines.h"

#include "Calderwick/kit/EnterprisePalette.h"

#include <QLabel>

namespace calderwick {

QLabel *registerNoticeLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSystemOrange());
    return label;
}

QLabel *registerErrorLabel(EnterpriseTextStyle style, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), enterpriseFont(style), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSystemRed());
    return label;
}

void showRegisterError(QLabel *line, const std::optional<std::string> &error)
{
    line->setText(error ? QString::fromStdString(*error) : QString());
    line->setVisible(error.has_value());
}

} // namespace calderwick
