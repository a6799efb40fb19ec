/*
 * Wraps register content in a frameless scroll area whose widget follows the viewport's width and
 * keeps its own height.
 */
#include "EnterpriseGlobalProjectSheetScroll.h"

#include <QScrollArea>

namespace calderwick {

QScrollArea *makeProjectSheetScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

} // namespace calderwick
