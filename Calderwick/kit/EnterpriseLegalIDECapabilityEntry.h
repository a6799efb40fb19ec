#pragma once

#include <QPushButton>
#include <QString>

#include <functional>
#include <stop_token>
#include <string>

namespace calderwick {

/// Hands an entity to the workspace's `openLegalIDE`: blocks, so it runs off the GUI thread.
using EnterpriseLegalIDEOpening =
    std::function<void(const std::string &contextKind, const std::string &entityID, std::stop_token)>;

/// The borderless button that a screen puts beside one entity of the service to open the
/// legal IDE on it. Choosing it hands the kind and the identifier, as given, to
/// `openLegalIDE` through the task helper and does nothing else: the workspace checks and
/// normalises them and ignores what it does not accept, and the shell follows the request it
/// publishes. It runs no capability and sends nothing.
class EnterpriseLegalIDECapabilityEntry final : public QPushButton
{
    Q_OBJECT

public:
    EnterpriseLegalIDECapabilityEntry(EnterpriseLegalIDEOpening openLegalIDE, QString contextKind,
                                      QString entityID, QWidget *parent = nullptr);

    [[nodiscard]] const QString &contextKind() const { return m_contextKind; }
    [[nodiscard]] const QString &entityID() const { return m_entityID; }

private:
    void open();

    EnterpriseLegalIDEOpening m_openLegalIDE;
    QString m_contextKind;
    QString m_entityID;
};

} // namespace calderwick
