#pragma once

// What the screen tests of the register families do with a register view: wait for its load,
// read its rows, press a row's buttons, open and fill an editor.

#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterView.h"
#include "tests/app/ScreenTestSupport.h"
#include "tests/app/globallegal/RegisterScreenTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calderwick::registertest {

inline QStringList utf8List(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

/// Opens the editor of `kind`: to create, or to reassess the record on the row `row`. None when
/// no sheet came.
inline RegisterEditorSheet *openEditor(RegisterView &view, std::size_t kind,
                                       std::optional<int> row = std::nullopt)
{
    if (row)
        clickRowButton(view, *row, RegisterRowDelegate::Button::Reassess);
    else
        QTest::mouseClick(view.createButton(kind), Qt::LeftButton);
    if (!QTest::qWaitFor([&view] { return view.editorSheet() != nullptr; }))
        return nullptr;
    return view.editorSheet();
}

inline QComboBox *picker(RegisterEditorSheet *sheet, const std::string &key)
{
    return qobject_cast<QComboBox *>(sheet->form()->input(key));
}

/// Types each value into its field, as a user would.
inline void fill(RegisterEditorSheet *sheet, const std::vector<std::pair<std::string, std::string>> &values)
{
    for (const auto &[key, text] : values)
        testsupport::typeText(sheet->form()->input(key), QString::fromStdString(text));
}

/// Scrolls the sheet's form to its red line, for the picture.
inline void scrollToError(RegisterEditorSheet *sheet)
{
    if (auto *scroll = sheet->findChild<QScrollArea *>())
        scroll->ensureWidgetVisible(sheet->errorLine());
}

} // namespace calderwick::registertest
