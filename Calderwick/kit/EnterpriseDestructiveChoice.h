#pragma once

class QMessageBox;
class QPushButton;
class QString;

namespace calderwick {

/// Gives a confirmation its two buttons: `act`, which destroys (a cancellation, a deletion), and
/// `keep`, which leaves things as they are. `keep` is the default and the escape button, so
/// Return or Escape never destroys anything. Returns the destructive button.
QPushButton *addDestructiveChoice(QMessageBox *dialog, const QString &act, const QString &keep);

} // namespace calderwick
