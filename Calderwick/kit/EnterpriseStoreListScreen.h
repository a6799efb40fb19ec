#pragma once

#include "Calderwick/kit/EnterpriseSection.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

class QDialog;
class QLabel;
class QMessageBox;
class QPushButton;
class QStackedWidget;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseRowList;
class WorkspaceModel;

/// The store slice a list screen's rows were drawn from, so that a redraw happens only when
/// another one is published.
class EnterpriseShownSlice
{
public:
    /// Puts the empty text of `placeholder` in line with the store's last reload, then tells
    /// whether `published` is another slice than the one shown (always with `force`); if so it
    /// becomes the one shown.
    bool take(const WorkspaceModel &model, EnterpriseContentUnavailableView *placeholder,
              std::shared_ptr<const void> published, bool force);

private:
    std::shared_ptr<const void> m_shown;
};

/// How a list screen over the store looks: its section, its header of a title and one
/// prominent action, the caption below and the placeholder of an empty list.
struct EnterpriseStoreListScreenLook
{
    EnterpriseSection section = EnterpriseSection::Dashboard;
    QString title;
    QString actionTitle;
    const char *actionSymbol = "";
    QString caption;
    bool captionWraps = false;
    const char *emptySymbol = "";
    QString emptyTitle;
    QString emptyDescription;
    /// Above the first row and below the last.
    int listPadding = 0;
};

/// A section screen that lists what the store holds: the header with its action, the caption,
/// and the rows or, when there are none, the placeholder. It loads nothing of its own; a
/// screen derived from it draws its rows in `apply` and calls `followStore()` once it is built.
/// Failures show the alert "操作未完成".
class EnterpriseStoreListScreen : public QWidget
{
    Q_OBJECT

public:
    [[nodiscard]] EnterpriseContentUnavailableView *placeholder() const { return m_placeholder; }
    [[nodiscard]] bool showsPlaceholder() const;
    [[nodiscard]] QMessageBox *alert() const;

protected:
    /// `model` must outlive the screen.
    EnterpriseStoreListScreen(WorkspaceModel *model, const EnterpriseStoreListScreenLook &look,
                              QWidget *parent);

    /// Redraws the rows when another slice is published, or at once with `force`.
    virtual void apply(bool force) = 0;
    /// Calls `apply` at every change of the store, and once now.
    void followStore();

    [[nodiscard]] WorkspaceModel *model() const { return m_model; }
    [[nodiscard]] QPushButton *actionButton() const { return m_action; }
    [[nodiscard]] QLabel *caption() const { return m_caption; }

    /// The start of a redraw: see `EnterpriseShownSlice::take`.
    bool takeSlice(std::shared_ptr<const void> published, bool force);
    /// Shows the rows, or the placeholder when the list is `empty`.
    void showList(bool empty);
    /// The parent of the rows.
    [[nodiscard]] QWidget *rowParent() const;
    /// Places `row` (a child of `rowParent()`) at `index`, moving it there when already listed.
    void placeRow(int index, QWidget *row);
    /// Hides `row` and deletes it once the event that led here is over: one of its buttons
    /// may be the sender of the press.
    static void retireRow(QWidget *row);

    /// Replaces `rows` with one row `make(item, rowParent())` for each of `items`, in order.
    template <typename Row, typename Items, typename Make>
    void replaceRows(std::vector<Row *> &rows, const Items &items, Make make)
    {
        for (Row *row : rows)
            retireRow(row);
        rows.clear();
        for (const auto &item : items) {
            Row *row = make(item, rowParent());
            placeRow(static_cast<int>(rows.size()), row);
            rows.push_back(row);
        }
    }

    void showFailure(const QString &message);
    void showFailure(const std::exception_ptr &error);

    /// Runs `work` off the GUI thread for `sheet`, with `setBusy(true)` now and `setBusy(false)`
    /// once it has ended, while the sheet lives. A failure then shows the alert and leaves the
    /// sheet open; success accepts the sheet. The work runs on when the screen goes.
    void submitFromSheet(QDialog *sheet, std::function<void(bool busy)> setBusy,
                         std::function<void(std::stop_token)> work);

private:
    WorkspaceModel *m_model;
    QPushButton *m_action;
    QLabel *m_caption;
    EnterpriseContentUnavailableView *m_placeholder;
    QStackedWidget *m_body;
    EnterpriseRowList *m_list;
    EnterpriseShownSlice m_shown;
    QPointer<QMessageBox> m_alert;
};

} // namespace calderwick
