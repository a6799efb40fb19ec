#pragma once

#include <QStringList>

class QWidget;

namespace calderwick::testsupport {

// What a screen's layout must hold with texts of any length at the window's size.

/// The shown widgets under `root` that stand partly outside their parent or overlap a shown
/// sibling of the same layout, each named by its class, object name and text; the content of a
/// scroll area is let be (it scrolls). Empty when the layout holds.
QStringList misplacedWidgets(QWidget *root);

/// Whether `widget` is shown and wholly inside its window.
bool isWhollyInWindow(const QWidget *widget);

/// Whether `widget` is shown and wholly within every widget it stands in up to its window, so
/// that no scroll area's viewport or other parent clips any of it: what the user can see.
bool isInSight(const QWidget *widget);

} // namespace calderwick::testsupport
