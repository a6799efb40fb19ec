#pragma once

#include <initializer_list>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace calderwick {

/// A column laid out on `host` with no margins around it and `spacing` between its items.
QVBoxLayout *flushColumn(QWidget *host, int spacing);
/// A row laid out on `host` with no margins around it and `spacing` between its items.
QHBoxLayout *flushRow(QWidget *host, int spacing);
/// A column laid out on `host` with `margin` all around it and `spacing` between its items.
QVBoxLayout *paddedColumn(QWidget *host, int margin, int spacing);
/// A row laid out on `host` with `margin` all around it and `spacing` between its items.
QHBoxLayout *paddedRow(QWidget *host, int margin, int spacing);
/// A row that holds `widgets` together at its trailing end, in order.
[[nodiscard]] QHBoxLayout *trailingRow(std::initializer_list<QWidget *> widgets);

} // namespace calderwick
