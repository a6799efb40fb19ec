#pragma once

class QAbstractButton;

namespace calderwick {

/// Gives a desktop button the prominent look of a sheet's main action: white text on the
/// accent colour while it can be pressed. While disabled it keeps the desktop's own disabled
/// colours, so that an action that cannot run yet looks it rather than staying accent blue.
void applyProminentButtonStyle(QAbstractButton *button);

} // namespace calderwick
