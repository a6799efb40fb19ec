#pragma once

// The text lines every register screen and sheet shows the same way: the orange notice and the
// red error line.

#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <optional>
#include <string>

class QLabel;
class QString;
class QToolButton;
class QWidget;

namespace calderwick {

/// A notice: caption size, orange, wrapped.
[[nodiscard]] QLabel *registerNoticeLabel(const QString &text, QWidget *parent);
/// An error line in `style`: red, wrapped, empty until `showRegisterError` gives it a text.
[[nodiscard]] QLabel *registerErrorLabel(EnterpriseTextStyle style, QWidget *parent);
/// The header of a collapsible group, open or closed, its arrow following it; with `content`,
/// the header shows and hides it.
[[nodiscard]] QToolButton *registerGroupHeader(bool open, QWidget *parent, QWidget *content = nullptr);
/// Shows `error` on the line, or empties and hides the line when there is none.
void showRegisterError(QLabel *line, const std::optional<std::string> &error);

} // namespace calderwick
