#pragma once

class QComboBox;

namespace calderwick {

/// Keeps the list `picker` opens within the screen it opens on: no wider or taller than the
/// screen's available area and moved back inside it, its options cut with "…" at their end where
/// the list is too narrow for them. Qt widens the list to its longest option and places it by the
/// picker, so one option named at length (a case, a record of the service) would open a list
/// past the screen's edge. Every picker of the screens is made with it.
void keepPopupOnScreen(QComboBox *picker);

} // namespace calderwick
