/*
 * Helpers for a section screen's rows. They give a framed scroll area that lists rows from the top
 * above a stretch, a flat borderless button, two kinds of horizontal rule, and a function that
 * arranges a record row in a given box layout.
 */
#include "EnterpriseRowParts.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

EnterpriseRowList::EnterpriseRowList(int verticalPadding, QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget(this))
    , m_rows(new QVBoxLayout(m_content))
{
    // The content widget follows the viewport's size, so rows span the full width and the area
    // scrolls only vertically.
    setWidgetResizable(true);
    setFrameShape(QFrame::StyledPanel);
    m_rows->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    m_rows->setSpacing(0);
    // The trailing stretch pushes rows to the top. Indexes for insertRow count from the first row,
    // so inserting at the current row count puts a row just above the stretch.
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

QFrame *sunkenDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFrame *separatorDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    setTextColor(line, EnterprisePalette::separator());
    return line;
}

void layOutRecordRow(QBoxLayout *layout, QWidget *symbol, QWidget *title, QWidget *detail,
                     std::initializer_list<QWidget *> trailing)
{
    auto *texts = new QVBoxLayout;
    texts->setSpacing(kSpace3);
    texts->addWidget(title);
    texts->addWidget(detail);
    layout->addWidget(symbol);
    layout->addLayout(texts);
    // This stretch pushes the trailing widgets against the right edge, whatever the length of the
    // texts.
    layout->addStretch(1);
    for (QWidget *widget : trailing)
        layout->addWidget(widget);
}

} // namespace calderwick
