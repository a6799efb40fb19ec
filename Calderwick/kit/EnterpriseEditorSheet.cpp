/*
 * Builds the shared frame of modal editor sheets: a header with the title and a close button that
 * rejects the sheet, then the form, then a footer with a prominent save button at its trailing
 * end. There are two routes. layOutEditorSheet takes the caller's title and save button, makes
 * close itself, and lets the form take all spare height. makeEditorSheetFrame sizes the sheet and
 * makes all three parts first, and layOutEditorSheetFrame later places them with the form at its
 * own height. Both routes end in layOutColumn.
 */
#include "EnterpriseEditorSheet.h"

#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

QPushButton *sheetCloseButton(QDialog *sheet)
{
    auto *close = plainPushButton(QStringLiteral("关闭"), sheet);
    // reject closes the dialog with the Rejected result, as Escape does.
    QObject::connect(close, &QPushButton::clicked, sheet, &QDialog::reject);
    return close;
}

QHBoxLayout *sheetHeaderRow(QWidget *title, QWidget *close, int margin)
{
    auto *header = new QHBoxLayout;
    // A zero margin leaves the contents margins unset, so the layout keeps its default margins.
    if (margin != 0)
        header->setContentsMargins(margin, margin, margin, margin);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);
    return header;
}

namespace {

void styleSaveButton(QPushButton *save)
{
    // Cleared so that Return, pressed while this button has focus, does not make it the dialog's
    // default.
    save->setAutoDefault(false);
    applyProminentButtonStyle(save);
}

/// The sheet's column: the header of `title` and `close`, the form, the footer with `save`.
/// Without `formStretch` the form keeps its own height and the height to spare goes below it.
void layOutColumn(QDialog *sheet, const EnterpriseEditorSheetFrame &frame, QWidget *form, int footerMargin,
                  bool formStretch)
{
    // The header always gets kSpace20 around it, whatever footer margin the caller passes.
    QHBoxLayout *header = sheetHeaderRow(frame.title, frame.close, kSpace20);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(footerMargin, footerMargin, footerMargin, footerMargin);
    footer->addStretch(1);
    footer->addWidget(frame.save);

    // Zero spacing: header, form and footer touch, and their own margins make the gaps.
    auto *layout = flushColumn(sheet, 0);
    layout->addLayout(header);
    // With formStretch the form takes all spare height; without it, a stretch below the form takes
    // it.
    if (formStretch) {
        layout->addWidget(form, 1);
    } else {
        layout->addWidget(form);
        layout->addStretch(1);
    }
    layout->addLayout(footer);
}

} // namespace

QPushButton *layOutEditorSheet(QDialog *sheet, QLabel *title, QWidget *form, QPushButton *save)
{
    QPushButton *close = sheetCloseButton(sheet);
    styleSaveButton(save);
    // Footer margin kSpace18, with the form stretching.
    layOutColumn(sheet, {title, close, save}, form, kSpace18, true);
    return close;
}

EnterpriseEditorSheetFrame makeEditorSheetFrame(QDialog *sheet, QSize size, const QString &title)
{
    sheet->setModal(true);
    // The fixed size means the sheet cannot be resized, so the column is laid out inside exactly
    // `size`.
    sheet->setFixedSize(size);
    sheet->setWindowTitle(title);

    EnterpriseEditorSheetFrame frame;
    frame.title = plainLabel(title, enterpriseFont(EnterpriseTextStyle::Title3, QFont::DemiBold), sheet);
    frame.close = sheetCloseButton(sheet);
    frame.save = prominentPushButton(QStringLiteral("保存到线上"), sheet);
    return frame;
}

void layOutEditorSheetFrame(QDialog *sheet, const EnterpriseEditorSheetFrame &frame, QWidget *form,
                            int footerMargin)
{
    layOutColumn(sheet, frame, form, footerMargin, false);
}

} // namespace calderwick
