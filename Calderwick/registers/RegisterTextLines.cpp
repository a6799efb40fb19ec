#include "RegisterTextLines.h"

#include "Calderwick/kit/EnterprisePalette.h"

#include <QLabel>
#include <QToolButton>

namespace calderwick {

QToolButton *registerGroupHeader(bool open, QWidget *parent, QWidget *content)
{
    auto *header = new QToolButton(parent);
    header->setCheckable(true);
    header->setChecked(open);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    header->setAutoRaise(true);
    if (content != nullptr)
        content->setVisible(open);
    QObject::connect(header, &QToolButton::toggled, header, [header, content](bool shown) {
        header->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
        if (content != nullptr)
            content->setVisible(shown);
    });
    return header;
}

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
