#include "EnterpriseEditorSheet.h"

#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterpriseProminentButton.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

QPushButton *layOutEditorSheet(QDialog *sheet, QLabel *title, QWidget *form, QPushButton *save)
{
    auto *close = new QPushButton(QStringLiteral("关闭"), sheet);
    close->setAutoDefault(false);
    QObject::connect(close, &QPushButton::clicked, sheet, &QDialog::reject);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(kSpace20, kSpace20, kSpace20, kSpace20);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);

    save->setAutoDefault(false);
    applyProminentButtonStyle(save);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(kSpace18, kSpace18, kSpace18, kSpace18);
    footer->addStretch(1);
    footer->addWidget(save);

    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(form, 1);
    layout->addLayout(footer);
    return close;
}

} // namespace calderwick
