/*
 * Builds the small widgets register screens share: wrapped labels for row lines, notices and
 * errors, collapsible group headers and columns of them, a button bar, and helpers that empty a
 * row layout. A group header is a checkable tool button whose toggled handler swaps its arrow and
 * shows or hides its body. registerGroupColumn pairs each title with such a header over an
 * indented body layout.
 */
#include "RegisterTextLines.h"

#include "Calderwick/kit/EnterprisePalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace calderwick {

QToolButton *registerGroupHeader(bool open, QWidget *parent, QWidget *content)
{
    auto *header = new QToolButton(parent);
    header->setCheckable(true);
    header->setChecked(open);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    header->setAutoRaise(true);
    // The initial state is set before the connection, so toggled does not fire for it; the
    // content's visibility is set here instead.
    if (content != nullptr)
        content->setVisible(open);
    QObject::connect(header, &QToolButton::toggled, header, [header, content](bool shown) {
        header->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
        if (content != nullptr)
            content->setVisible(shown);
    });
    return header;
}

RegisterGroupColumn registerGroupColumn(const std::vector<QString> &titles, QWidget *parent)
{
    RegisterGroupColumn column;
    column.widget = new QWidget(parent);
    auto *layout = new QVBoxLayout(column.widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (const QString &title : titles) {
        auto *body = new QWidget(column.widget);
        auto *rows = new QVBoxLayout(body);
        rows->setContentsMargins(18, 0, 0, 0);
        rows->setSpacing(6);
        // Closed at first, so every body starts hidden.
        QToolButton *header = registerGroupHeader(false, column.widget, body);
        header->setText(title);
        layout->addWidget(header);
        layout->addWidget(body);
        column.headers.push_back(header);
        column.rows.push_back(rows);
    }
    return column;
}

QWidget *registerGroupColumn(const std::vector<QString> &titles, std::span<QToolButton *> headers,
                             std::span<QVBoxLayout *> rows, QWidget *parent)
{
    const RegisterGroupColumn column = registerGroupColumn(titles, parent);
    // headers and rows must hold at least one element per title, since std::copy does not check
    // their sizes.
    std::copy(column.headers.begin(), column.headers.end(), headers.begin());
    std::copy(column.rows.begin(), column.rows.end(), rows.begin());
    return column.widget;
}

void fillRegisterButtonBar(QWidget *bar, std::initializer_list<QWidget *> items, QWidget *trailing)
{
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *item : items)
        layout->addWidget(item);
    layout->addStretch(1);
    // Added after the stretch, so trailing sits at the right end.
    layout->addWidget(trailing);
}

QLabel *registerRowLine(const QString &text, const QFont &font, QWidget *parent)
{
    QLabel *line = plainLabel(text, font, parent);
    line->setWordWrap(true);
    return line;
}

QLabel *addRegisterEventLine(QVBoxLayout *rows, const std::string &text)
{
    QLabel *line =
        registerRowLine(QString::fromStdString(text), enterpriseSystemFont(11), rows->parentWidget());
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rows->addWidget(line);
    // A widget added to an already shown parent stays hidden until it is shown.
    line->show();
    return line;
}

void clearRegisterRows(QVBoxLayout *rows)
{
    // The cast picks the QLayout overload with its Deferred default; without it the call would
    // name this function again.
    clearRegisterRows(static_cast<QLayout *>(rows));
}

void clearRegisterRows(QLayout *rows, RegisterRowRemoval removal)
{
    // takeAt(0) until it returns null empties the layout; items with no widget, such as stretches,
    // are only deleted.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Deferred lets a row be cleared from inside a handler of one of its own widgets.
            if (removal == RegisterRowRemoval::AtOnce)
                delete widget;
            else
                widget->deleteLater();
        }
        delete item;
    }
}

QLabel *registerNoticeLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSystemOrange());
    return label;
}

QLabel *registerErrorLabel(EnterpriseTextStyle style, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), enterpriseFont(style), parent);
    label->setWordWrap(true);
    setTextColor(label, enterpriseSystemRed());
    return label;
}

void showRegisterError(QLabel *line, const std::optional<std::string> &error)
{
    // Text and visibility change together, so an empty line keeps no space.
    line->setText(error ? QString::fromStdString(*error) : QString());
    line->setVisible(error.has_value());
}

} // namespace calderwick
