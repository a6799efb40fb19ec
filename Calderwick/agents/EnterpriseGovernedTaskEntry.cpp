/*
 * Builds a compact list entry for one task: its ID in a selectable monospaced caption, above its
 * state in a caption drawn in the palette's secondary text colour.
 */
#include "EnterpriseGovernedTaskEntry.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseTextStyle.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace calderwick {

QWidget *governedTaskEntry(const brannoway::EnterpriseGovernedAgentTaskResponse &task, QWidget *parent)
{
    auto *entry = new QWidget(parent);
    // The entry shares the "governedTask" object name with the full card, so anything that finds
    // widgets by that name matches both.
    entry->setObjectName(QStringLiteral("governedTask"));
    auto *layout = new QVBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    QLabel *id = plainLabel(QString::fromStdString(task.taskID),
                            enterpriseMonospacedFont(EnterpriseTextStyle::Caption), entry);
    // Only the ID can be selected and copied. The state label stays inert.
    id->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel *state =
        plainLabel(QString::fromStdString(task.state), enterpriseFont(EnterpriseTextStyle::Caption), entry);
    setTextColor(state, enterpriseSecondaryText(entry->palette()));
    layout->addWidget(id);
    layout->addWidget(state);
    return entry;
}

} // namespace calderwick
