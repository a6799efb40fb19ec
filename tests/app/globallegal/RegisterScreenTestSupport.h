#pragma once

// What the register families' screen tests share: waiting for a load, the listed rows, a row's
// buttons, the editor sheet and typing into it.

#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterView.h"
#include "tests/app/ScreenTestSupport.h"

#include <QListView>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace calderwick::registertest {

inline bool loadEnded(const RegisterView &view)
{
    return QTest::qWaitFor([&view] { return !view.model()->isLoading(); });
}

inline void clickRowButton(const RegisterView &view, int row, RegisterRowDelegate::Button button)
{
    QListView *list = view.listView();
    const QRect rect = view.rowDelegate()->buttonRect(list->visualRect(list->model()->index(row, 0)), button);
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

/// The editor sheet of the kind (creating, or reassessing `record`), once it is open.
inline RegisterEditorSheet *openedEditor(RegisterView &view, std::size_t kind, const RegisterRow *record)
{
    view.openEditor(kind, record);
    if (!QTest::qWaitFor([&view] { return view.editorSheet() != nullptr; }))
        return nullptr;
    return view.editorSheet();
}

inline void typeInto(RegisterEditorSheet *sheet, const std::vector<std::pair<std::string, QString>> &texts)
{
    for (const auto &[key, text] : texts)
        testsupport::typeText(sheet->form()->input(key), text);
}

/// One text per listed row, of the given role.
inline QStringList listedTexts(const RegisterView &view, int role = Qt::DisplayRole)
{
    QStringList texts;
    const RegisterRowListModel *model = view.listModel();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row).data(role).toString();
    return texts;
}

} // namespace calderwick::registertest
