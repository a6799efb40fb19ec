#pragma once

// The text lines every register screen and sheet shows the same way: the orange notice and the
// red error line.

#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QFont;
class QLabel;
class QLayout;
class QString;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace calderwick {

/// A line of a register row's data (its title, facts, a digest, an event): plain text in `font`,
/// wrapped at word boundaries, so that a long fact takes more lines rather than widening the row,
/// and the screen that holds the register never grows wider than its viewport.
[[nodiscard]] QLabel *registerRowLine(const QString &text, const QFont &font, QWidget *parent);
/// A notice: caption size, orange, wrapped.
[[nodiscard]] QLabel *registerNoticeLabel(const QString &text, QWidget *parent);
/// An error line in `style`: red, wrapped, empty until `showRegisterError` gives it a text.
[[nodiscard]] QLabel *registerErrorLabel(EnterpriseTextStyle style, QWidget *parent);
/// The header of a collapsible group, open or closed, its arrow following it; with `content`,
/// the header shows and hides it.
[[nodiscard]] QToolButton *registerGroupHeader(bool open, QWidget *parent, QWidget *content = nullptr);
/// A column of collapsible groups, 10 points apart and closed at first: each a header with its
/// title over a body whose rows stand 6 points apart, indented under the header.
struct RegisterGroupColumn
{
    QWidget *widget = nullptr;
    std::vector<QToolButton *> headers;
    /// Where each group's rows go.
    std::vector<QVBoxLayout *> rows;
};
[[nodiscard]] RegisterGroupColumn registerGroupColumn(const std::vector<QString> &titles, QWidget *parent);
/// The same column, its headers and row layouts written to `headers` and `rows` (one per title).
[[nodiscard]] QWidget *registerGroupColumn(const std::vector<QString> &titles,
                                           std::span<QToolButton *> headers, std::span<QVBoxLayout *> rows,
                                           QWidget *parent);
/// Lays `bar` out as a row without margins: `items` in order, a stretch, then `trailing`.
void fillRegisterButtonBar(QWidget *bar, std::initializer_list<QWidget *> items, QWidget *trailing);
/// Adds an event's metadata line to `rows` and shows it at once: a row line of 11 points,
/// selectable.
QLabel *addRegisterEventLine(QVBoxLayout *rows, const std::string &text);
/// Takes every row out of `rows` and deletes its widget (once control returns to the event loop).
void clearRegisterRows(QVBoxLayout *rows);
/// When a row taken out of its layout goes.
enum class RegisterRowRemoval
{
    /// Once control returns to the event loop.
    Deferred,
    /// Before the rows are drawn again.
    AtOnce,
};
/// Takes every item out of `rows`, of any direction, and deletes its widget as `removal` says.
void clearRegisterRows(QLayout *rows, RegisterRowRemoval removal = RegisterRowRemoval::Deferred);
/// Shows `error` on the line, or empties and hides the line when there is none.
void showRegisterError(QLabel *line, const std::optional<std::string> &error);

} // namespace calderwick
