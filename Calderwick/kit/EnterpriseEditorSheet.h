#pragma once

#include <QSize>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace calderwick {

/// A sheet's button "关闭", which rejects the sheet.
[[nodiscard]] QPushButton *sheetCloseButton(QDialog *sheet);

/// A sheet's header row: `title`, the room to spare, then `close`, with `margin` all around
/// (none given, the row keeps the margins of a nested layout).
[[nodiscard]] QHBoxLayout *sheetHeaderRow(QWidget *title, QWidget *close, int margin = 0);

/// Lays out an editor sheet: a header of `title` and the button "关闭" (which rejects the
/// sheet) over `form`, and a footer with `save` at the trailing end in the prominent style.
/// Returns the close button.
QPushButton *layOutEditorSheet(QDialog *sheet, QLabel *title, QWidget *form, QPushButton *save);

/// The parts of an editor sheet that stand around its form: its title, "关闭" (which rejects
/// the sheet) and "保存到线上" in the prominent style, which calls nothing yet.
struct EnterpriseEditorSheetFrame
{
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
    QPushButton *save = nullptr;
};

/// Makes `sheet` a modal sheet of `size` titled `title`, and its frame. Call it before the form
/// is built, so that the frame's buttons come first in the tab order.
EnterpriseEditorSheetFrame makeEditorSheetFrame(QDialog *sheet, QSize size, const QString &title);

/// Lays out `frame` around `form`: the header of the title and "关闭", the form at its own
/// height with the height to spare below it, and a footer with `save` at the trailing end,
/// `footerMargin` around it.
void layOutEditorSheetFrame(QDialog *sheet, const EnterpriseEditorSheetFrame &frame, QWidget *form,
                            int footerMargin);

} // namespace calderwick
