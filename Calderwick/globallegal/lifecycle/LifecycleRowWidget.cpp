/*
 * Turns a LifecycleRowContent into a row widget. The symbol sits at the top left, next to a column
 * holding the wrapped headline title and one wrapped label per line in that line's size and tone.
 * When updates are offered, a 更新 button sits at the top right, and its click is re-emitted as
 * updateClicked.
 */
#include "LifecycleRowWidget.h"

#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"
#include "Calderwick/registers/RegisterRowDelegate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace calderwick {

LifecycleRowWidget::LifecycleRowWidget(const LifecycleRowContent &content, bool offersUpdate, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    m_symbol =
        new EnterpriseSymbolView(content.symbol, 18, registerToneColor(content.symbolTone, palette()), this);
    row->addWidget(m_symbol, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout();
    column->setSpacing(4);
    // The title always uses the headline font, whatever the lines' sizes.
    m_title = plainLabel(QString::fromStdString(content.title), enterpriseFont(EnterpriseTextStyle::Headline),
                         this);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    for (const LifecycleRowLine &line : content.lines) {
        QLabel *label = plainLabel(
            QString::fromStdString(line.text),
            registerRowFont(line.small ? RegisterRowFont::SmallCaption : RegisterRowFont::Caption), this);
        label->setWordWrap(true);
        // Each line's colour is taken from its tone against the palette at construction.
        setTextColor(label, registerToneColor(line.tone, palette()));
        column->addWidget(label);
        m_lines.push_back(label);
    }
    row->addLayout(column, 1);

    // Without write permission no button is made, so the row never emits updateClicked.
    if (offersUpdate) {
        m_update = new QPushButton(QStringLiteral("更新"), this);
        m_update->setFont(enterpriseFont(EnterpriseTextStyle::Caption));
        connect(m_update, &QPushButton::clicked, this, &LifecycleRowWidget::updateClicked);
        row->addWidget(m_update, 0, Qt::AlignTop);
    }
}

} // namespace calderwick
