#pragma once

class QWidget;

namespace calderwick {

/// Scrolls the scroll area nearest around `widget` until the widget stands whole in its viewport,
/// as the screen is once its layouts have taken in what changed (rows added above the widget move
/// it down). For the outcome of what the user just did, shown on a line that may lie outside the
/// visible part of a long screen. Nothing happens to a hidden widget or one outside any scroll area.
void bringIntoSight(QWidget *widget);

} // namespace calderwick
