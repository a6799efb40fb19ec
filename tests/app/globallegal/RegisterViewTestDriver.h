#pragma once

// What the screen tests of the register families do with a register view: wait for its load,
// press a row's drawn button, open an editor and type into its form.

#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterView.h"
#include "tests/app/ScreenTestSupport.h"

#include <QListView>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace calderwick::registertest {

/// Waits until the view's running load has ended.
inline bool registerLoadEnded(const RegisterView &view)
{
    return QTest::qWaitFor([&view] { return !view.model()->isLoading(); });
}

/// Clicks the drawn button of a row in the list of `kind` (the one list of a flat register).
inline void clickRegisterRowButton(const RegisterView &view, std::size_t kind, int row,
                                   RegisterRowDelegate::Button button)
{
    QListView *list = view.listView(kind);
    const QRect rect = view.rowDelegate()->buttonRect(list->visualRect(list->model()->index(row, 0)), button);
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

/// Opens the editor of `kind` (a reassessment of `record` when given) and returns it once shown.
inline RegisterEditorSheet *openRegisterEditor(RegisterView &view, std::size_t kind,
                                               const RegisterRow *record)
{
    view.openEditor(kind, record);
    if (!QTest::qWaitFor([&view] { return view.editorSheet() != nullptr; }))
        return nullptr;
    return view.editorSheet();
}

/// Types each value into the field of its key.
inline void fillRegisterForm(RegisterEditorSheet *sheet,
                             const std::vector<std::pair<std::string, std::string>> &values)
{
    for (const auto &[key, value] : values)
        testsupport::typeText(sheet->form()->input(key), QString::fromStdString(value));
}

} // namespace calderwick::registertest
