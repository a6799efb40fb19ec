/*
 * A stacked widget with two pages: a framed scroll area holding the rows, and the placeholder.
 * showPage picks the placeholder only while there are no rows and keepsList is off. Rows are
 * inserted above a trailing stretch, so they gather at the top.
 */
#include "EnterpriseRowList.h"

#include "Calderwick/kit/EnterpriseContentUnavailableView.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calderwick {

EnterpriseRowList::EnterpriseRowList(EnterpriseContentUnavailableView *placeholder, int rowPadding,
                                     QWidget *parent)
    : QStackedWidget(parent)
    , m_scroll(new QScrollArea(this))
    , m_list(new QWidget(m_scroll))
    , m_rowsLayout(new QVBoxLayout(m_list))
    , m_placeholder(placeholder)
{
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::StyledPanel);
    m_rowsLayout->setContentsMargins(0, rowPadding, 0, rowPadding);
    m_rowsLayout->setSpacing(0);
    // This stretch always stays last, because setRows inserts the new rows before it at indexes 0
    // to n-1.
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    addWidget(m_scroll);
    addWidget(m_placeholder);
}

bool EnterpriseRowList::showsPlaceholder() const
{
    return currentWidget() == m_placeholder;
}

void EnterpriseRowList::setRows(const std::vector<QWidget *> &rows)
{
    for (QWidget *row : m_rows) {
        row->hide();
        // The old rows use deleteLater rather than delete because the click being handled may have
        // come from one of them; hide takes them off screen at once.
        row->deleteLater();
    }
    m_rows = rows;
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        m_rowsLayout->insertWidget(static_cast<int>(index), m_rows[index]);
    showPage();
}

void EnterpriseRowList::setKeepsList(bool keepsList)
{
    m_keepsList = keepsList;
    showPage();
}

void EnterpriseRowList::showPage()
{
    setCurrentWidget(m_rows.empty() && !m_keepsList ? static_cast<QWidget *>(m_placeholder) : m_scroll);
}

QPushButton *borderlessButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace calderwick
