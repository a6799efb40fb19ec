#pragma once

#include "Calderwick/agents/EnterpriseGovernedTaskActions.h"
#include "Calderwick/agents/EnterpriseGovernedTaskLogic.h"
#include "Calderwick/kit/EnterpriseTintedBox.h"

#include <QColor>
#include <QGroupBox>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace calderwick {

// Pieces the task card and its two consent panels share.

/// A caption line: in the colour given (secondary text without one), semibold when asked.
QLabel *captionLine(const QString &text, const std::optional<QColor> &color, bool semibold, QWidget *parent);
/// A two-column grid of caption rows, 14 points between columns and 5 between rows.
QGridLayout *captionGrid();
/// Appends a row: the label in secondary text, the value selectable. Returns the value's label.
QLabel *addCaptionRow(QGridLayout *grid, const QString &label, const QString &value, QWidget *parent);
/// The light grey behind a receipt or a processor's rows.
QColor lightShade(const QPalette &palette);
/// A section title in the callout size, semibold.
QLabel *calloutTitle(const QString &text, QWidget *parent);

/// The column of a consent panel: 4 points around its parts and 12 between them.
QVBoxLayout *panelColumn(QWidget *panel);

/// Removes the widgets `host` holds directly. The pressed button may be among them, so they
/// leave at once but are deleted once its click is over.
void discardChildren(QWidget *host);
/// A new content widget for `host`, whose layout is `hostStack`: a vertical stack with
/// `spacing` and no margins, returned as its layout. Show the content once it is filled.
QVBoxLayout *freshContent(QWidget *host, QVBoxLayout *hostStack, int spacing);
/// Asks for the reload of the task list and runs `reloaded` once it has ended (at once
/// without a reload to ask for).
void requestTaskRefresh(const EnterpriseTaskRefresh &refresh, std::function<void()> reloaded);

/// What the two consent panels of a task card share: the task commands, the reload of the
/// task list they ask for, and whether the panel has been shown, after which a change of its
/// binding resets it.
class EnterpriseGovernedTaskPanel : public QGroupBox
{
    Q_OBJECT

protected:
    EnterpriseGovernedTaskPanel(EnterpriseGovernedTaskActions actions, EnterpriseTaskRefresh onTaskRefresh,
                                QWidget *parent);

    void showEvent(QShowEvent *event) override;

    /// Hands `state` the task and binding the card now has (see `rebindPanelState`).
    template <typename State, typename Version>
    void rebind(State &state, brannoway::EnterpriseGovernedAgentTaskResponse task, std::string resourceID,
                Version expectedVersion) const
    {
        rebindPanelState(state, std::move(task), std::move(resourceID), expectedVersion, m_appeared);
    }

    EnterpriseGovernedTaskActions m_actions;
    EnterpriseTaskRefresh m_onTaskRefresh;

private:
    bool m_appeared = false;
};

inline QString qText(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace calderwick
