#include "EnterpriseLegalIDECapabilityEntry.h"

#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/TaskRunner.h"

namespace calderwick {

EnterpriseLegalIDECapabilityEntry::EnterpriseLegalIDECapabilityEntry(EnterpriseLegalIDEOpening openLegalIDE,
                                                                     QString contextKind, QString entityID,
                                                                     QWidget *parent)
    : QPushButton(QStringLiteral("司法答疑 IDE"), parent)
    , m_openLegalIDE(std::move(openLegalIDE))
    , m_contextKind(std::move(contextKind))
    , m_entityID(std::move(entityID))
{
    setFlat(true);
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setIcon(EnterpriseSymbols::icon("text.bubble", EnterprisePalette::accent()));
    QPalette tinted = palette();
    tinted.setColor(QPalette::ButtonText, EnterprisePalette::accent());
    setPalette(tinted);
    setToolTip(QStringLiteral("携带该服务端实体进入 IDE；不会在当前页面直接执行"));
    setAccessibleDescription(QStringLiteral("进入司法答疑 IDE 后选择能力并确认发送"));
    connect(this, &QPushButton::clicked, this, [this] { open(); });
}

void EnterpriseLegalIDECapabilityEntry::open()
{
    // The store takes its lock to publish the request, so the click leaves it to a worker.
    // The request is the user's: it is made even when the button goes meanwhile.
    runTask(
        this,
        [open = m_openLegalIDE, kind = m_contextKind.toStdString(),
         id = m_entityID.toStdString()](std::stop_token stop) { open(kind, id, stop); },
        [](TaskOutcome<void> /*outcome: the shell follows the published request*/) {},
        WhenOwnerGone::LetFinish);
}

} // namespace calderwick
