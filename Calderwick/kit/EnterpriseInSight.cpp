#include "EnterpriseInSight.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>

namespace calderwick {

namespace {

QScrollArea *enclosingScrollArea(QWidget *widget)
{
    for (QWidget *up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up); scroll != nullptr && scroll->widget() != nullptr)
            return scroll;
    }
    return nullptr;
}

/// Lays out now what the event loop would lay out over its next turns: a changed layout asks
/// its widget's parent again only once it has been redone, one level per turn. Children come
/// before their parents, so each parent reads the sizes its children ask for now, then places
/// them; the scroll area last sizes its content.
void settleLayouts(QScrollArea *scroll)
{
    QWidget *content = scroll->widget();
    const QList<QWidget *> inside = content->findChildren<QWidget *>();
    // findChildren lists every widget before its descendants: backwards, each comes after them.
    for (auto widget = inside.crbegin(); widget != inside.crend(); ++widget) {
        if ((*widget)->isVisible() && (*widget)->layout() != nullptr)
            (*widget)->layout()->activate();
    }
    if (content->layout() != nullptr)
        content->layout()->activate();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroll, &request);
}

} // namespace

void bringIntoSight(QWidget *widget)
{
    QScrollArea *scroll = enclosingScrollArea(widget);
    if (scroll == nullptr || !widget->isVisible())
        return;
    settleLayouts(scroll);
    scroll->ensureWidgetVisible(widget, 0, 0);
}

} // namespace calderwick
