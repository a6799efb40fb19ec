#pragma once

#include "Calderwick/watcher/EnterpriseLegalWatcherLogic.h"

#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseTintedBox;

/// A card of the section: a vertical stack padded 16 with `spacing`, on the window background
/// in a rounded rectangle with a fine border.
[[nodiscard]] EnterpriseTintedBox *makeLegalWatcherCard(int spacing, QWidget *parent);

/// The right-hand column of the legal watcher section: the selected candidate, the evidence
/// digest, the dismissal reason, the lease length and the seven controlled actions. It edits
/// the section's state in place and hands a pressed action to the section's runner.
class EnterpriseLegalWatcherActionPanel final : public QWidget
{
    Q_OBJECT

public:
    /// `state` outlives the panel; `run` receives each pressed action.
    EnterpriseLegalWatcherActionPanel(EnterpriseLegalWatcherState &state,
                                      std::function<void(LegalWatcherAction)> run, QWidget *parent = nullptr);

    /// Draws the state again: the candidate, the inputs and every button's enabling.
    void render();

    [[nodiscard]] EnterpriseContentUnavailableView *emptyView() const { return m_empty; }
    [[nodiscard]] QWidget *candidateBlock() const { return m_block; }
    [[nodiscard]] QLabel *headingLabel() const { return m_heading; }
    [[nodiscard]] QLineEdit *digestField() const { return m_digest; }
    [[nodiscard]] QComboBox *reasonPicker() const { return m_reason; }
    [[nodiscard]] QLabel *leaseLabel() const { return m_lease; }
    [[nodiscard]] QToolButton *leaseDownButton() const { return m_leaseDown; }
    [[nodiscard]] QToolButton *leaseUpButton() const { return m_leaseUp; }
    [[nodiscard]] QPushButton *button(LegalWatcherAction action) const
    {
        return m_buttons.at(static_cast<std::size_t>(action));
    }

private:
    QWidget *buildCandidateBlock();
    QWidget *buildLeaseRow(QWidget *parent);
    QWidget *buttonRow(std::initializer_list<LegalWatcherAction> actions, QWidget *parent);
    void renderEnabling();
    void stepLease(int steps);

    EnterpriseLegalWatcherState &m_state;
    std::function<void(LegalWatcherAction)> m_run;
    EnterpriseContentUnavailableView *m_empty = nullptr;
    QWidget *m_block = nullptr;
    QLabel *m_heading = nullptr;
    QLineEdit *m_digest = nullptr;
    QComboBox *m_reason = nullptr;
    QLabel *m_lease = nullptr;
    QToolButton *m_leaseDown = nullptr;
    QToolButton *m_leaseUp = nullptr;
    std::array<QPushButton *, 7> m_buttons{};
};

} // namespace calderwick
