#pragma once

#include <QStackedWidget>

#include <vector>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;

/// A screen's list: its rows stacked in a framed scroll area, or the placeholder in its place
/// while there are none. Rows are made with `rowParent()` as parent and handed over whole by
/// `setRows`.
class EnterpriseRowList final : public QStackedWidget
{
    Q_OBJECT

public:
    /// Takes `placeholder` over. `rowPadding` is the space above the first and below the last row.
    EnterpriseRowList(EnterpriseContentUnavailableView *placeholder, int rowPadding,
                      QWidget *parent = nullptr);

    [[nodiscard]] QWidget *rowParent() const { return m_list; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] EnterpriseContentUnavailableView *placeholder() const { return m_placeholder; }
    [[nodiscard]] bool showsPlaceholder() const;

    /// Replaces the rows and shows the placeholder when there are none. The old rows go once
    /// the current event is over: one of their buttons may be what led here.
    void setRows(const std::vector<QWidget *> &rows);
    /// While set, the (possibly empty) list stands instead of the placeholder.
    void setKeepsList(bool keepsList);

private:
    void showPage();

    QScrollArea *m_scroll;
    QWidget *m_list;
    QVBoxLayout *m_rowsLayout;
    EnterpriseContentUnavailableView *m_placeholder;
    std::vector<QWidget *> m_rows;
    bool m_keepsList = false;
};

/// The flat button of a list row ("编辑", "删除").
QPushButton *borderlessButton(const QString &title, QWidget *parent);

} // namespace calderwick
