#pragma once

#include "Calderwick/registers/GenerationLoader.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherActions.h"
#include "Calderwick/watcher/EnterpriseLegalWatcherLogic.h"

#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <stop_token>
#include <vector>

class QLabel;
class QPushButton;
class QShowEvent;
class QVBoxLayout;

namespace calderwick {

class EnterpriseContentUnavailableView;
class EnterpriseLegalWatcherActionPanel;

/// The legal watcher section: the review queue of candidates the service's watchers found,
/// the in-app notification intents about them, and the reviewer's action panel.
///
/// The section keeps only what it loaded last. One load or action runs at a time (the state's
/// `isWorking`); a load reads both lists side by side and replaces them only when both
/// arrive. An action that the service accepted is reported as done even when the reload after
/// it fails; the reload's error then shows beside it. Loads stop when the section goes;
/// an action's call runs to its end.
class EnterpriseLegalWatcherView final : public QWidget
{
    Q_OBJECT

public:
    explicit EnterpriseLegalWatcherView(EnterpriseLegalWatcherActions actions, QWidget *parent = nullptr);

    [[nodiscard]] const EnterpriseLegalWatcherState &state() const { return m_state; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QWidget *errorLine() const { return m_error.line; }
    [[nodiscard]] QLabel *errorLabel() const { return m_error.text; }
    [[nodiscard]] QWidget *successLine() const { return m_success.line; }
    [[nodiscard]] QLabel *successLabel() const { return m_success.text; }
    [[nodiscard]] QLabel *candidateCountLabel() const { return m_candidateCount; }
    [[nodiscard]] EnterpriseContentUnavailableView *emptyQueueView() const { return m_emptyQueue; }
    /// The candidate rows in list order.
    [[nodiscard]] const std::vector<QPushButton *> &candidateRows() const { return m_candidateRows; }
    [[nodiscard]] QLabel *intentCountLabel() const { return m_intentCount; }
    [[nodiscard]] QLabel *noIntentsLabel() const { return m_noIntents; }
    /// The intent rows in list order.
    [[nodiscard]] const std::vector<QWidget *> &intentRows() const { return m_intentRows; }
    /// The "标记已读" button of the intent row `index`, or null when it offers none.
    [[nodiscard]] QPushButton *acknowledgeButton(std::size_t index) const;
    [[nodiscard]] EnterpriseLegalWatcherActionPanel *actionPanel() const { return m_panel; }

    /// The guarded load of appearance and "刷新": nothing while a load or action runs.
    void reload();
    /// The runner: nothing while a load or action runs; else `operation`, then both lists
    /// again; on success the digest emptied and `successText` shown.
    void execute(const QString &successText, std::function<void(std::stop_token)> operation);

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// A line of one message: its symbol and its text, shown while there is a message.
    struct MessageLine
    {
        QWidget *line = nullptr;
        QLabel *text = nullptr;
    };

    QWidget *buildHeader(QWidget *parent);
    QWidget *buildNotices(QWidget *parent);
    MessageLine buildMessageLine(std::string symbol, const QColor &color, QWidget *parent);
    QWidget *buildCandidateList(QWidget *parent);
    QWidget *buildIntentList(QWidget *parent);

    /// Reads both lists; `done` gets the failure, or null once both lists were applied.
    void fetchCenter(std::function<void(std::exception_ptr)> done);
    void runAction(LegalWatcherAction action);
    void acknowledge(const std::string &intentID);

    void render();
    void renderCandidates();
    void renderIntents();

    EnterpriseLegalWatcherActions m_actions;
    EnterpriseLegalWatcherState m_state;
    GenerationLoader m_loader;
    bool m_shown = false;

    QPushButton *m_refresh = nullptr;
    MessageLine m_error;
    MessageLine m_success;
    QLabel *m_candidateCount = nullptr;
    EnterpriseContentUnavailableView *m_emptyQueue = nullptr;
    QVBoxLayout *m_candidateStack = nullptr;
    std::vector<QPushButton *> m_candidateRows;
    QLabel *m_intentCount = nullptr;
    QLabel *m_noIntents = nullptr;
    QVBoxLayout *m_intentStack = nullptr;
    std::vector<QWidget *> m_intentRows;
    std::vector<QPushButton *> m_acknowledgeButtons;
    EnterpriseLegalWatcherActionPanel *m_panel = nullptr;
};

} // namespace calderwick
