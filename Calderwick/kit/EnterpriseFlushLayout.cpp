/*
 * Creates box layouts installed on their host with the same margin on every side and a set
 * spacing, plus a trailing row that gathers its widgets at its end.
 */
#include "EnterpriseFlushLayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace calderwick {

namespace {

template <typename Layout> Layout *paddedLayout(QWidget *host, int margin, int spacing)
{
    // Passing host installs the layout on it; Qt does not replace a layout the host already has.
    auto *layout = new Layout(host);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout *flushColumn(QWidget *host, int spacing)
{
    return paddedLayout<QVBoxLayout>(host, 0, spacing);
}

QHBoxLayout *flushRow(QWidget *host, int spacing)
{
    return paddedLayout<QHBoxLayout>(host, 0, spacing);
}

QVBoxLayout *paddedColumn(QWidget *host, int margin, int spacing)
{
    return paddedLayout<QVBoxLayout>(host, margin, spacing);
}

QHBoxLayout *paddedRow(QWidget *host, int margin, int spacing)
{
    return paddedLayout<QHBoxLayout>(host, margin, spacing);
}

QHBoxLayout *trailingRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    // The stretch before the widgets takes all spare width, so they gather at the trailing end,
    // which is the left in a right-to-left direction.
    row->addStretch(1);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace calderwick
