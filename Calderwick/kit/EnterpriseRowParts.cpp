#include "EnterpriseRowParts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

EnterpriseRowList::EnterpriseRowList(int verticalPadding, QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget(this))
    , m_rows(new QVBoxLayout(m_content))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::StyledPanel);
    m_rows->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    setWidget(m_content);
}

void EnterpriseRowList::insertRow(int index, QWidget *row)
{
    m_rows->insertWidget(index, row);
}

QPushButton *enterpriseBorderlessButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace calderwick
