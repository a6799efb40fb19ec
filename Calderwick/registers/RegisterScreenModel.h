#pragma once

#include "Calderwick/kit/EnterpriseRowWrites.h"
#include "Calderwick/registers/GenerationLoader.h"
#include "Calderwick/registers/RegisterKind.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {

/// The state of one register screen, without widgets: a list per kind and per lookup, the busy
/// flag and the error of the last failed load. It is fed by the kinds' and lookups' list
/// actions alone (never by the store), one call after another on worker threads, and tells
/// of each change with `changed()`. Loads are numbered (GenerationLoader): a newer load
/// supersedes an older one, whose lists, error and end of the spinner are dropped.
class RegisterScreenModel final : public QObject
{
    Q_OBJECT

public:
    RegisterScreenModel(std::shared_ptr<const RegisterDescription> description, std::string projectID,
                        bool canRead, bool canWrite, QObject *parent = nullptr);
    ~RegisterScreenModel() override;

    [[nodiscard]] const RegisterDescription &description() const { return *m_description; }
    [[nodiscard]] const std::shared_ptr<const RegisterDescription> &sharedDescription() const
    {
        return m_description;
    }
    [[nodiscard]] const std::string &projectID() const { return m_projectID; }
    /// With `MutateOnly` permissions reading is never gated.
    [[nodiscard]] bool canRead() const;
    [[nodiscard]] bool canWrite() const { return m_canWrite; }

    [[nodiscard]] const std::vector<RegisterRow> &rows(std::size_t kind) const { return m_rows.at(kind); }
    /// The records of a lookup, or of a kind as links.
    [[nodiscard]] std::vector<RegisterLink> links(const std::string &source) const;
    [[nodiscard]] std::size_t linkCount(const std::string &source) const;
    [[nodiscard]] bool isLoading() const { return m_loader.isRunning(); }
    [[nodiscard]] const std::optional<std::string> &error() const { return m_error; }
    /// The last load that ended failed (or was refused).
    [[nodiscard]] bool lastLoadFailed() const { return m_loadFailed; }
    /// Every kind's list is empty.
    [[nodiscard]] bool isEmpty() const;
    /// Moves on each time the kind's list is replaced, so that a view redraws its rows only then.
    [[nodiscard]] std::uint64_t rowsRevision(std::size_t kind) const { return m_rowsRevisions.at(kind); }
    /// The kind's create control is offered: write permission and its prerequisites met.
    [[nodiscard]] bool canCreate(std::size_t kind) const;
    /// A row's reassess control is on: write permission and a status that is not closed.
    [[nodiscard]] bool canReassess(const RegisterRow &row) const;

    /// `KindPicker` layout: the kind the picker chooses, and the kind of the rows on screen (the
    /// kind of the last list published; the chosen one before any).
    [[nodiscard]] std::size_t selectedKind() const { return m_selectedKind; }
    [[nodiscard]] std::size_t shownKind() const { return m_shownKind; }
    /// Chooses another kind and loads it; choosing the chosen kind does nothing.
    void selectKind(std::size_t kind);

    /// Runs the register's note action `index`: its answer, or its failure's message, becomes
    /// the error line when it ends. Nothing is cleared first. A press while the action runs
    /// does nothing; a load does not hold it back.
    void runNoteAction(std::size_t index);
    /// The note action's button is on: write permission, and that action not running.
    [[nodiscard]] bool canRunNoteAction(std::size_t index) const;

    /// The embedding screen's new permissions (its user's rights changed). Nothing is loaded or
    /// dropped: the lists stay as they are until the next load.
    void setPermissions(bool canRead, bool canWrite);

    /// Starts a load, superseding any running one. Without read permission it empties the
    /// kinds' lists and calls nothing.
    void load();
    /// Stops the running load; it shows nothing more.
    void stopLoading();
    /// Loads when `view` is first shown other than by the window system; later shows do nothing.
    void loadOnFirstShow(QObject *view);

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pending;

    void loadKind(std::uint64_t generation, std::stop_token stop, std::size_t kind,
                  std::shared_ptr<Pending> pending);
    void loadLookup(std::uint64_t generation, std::stop_token stop, std::size_t lookup);
    /// A `RefuseLoad` register refuses the list: one of its records crosses the boundary.
    [[nodiscard]] bool refuses(const std::vector<RegisterRow> &rows) const;
    void replaceRows(std::size_t kind, std::vector<RegisterRow> rows);
    /// Replaces a kind's list with a load's answer.
    void publishRows(std::size_t kind, std::vector<RegisterRow> rows);
    void endWithError(std::uint64_t generation, std::string message);
    void end(std::uint64_t generation);

    std::shared_ptr<const RegisterDescription> m_description;
    std::string m_projectID;
    bool m_canRead;
    bool m_canWrite;
    std::vector<std::vector<RegisterRow>> m_rows;
    std::vector<std::vector<RegisterLink>> m_lookups;
    /// The last revision given, and the one each kind's list was last replaced at.
    std::uint64_t m_rowsRevision = 0;
    std::vector<std::uint64_t> m_rowsRevisions;
    std::optional<std::string> m_error;
    GenerationLoader m_loader;
    /// The note actions that run, by title.
    EnterpriseRowWrites m_noteActions{[this] { emit changed(); }};
    bool m_loadFailed = false;
    std::size_t m_selectedKind = 0;
    std::size_t m_shownKind = 0;
};

} // namespace calderwick
