#pragma once

// What the screen tests of the register families do with a register view: wait for its load,
// read its rows, press a row's buttons.

#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterView.h"

#include <QListView>
#include <QStringList>
#include <QTest>

#include <initializer_list>

namespace calderwick::registertest {

inline QStringList utf8List(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

/// Waits until the view's load has ended.
inline bool loaded(const RegisterView &view)
{
    return QTest::qWaitFor([&view] { return !view.model()->isLoading(); });
}

/// The titles of the view's rows, in order.
inline QStringList listedTitles(const RegisterView &view)
{
    QStringList titles;
    const RegisterRowListModel *model = view.listModel();
    for (int row = 0; row < model->rowCount(); ++row)
        titles << model->index(row).data().toString();
    return titles;
}

/// Clicks the button the row draws.
inline void clickRowButton(const RegisterView &view, int row, RegisterRowDelegate::Button button)
{
    QListView *list = view.listView();
    const QRect rect = view.rowDelegate()->buttonRect(list->visualRect(list->model()->index(row, 0)), button);
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace calderwick::registertest
