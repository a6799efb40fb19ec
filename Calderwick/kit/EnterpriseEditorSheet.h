#pragma once

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace calderwick {

/// Lays out an editor sheet: a header of `title` and the button "关闭" (which rejects the
/// sheet) over `form`, and a footer with `save` at the trailing end in the prominent style.
/// Returns the close button.
QPushButton *layOutEditorSheet(QDialog *sheet, QLabel *title, QWidget *form, QPushButton *save);

} // namespace calderwick
