#pragma once

class QScrollArea;
class QWidget;

namespace calderwick {

/// The scroll area the project sheet holds its content in, with `content` as its widget: no
/// frame, the content as wide as the viewport and as tall as it needs. Register lists are as tall
/// as their rows, so this area is what bounds the part of a register that is laid out on screen
/// and painted; a register shown anywhere else is held the same way.
[[nodiscard]] QScrollArea *makeProjectSheetScroll(QWidget *content, QWidget *parent);

} // namespace calderwick
