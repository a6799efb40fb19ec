#pragma once

#include <QScrollArea>
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QFrame;
class QPushButton;
class QVBoxLayout;

namespace calderwick {

/// The framed, scrolling column in which a section screen lists its rows, from the top.
class EnterpriseRowList final : public QScrollArea
{
    Q_OBJECT

public:
    /// `verticalPadding` above the first row and below the last.
    EnterpriseRowList(int verticalPadding, QWidget *parent = nullptr);

    /// The parent of the rows.
    [[nodiscard]] QWidget *content() const { return m_content; }
    /// Places a row (a child of `content()`) at `index`, moving it there when already listed.
    void insertRow(int index, QWidget *row);

private:
    QWidget *m_content;
    QVBoxLayout *m_rows;
};

/// A text button without a frame, as rows and panels carry them.
[[nodiscard]] QPushButton *enterpriseBorderlessButton(const QString &title, QWidget *parent);

/// A sunken horizontal rule between parts of a panel.
[[nodiscard]] QFrame *sunkenDivider(QWidget *parent);
/// A flat horizontal rule in the separator colour.
[[nodiscard]] QFrame *separatorDivider(QWidget *parent);

/// Lays out a record's row in `layout`: `symbol`, then `title` over `detail` a few points apart,
/// then the room to spare and `trailing` in order.
void layOutRecordRow(QBoxLayout *layout, QWidget *symbol, QWidget *title, QWidget *detail,
                     std::initializer_list<QWidget *> trailing = {});

} // namespace calderwick
