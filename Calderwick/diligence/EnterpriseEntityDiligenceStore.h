#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceCommands.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceOperations.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"
#include "Calderwick/diligence/EnterpriseEntityDiligenceActions.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

/// The state behind the entity due-diligence workbench: the subject list, the selected subject
/// and its detail, two busy flags and one line of message. The workbench makes one per showing,
/// from its actions; the store is its only road to the register and calls nothing else.
///
/// Loads. `refresh` and `select` each start a load run. Load runs may overlap freely: only the
/// newest run publishes, an overtaken one runs to its end and its results are dropped, and
/// `isLoading` stays true until the newest run has ended. A load stops early only when its
/// caller's token asks (never because the store goes away); a failed load clears the detail
/// and shows its error in `message`, keeping the list and the selection. A successful detail
/// load clears `message`.
///
/// Writes. One write runs at a time. The six writes that belong to a subject throw
/// `invalidPathSegment` at once when nothing is selected, also while another write runs. A
/// write started while another runs sends nothing, changes nothing and returns false, so that
/// its form is not closed as if it had saved. A write that was sent is never stopped; it ends
/// through its `done`, on the GUI thread: a failure with the error (`message` untouched, no
/// reload), a success with none once the full reload that follows it has ended. During that
/// reload `message` reads the success text, until a detail load clears it.
///
/// Everything runs on the GUI thread; the actions run off it through `runTask`, and a `done` is
/// called only while the store lives. A detail load reads the subject, then its five lists
/// together, so a subject that fails reads no list.
class EnterpriseEntityDiligenceStore final : public QObject
{
    Q_OBJECT

public:
    /// Called when a load run has ended, whether or not it was overtaken.
    using LoadDone = std::function<void()>;
    /// Called when a write has ended: no error once it and its reload are done.
    using WriteDone = std::function<void(std::exception_ptr error)>;

    static inline const QString kWriteAcceptedMessage = QStringLiteral("写入已提交并通过严格响应校验。");

    explicit EnterpriseEntityDiligenceStore(EnterpriseEntityDiligenceActions actions,
                                            QObject *parent = nullptr);

    /// In the order the service listed them; never sorted.
    [[nodiscard]] const std::vector<brannoway::EnterpriseEntityDiligenceSubject> &subjects() const
    {
        return m_subjects;
    }
    [[nodiscard]] const std::optional<std::string> &selectedSubjectID() const { return m_selectedSubjectID; }
    /// The listed subject whose `id` is selected; none when nothing is selected or it is not listed.
    [[nodiscard]] std::optional<brannoway::EnterpriseEntityDiligenceSubject> selectedSubject() const;
    /// The selected subject's detail as loaded.
    [[nodiscard]] const brannoway::diligence::EnterpriseEntityDiligenceDetail &detail() const
    {
        return m_detail;
    }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool isSubmitting() const { return m_isSubmitting; }
    /// The last load error, or the success text of a write.
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }

    /// Reloads the list; keeps the selection while it is listed, else selects the first subject
    /// (none for an empty list); then reloads the selected subject's detail.
    void refresh(std::stop_token stop = {}, LoadDone done = {});
    /// Selects `subjectID` (listed or not, the current one too) and reloads its detail. The
    /// detail shown before stays until the new one arrives or an error clears it.
    void select(const std::string &subjectID, std::stop_token stop = {}, LoadDone done = {});

    /// Each returns false, sending nothing, while another write runs.
    [[nodiscard]] bool createSubject(const brannoway::EnterpriseEntitySubjectCreate &command,
                                     WriteDone done = {});
    [[nodiscard]] bool createAuthorization(const brannoway::EnterpriseEntityAuthorizationCreate &command,
                                           WriteDone done = {});
    /// Revokes under the selected subject; of the record only its `id` is sent.
    [[nodiscard]] bool
    revokeAuthorization(const brannoway::EnterpriseEntityDiligenceAuthorization &authorization,
                        const brannoway::EnterpriseEntityAuthorizationRevoke &command, WriteDone done = {});
    [[nodiscard]] bool createSnapshot(const brannoway::EnterpriseEntitySnapshotCreate &command,
                                      WriteDone done = {});
    [[nodiscard]] bool createRelationship(const brannoway::EnterpriseEntityRelationshipCreate &command,
                                          WriteDone done = {});
    [[nodiscard]] bool createCorrection(const brannoway::EnterpriseEntityCorrectionCreate &command,
                                        WriteDone done = {});
    /// Resolves under the selected subject; of the record only its `id` is sent.
    [[nodiscard]] bool resolveCorrection(const brannoway::EnterpriseEntityDiligenceCorrection &correction,
                                         const brannoway::EnterpriseEntityCorrectionResolve &command,
                                         WriteDone done = {});

signals:
    void subjectsChanged();
    void selectedSubjectIDChanged();
    void detailChanged();
    void isLoadingChanged();
    void isSubmittingChanged();
    void messageChanged();

private:
    /// A blocking write through the actions, run off the GUI thread.
    using Write = std::function<void(std::stop_token)>;

    std::uint64_t startRun();
    void finishRun(std::uint64_t marker, const LoadDone &done);
    void refreshDetail(std::uint64_t marker, std::stop_token stop, LoadDone then);
    /// The selected identifier, or `invalidPathSegment`.
    std::string requireSelection() const;
    bool submit(Write write, WriteDone done);
    /// `submit` of `write(selected subject, arguments...)`.
    template <typename Action, typename... Arguments>
    bool submitOnSelection(const Action &write, WriteDone done, Arguments... arguments);

    void setSubjects(std::vector<brannoway::EnterpriseEntityDiligenceSubject> subjects);
    void setSelectedSubjectID(std::optional<std::string> subjectID);
    void setDetail(brannoway::diligence::EnterpriseEntityDiligenceDetail detail);
    void clearDetail();
    void setLoading(bool loading);
    void setSubmitting(bool submitting);
    void setMessage(std::optional<QString> message);

    const EnterpriseEntityDiligenceActions m_actions;
    std::vector<brannoway::EnterpriseEntityDiligenceSubject> m_subjects;
    std::optional<std::string> m_selectedSubjectID;
    brannoway::diligence::EnterpriseEntityDiligenceDetail m_detail;
    bool m_isLoading = false;
    bool m_isSubmitting = false;
    std::optional<QString> m_message;
    /// The marker of the newest load run.
    std::uint64_t m_generation = 0;
};

} // namespace calderwick
