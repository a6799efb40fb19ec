#include "EnterpriseLegalIDECapabilityEntry.h"

#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Calderwick/kit/EnterprisePalette.h"
#include "Calderwick/kit/EnterpriseSymbols.h"
#include "Calderwick/kit/WorkspaceModel.h"

namespace calderwick {

EnterpriseLegalIDECapabilityEntry::EnterpriseLegalIDECapabilityEntry(WorkspaceModel *model,
                                                                     QString contextKind, QString entityID,
                                                                     QWidget *parent)
    : QPushButton(QStringLiteral("司法答疑 IDE"), parent)
    , m_workspace(model->workspace())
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

void EnterpriseLegalIDECapabilityEntry::open() const
{
    if (const std::shared_ptr<brannoway::EnterpriseWorkspace> workspace = m_workspace.lock())
        brannoway::legalide::openLegalIDE(*workspace, m_contextKind.toStdString(), m_entityID.toStdString());
}

} // namespace calderwick
