/*
 * Sets up a plain-text label on a single line with a fixed height, and reruns the subclass's fit
 * after every resize.
 */
#include "EnterpriseFittingLabel.h"

namespace calderwick {

EnterpriseFittingLabel::EnterpriseFittingLabel(QSizePolicy::Policy horizontal, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(horizontal, QSizePolicy::Fixed);
}

void EnterpriseFittingLabel::resizeEvent(QResizeEvent *event)
{
    // The base handling runs first, and then fit reads width(), which already holds the new size.
    QLabel::resizeEvent(event);
    fit();
}

} // namespace calderwick
