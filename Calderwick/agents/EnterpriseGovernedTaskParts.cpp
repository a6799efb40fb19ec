/*
 * Widget helpers and a base panel shared by the task card's two consent panels. The helpers build
 * caption labels and two-column caption grids from the kit's label functions, and derive a faint
 * tint from the window text colour. Two further helpers rebuild a panel: one throws away its old
 * content and the other adds fresh content. The base panel records only that it has been shown,
 * and its template `rebind` passes that on, so a binding change resets the panel's state only
 * after the first show.
 */
#include "EnterpriseGovernedTaskParts.h"

#include "Calderwick/kit/EnterpriseAttributeGrid.h"
#include "Calderwick/kit/EnterpriseFlushLayout.h"
#include "Calderwick/kit/EnterpriseLayoutMetrics.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace calderwick {

QLabel *captionLine(const QString &text, const std::optional<QColor> &color, bool semibold, QWidget *parent)
{
    QLabel *label = plainLabel(text,
                               semibold ? enterpriseFont(EnterpriseTextStyle::Caption, QFont::DemiBold)
                                        : enterpriseFont(EnterpriseTextStyle::Caption),
                               parent);
    label->setWordWrap(true);
    // With no colour given, the secondary text colour is taken from the parent's palette, so
    // `parent` must be non-null here.
    setTextColor(label, color ? *color : enterpriseSecondaryText(parent->palette()));
    return label;
}

QGridLayout *captionGrid()
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kSpace14);
    grid->setVerticalSpacing(kSpace5);
    // Only the value column stretches, so the label column stays at its natural width and long
    // values take the rest of the row.
    grid->setColumnStretch(1, 1);
    return grid;
}

QLabel *addCaptionRow(QGridLayout *grid, const QString &label, const QString &value, QWidget *parent)
{
    const EnterpriseAttributeLabels labels =
        attributeLabels(grid, label, value, enterpriseFont(EnterpriseTextStyle::Caption), parent);
    // Both cells are top-aligned, so a value that wraps onto several lines keeps its label on its
    // first line.
    grid->addWidget(labels.name, labels.row, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(labels.value, labels.row, 1, Qt::AlignLeft | Qt::AlignTop);
    return labels.value;
}

QColor lightShade(const QPalette &palette)
{
    // Window text at 5% opacity, so the shade follows the palette's own text colour rather than a
    // fixed grey.
    return EnterprisePalette::withOpacity(palette.color(QPalette::WindowText), 0.05);
}

QLabel *calloutTitle(const QString &text, QWidget *parent)
{
    return plainLabel(text, enterpriseFont(EnterpriseTextStyle::Callout, QFont::DemiBold), parent);
}

EnterpriseGovernedTaskPanel::EnterpriseGovernedTaskPanel(EnterpriseGovernedTaskActions actions,
                                                         EnterpriseTaskRefresh onTaskRefresh, QWidget *parent)
    : QGroupBox(parent)
    , m_actions(std::move(actions))
    , m_onTaskRefresh(std::move(onTaskRefresh))
{
}

void EnterpriseGovernedTaskPanel::showEvent(QShowEvent *event)
{
    // Set before the base handler runs and never cleared, so every later rebind with a changed
    // task or binding resets the panel's state.
    m_appeared = true;
    QGroupBox::showEvent(event);
}

QVBoxLayout *panelColumn(QWidget *panel)
{
    auto *layout = paddedColumn(panel, kSpace4, kSpace12);
    return layout;
}

void discardChildren(QWidget *host)
{
    for (QWidget *old : host->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Hidden first so the widget is not shown as a top-level window once it loses its parent;
        // unparenting also keeps it out of the next `findChildren` call.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
}

QVBoxLayout *freshContent(QWidget *host, QVBoxLayout *hostStack, int spacing)
{
    // The host's old content is expected to be discarded already, so this widget becomes the only
    // item in `hostStack`.
    auto *content = new QWidget(host);
    auto *stack = flushColumn(content, spacing);
    hostStack->addWidget(content);
    return stack;
}

void requestTaskRefresh(const EnterpriseTaskRefresh &refresh, std::function<void()> reloaded)
{
    // The continuation runs in both branches, so a caller can always clear its in-flight flag
    // inside it.
    if (refresh)
        refresh(std::move(reloaded));
    else
        reloaded();
}

} // namespace calderwick
