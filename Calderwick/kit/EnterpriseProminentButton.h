#pragma once

class QAbstractButton;
class QPushButton;
class QString;
class QWidget;

namespace calderwick {

/// Gives a desktop button the prominent look of a sheet's main action: white text on the
/// accent colour while it can be pressed. While disabled it keeps the desktop's own disabled
/// colours, so that an action that cannot run yet looks it rather than staying accent blue.
void applyProminentButtonStyle(QAbstractButton *button);

/// A push button that Return in its dialog does not press (it is never the default button).
[[nodiscard]] QPushButton *plainPushButton(const QString &title, QWidget *parent);
/// A plain push button in the prominent style.
[[nodiscard]] QPushButton *prominentPushButton(const QString &title, QWidget *parent);

} // namespace calderwick
