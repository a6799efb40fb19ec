#pragma once

#include <QPushButton>
#include <QString>

#include <memory>

namespace brannoway {
class EnterpriseWorkspace;
}

namespace calderwick {

class WorkspaceModel;

/// The borderless button that a screen puts beside one entity of the service to open the
/// legal IDE on it. Choosing it hands the kind and the identifier, as given, to the
/// workspace's `openLegalIDE` and does nothing else: the workspace checks and normalises them
/// and ignores what it does not accept, and the shell follows the request it publishes. It
/// runs no capability and sends nothing.
class EnterpriseLegalIDECapabilityEntry : public QPushButton
{
    Q_OBJECT

public:
    EnterpriseLegalIDECapabilityEntry(WorkspaceModel *model, QString contextKind, QString entityID,
                                      QWidget *parent = nullptr);

    [[nodiscard]] const QString &contextKind() const { return m_contextKind; }
    [[nodiscard]] const QString &entityID() const { return m_entityID; }

private:
    void open() const;

    std::weak_ptr<brannoway::EnterpriseWorkspace> m_workspace;
    QString m_contextKind;
    QString m_entityID;
};

} // namespace calderwick
