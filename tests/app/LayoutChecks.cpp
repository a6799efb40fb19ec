/*
 * Checks that a built screen's layout holds. misplacedWidgets visits every descendant of the root
 * and reports each shown one that pokes out of its parent or overlaps a sibling placed by the same
 * layout. isWhollyInWindow tests only against the window's bounds, while isInSight tests the
 * widget against each parent in turn, so a widget clipped by a viewport fails only isInSight.
 * Reports name widgets through layoutNameOf.
 */
#include "LayoutChecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace calderwick::testsupport {

namespace {

QString layoutNameOf(const QWidget *widget)
{
    // For example "QLabel#title Welcome", with label or button text cut to its first 20
    // characters.
    QString name = QString::fromUtf8(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char('#') + widget->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        name += QLatin1Char(' ') + label->text().left(20);
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        name += QLatin1Char(' ') + button->text().left(20);
    return name;
}

/// A scroll area's viewport: what stands in it may be larger and scrolls.
bool isScrollViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area != nullptr && area->viewport() == widget;
}

/// Whether both are placed by the same layout of their parent (widgets it does not place, such
/// as overlays, may stand over others).
bool sharesLayout(const QWidget *a, const QWidget *b)
{
    // Callers pass only widgets that have a parent.
    const QLayout *layout = a->parentWidget()->layout();
    return layout != nullptr && layout->indexOf(a) >= 0 && layout->indexOf(b) >= 0;
}

} // namespace

QStringList misplacedWidgets(QWidget *root)
{
    QStringList misplaced;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        QWidget *parent = widget->parentWidget();
        // Only direct children of a viewport are skipped; their own descendants are still checked
        // against them.
        if (!widget->isVisible() || widget->isWindow() || parent == nullptr || isScrollViewport(parent))
            continue;
        // Geometry is in the parent's coordinates, as is its rect. A child at x 90 and 20 wide in
        // a parent 100 wide ends at 110 and is reported.
        if (!parent->rect().contains(widget->geometry()))
            misplaced << layoutNameOf(widget) + QStringLiteral(" outside ") + layoutNameOf(parent);
        for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // Comparing addresses reports each overlapping pair once, not once from each side.
            if (sibling != widget && sibling->isVisible() && !sibling->isWindow() && widget < sibling &&
                sharesLayout(widget, sibling) && widget->geometry().intersects(sibling->geometry()))
                misplaced << layoutNameOf(widget) + QStringLiteral(" over ") + layoutNameOf(sibling);
        }
    }
    return misplaced;
}

bool isWhollyInWindow(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    const QWidget *window = widget->window();
    const QRect placed(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // A widget clipped by a scroll viewport but inside the window still passes here.
    return window->rect().contains(placed);
}

bool isInSight(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    QRect placed(QPoint(0, 0), widget->size());
    // Each step moves the rectangle into the next parent's coordinates. A 10x10 widget at (5,5) in
    // a 50x50 parent at (40,0) becomes (45,5) in the grandparent. A widget that is itself a window
    // is in sight at once.
    for (const QWidget *inner = widget; !inner->isWindow(); inner = inner->parentWidget()) {
        placed.translate(inner->pos());
        if (!inner->parentWidget()->rect().contains(placed))
            return false;
    }
    return true;
}

} // namespace calderwick::testsupport
