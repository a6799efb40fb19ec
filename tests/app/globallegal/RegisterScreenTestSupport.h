#pragma once

// What the register families' screen tests do with a register view: wait for its load, read its
// rows, press a row's drawn buttons, open an editor and type into its form.

#include "Calderwick/registers/RegisterEditorSheet.h"
#include "Calderwick/registers/RegisterFormView.h"
#include "Calderwick/registers/RegisterRowDelegate.h"
#include "Calderwick/registers/RegisterRowListModel.h"
#include "Calderwick/registers/RegisterScreenModel.h"
#include "Calderwick/registers/RegisterView.h"
#include "tests/app/ScreenTestSupport.h"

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

/// Waits until the view's running load has ended.
inline bool loadEnded(const RegisterView &view)
{
    return QTest::qWaitFor([&view] { return !view.model()->isLoading(); });
}

/// One text per row listed for `kind` (the one list of a flat register), of the given role.
inline QStringList listedTexts(const RegisterView &view, int role = Qt::DisplayRole, std::size_t kind = 0)
{
    QStringList texts;
    const RegisterRowListModel *model = view.listModel(kind);
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row).data(role).toString();
    return texts;
}

/// Clicks the drawn button of a row in the list of `kind` (the one list of a flat register).
inline void clickRowButton(const RegisterView &view, int row, RegisterRowDelegate::Button button,
                           std::size_t kind = 0)
{
    QListView *list = view.listView(kind);
    const QRect rect = view.rowDelegate()->buttonRect(list->visualRect(list->model()->index(row, 0)), button);
    QVERIFY(!rect.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

/// The view's editor sheet once it shows; none when no sheet came.
inline RegisterEditorSheet *shownEditor(RegisterView &view)
{
    if (!QTest::qWaitFor([&view] { return view.editorSheet() != nullptr; }))
        return nullptr;
    return view.editorSheet();
}

/// Opens the editor of `kind` through the view: to create, or to reassess `record`.
inline RegisterEditorSheet *openEditor(RegisterView &view, std::size_t kind,
                                       const RegisterRow *record = nullptr)
{
    view.openEditor(kind, record);
    return shownEditor(view);
}

/// Opens the editor of `kind` as a user does: its create button, or the reassess button of the
/// row `row` in the kind's list.
inline RegisterEditorSheet *clickEditorOpen(RegisterView &view, std::size_t kind,
                                            std::optional<int> row = std::nullopt)
{
    if (row)
        clickRowButton(view, *row, RegisterRowDelegate::Button::Reassess, kind);
    else
        QTest::mouseClick(view.createButton(kind), Qt::LeftButton);
    return shownEditor(view);
}

inline QComboBox *picker(RegisterEditorSheet *sheet, const std::string &key)
{
    return qobject_cast<QComboBox *>(sheet->form()->input(key));
}

/// A text to type: UTF-8 (a literal or a std::string) or a QString.
struct TypedText
{
    TypedText(const char *utf8)
        : text(QString::fromUtf8(utf8))
    {
    }
    TypedText(const std::string &utf8)
        : text(QString::fromStdString(utf8))
    {
    }
    TypedText(QString typed)
        : text(std::move(typed))
    {
    }
    QString text;
};

/// Types each text into the field of its key, as a user would.
inline void fill(RegisterEditorSheet *sheet, const std::vector<std::pair<std::string, TypedText>> &texts)
{
    for (const auto &[key, typed] : texts)
        testsupport::typeText(sheet->form()->input(key), typed.text);
}

/// Scrolls the sheet's form to its red line, for the picture.
inline void scrollToError(RegisterEditorSheet *sheet)
{
    if (auto *scroll = sheet->findChild<QScrollArea *>())
        scroll->ensureWidgetVisible(sheet->errorLine());
}

} // namespace calderwick::registertest
