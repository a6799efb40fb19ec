#pragma once

#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffActions.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffLogic.h"
#include "Calderwick/kit/EnterpriseRowWrites.h"
#include "Calderwick/registers/RegisterPanel.h"

#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class QPushButton;
class QToolButton;

namespace calderwick {

class RegisterFormView;

/// The structured legal diff register (F07) of one outbound project: its artifact versions,
/// with a form that registers a first or a next version; the diffs the service computes between
/// a version and its previous one; a candidate review of every item of a diff; and a metadata
/// export receipt. One collapsible group, closed at first. It always loads; `canMutate` (the
/// company owner) offers the writes.
///
/// Loads are numbered: the newest started decides both lists, which are replaced together or
/// not at all. The busy state counts the operations in flight. Writes run to their end when the
/// view goes. The receipt button is off while its own receipt runs (a load leaves it on); after
/// a version is appended, the new version becomes the form's base. Every reader may read it: new
/// rights only redraw it.
class EnterpriseStructuredLegalDiffLifecycleView final : public RegisterPanel
{
    Q_OBJECT

public:
    EnterpriseStructuredLegalDiffLifecycleView(std::string projectID, bool canMutate,
                                               EnterpriseStructuredLegalDiffActions actions,
                                               QWidget *parent = nullptr);
    ~EnterpriseStructuredLegalDiffLifecycleView() override;

    [[nodiscard]] const EnterpriseStructuredDiffState &state() const { return m_state; }
    /// The embedding sheet's new write permission.
    void setCanMutate(bool canMutate);

    [[nodiscard]] QToolButton *header() const { return m_header; }
    [[nodiscard]] QPushButton *refreshButton() const { return m_refresh; }
    [[nodiscard]] QPushButton *receiptButton() const { return m_receipt; }
    [[nodiscard]] EnterpriseProgressIndicator *spinner() const { return m_spinner; }
    [[nodiscard]] QLabel *messageLine() const { return m_message; }
    [[nodiscard]] RegisterFormView *artifactForm() const { return m_artifactForm; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    [[nodiscard]] QLabel *noArtifactsLine() const { return m_noArtifacts; }
    [[nodiscard]] QGroupBox *reviewBox() const { return m_reviewBox; }
    [[nodiscard]] RegisterFormView *reviewForm() const { return m_reviewForm; }
    /// Per artifact row, its diff button (null for a first version); per diff row, its review button.
    [[nodiscard]] const std::vector<QPushButton *> &diffButtons() const { return m_diffButtons; }
    [[nodiscard]] const std::vector<QPushButton *> &reviewButtons() const { return m_reviewButtons; }
    [[nodiscard]] const std::vector<QGroupBox *> &artifactRows() const { return m_artifactRows; }
    [[nodiscard]] const std::vector<QGroupBox *> &diffRows() const { return m_diffRows; }

protected:
    void stored(int group) override;
    /// A load is one more operation in flight, until it has ended.
    void loadBegun() override;
    void loadEnded() override;
    /// The lines, the title and every control's state.
    void renderOwnFrame() override;

private:
    /// What a write that succeeded shows, and the version it registered, if any.
    struct WriteDone
    {
        std::string message;
        std::string registeredID;
    };

    QWidget *buildContent();
    /// Both lists, the diffs asked for only once the artifacts have answered.
    [[nodiscard]] RegisterPanelStep listsStep();
    /// Starts a write: busy, both lines cleared.
    void begin();
    /// Runs `write` (answering a `WriteDone`) off the GUI thread as the write `key`, then shows
    /// its success line and calls `succeeded`, or shows its failure; the write runs to its end
    /// when the view goes.
    template <typename Write>
    void runWrite(std::string key, Write write, std::function<void(const WriteDone &)> succeeded);
    void saveArtifact();
    void createDiff(const brannoway::EnterpriseStructuredArtifactRecord &version);
    void createReview(const brannoway::EnterpriseStructuredDiffRecord &diff);
    void exportReceipt();
    /// The rows, after the lists were replaced.
    void rebuildRows();

    EnterpriseStructuredLegalDiffActions m_actions;
    EnterpriseStructuredDiffState m_state;
    EnterpriseRowWrites m_writes{[this] { renderFrame(); }};

    QToolButton *m_header = nullptr;
    QWidget *m_content = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_receipt = nullptr;
    EnterpriseProgressIndicator *m_spinner = nullptr;
    QLabel *m_message = nullptr;
    RegisterFormView *m_artifactForm = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_noArtifacts = nullptr;
    QVBoxLayout *m_artifactList = nullptr;
    QGroupBox *m_reviewBox = nullptr;
    RegisterFormView *m_reviewForm = nullptr;
    QVBoxLayout *m_diffList = nullptr;
    std::vector<QGroupBox *> m_artifactRows;
    std::vector<QGroupBox *> m_diffRows;
    std::vector<QPushButton *> m_diffButtons;
    std::vector<QPushButton *> m_reviewButtons;
};

struct EnterpriseGlobalProjectSheetRow;

/// The structured diff register's row of the project sheet, written by the company owner alone,
/// in the data and AI register's section.
[[nodiscard]] EnterpriseGlobalProjectSheetRow enterpriseStructuredLegalDiffRow();

} // namespace calderwick
