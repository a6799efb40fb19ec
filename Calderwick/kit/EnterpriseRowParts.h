#pragma once

#include <QScrollArea>
#include <QString>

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

} // namespace calderwick
