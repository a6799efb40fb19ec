#include "EnterpriseFlushLayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace calderwick {

namespace {

template <typename Layout> Layout *flushLayout(QWidget *host, int spacing)
{
    auto *layout = new Layout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout *flushColumn(QWidget *host, int spacing)
{
    return flushLayout<QVBoxLayout>(host, spacing);
}

QHBoxLayout *flushRow(QWidget *host, int spacing)
{
    return flushLayout<QHBoxLayout>(host, spacing);
}

QHBoxLayout *trailingRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace calderwick
