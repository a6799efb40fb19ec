/*
 * Runs the diligence store: load runs that may overlap with only the newest publishing, and
 * one-at-a-time writes that reload everything on success. `startRun` gives each load run a marker
 * from `m_generation`, and callbacks compare it with the current counter before touching state.
 * `refresh` loads the list, settles the selection and chains into `refreshDetail` under the same
 * marker, while `select` goes straight to `refreshDetail`. Writes pass through `submit`, which
 * holds `m_isSubmitting` from sending until the follow-up `refresh` ends. The `set...` helpers
 * emit their signal only on a change.
 */
#include "EnterpriseEntityDiligenceStore.h"

#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Calderwick/kit/StoppedByEither.h"
#include "Calderwick/kit/TaskRunner.h"
#include "Calderwick/kit/UserMessage.h"

#include <algorithm>
#include <utility>

namespace calderwick {

namespace {

using brannoway::EnterpriseEntityDiligenceSubject;
using brannoway::diligence::EnterpriseEntityDiligenceDetail;

/// The selected subject and its detail, read together.
struct SubjectDetail
{
    // Carried from the worker as one task result, so the subject and its detail are published
    // together or not at all.
    EnterpriseEntityDiligenceSubject subject;
    EnterpriseEntityDiligenceDetail detail;
};

} // namespace

EnterpriseEntityDiligenceStore::EnterpriseEntityDiligenceStore(EnterpriseEntityDiligenceActions actions,
                                                               QObject *parent)
    : QObject(parent)
    , m_actions(std::move(actions))
{
}

std::optional<EnterpriseEntityDiligenceSubject> EnterpriseEntityDiligenceStore::selectedSubject() const
{
    if (!m_selectedSubjectID)
        return std::nullopt;
    // After `select` with an id absent from the list, this finds nothing while
    // `m_selectedSubjectID` stays set.
    const auto found = std::find_if(m_subjects.begin(), m_subjects.end(), [this](const auto &subject) {
        return subject.id == *m_selectedSubjectID;
    });
    if (found == m_subjects.end())
        return std::nullopt;
    return *found;
}

// Loads

std::uint64_t EnterpriseEntityDiligenceStore::startRun()
{
    // Pre-increment: if a refresh takes 4 and a select then takes 5, the refresh's callbacks see 4
    // != 5 and drop their results.
    const std::uint64_t marker = ++m_generation;
    setLoading(true);
    return marker;
}

void EnterpriseEntityDiligenceStore::finishRun(std::uint64_t marker, const LoadDone &done)
{
    // An overtaken run leaves the flag alone because the newer run still owns it; `done` still
    // fires, so every caller hears its run end.
    if (marker == m_generation)
        setLoading(false);
    if (done)
        done();
}

void EnterpriseEntityDiligenceStore::refresh(std::stop_token stop, LoadDone done)
{
    const std::uint64_t marker = startRun();
    runTask(
        this, stoppedByEither(m_actions.loadEntityDiligenceSubjects, stop),
        [this, marker, stop, done](TaskOutcome<std::vector<EnterpriseEntityDiligenceSubject>> outcome) {
            // Overtaken: the fetched list is discarded, but the run still ends through `finishRun`
            // so this caller's `done` is called.
            if (marker != m_generation)
                return finishRun(marker, done);
            if (!outcome.succeeded()) {
                clearDetail();
                setMessage(userMessage(outcome.error));
                return finishRun(marker, done);
            }
            std::vector<EnterpriseEntityDiligenceSubject> subjects = std::move(*outcome.value);
            // Tested before `setSubjects` replaces the list. With "b" selected, a new list [a, b]
            // keeps "b", [a, c] moves to "a", and an empty list selects none.
            const bool selectionListed =
                m_selectedSubjectID &&
                std::any_of(subjects.begin(), subjects.end(),
                            [this](const auto &subject) { return subject.id == *m_selectedSubjectID; });
            std::optional<std::string> first;
            if (!subjects.empty())
                first = subjects.front().id;
            setSubjects(std::move(subjects));
            if (!selectionListed)
                setSelectedSubjectID(std::move(first));
            // Same marker and token, so a run started meanwhile also makes this detail be
            // discarded; `done` waits for the detail load to end.
            refreshDetail(marker, stop, [this, marker, done] { finishRun(marker, done); });
        },
        WhenOwnerGone::LetFinish);
}

void EnterpriseEntityDiligenceStore::select(const std::string &subjectID, std::stop_token stop, LoadDone done)
{
    setSelectedSubjectID(subjectID);
    const std::uint64_t marker = startRun();
    refreshDetail(marker, std::move(stop), [this, marker, done] { finishRun(marker, done); });
}

void EnterpriseEntityDiligenceStore::refreshDetail(std::uint64_t marker, std::stop_token stop, LoadDone then)
{
    // Without a selection there is nothing to wait for, and nothing a newer run could overtake.
    if (!m_selectedSubjectID) {
        clearDetail();
        return then();
    }
    runTask(
        this,
        stoppedByEither(
            [subject = m_actions.loadEntityDiligenceSubject, detail = m_actions.loadEntityDiligenceDetail,
             subjectID = *m_selectedSubjectID](std::stop_token token) {
                // Runs on the worker thread; if reading the subject throws, the detail call is
                // never made and the whole task fails.
                EnterpriseEntityDiligenceSubject loaded = subject(subjectID, token);
                return SubjectDetail{std::move(loaded), detail(subjectID, token)};
            },
            std::move(stop)),
        [this, marker, then = std::move(then)](TaskOutcome<SubjectDetail> outcome) {
            if (marker == m_generation) {
                if (outcome.succeeded()) {
                    SubjectDetail &loaded = *outcome.value;
                    // Copies the list and replaces only the entry with the loaded subject's id; if
                    // it is no longer listed, nothing is replaced and the detail is still
                    // published.
                    std::vector<EnterpriseEntityDiligenceSubject> subjects = m_subjects;
                    std::replace_if(
                        subjects.begin(), subjects.end(),
                        [&loaded](const auto &subject) { return subject.id == loaded.subject.id; },
                        loaded.subject);
                    setSubjects(std::move(subjects));
                    setDetail(std::move(loaded.detail));
                    // Any message is cleared here, including the write success text that `submit`
                    // set before its reload.
                    setMessage(std::nullopt);
                } else {
                    clearDetail();
                    setMessage(userMessage(outcome.error));
                }
            }
            then();
        },
        WhenOwnerGone::LetFinish);
}

// Writes

std::string EnterpriseEntityDiligenceStore::requireSelection() const
{
    if (!m_selectedSubjectID)
        throw brannoway::EnterpriseEntityDiligenceContractError::invalidPathSegment();
    return *m_selectedSubjectID;
}

template <typename Action, typename... Arguments>
bool EnterpriseEntityDiligenceStore::submitOnSelection(const Action &write, WriteDone done,
                                                       Arguments... arguments)
{
    // `requireSelection()` runs while the lambda is built, before `submit` is entered, so it
    // throws even while a write runs. The subject id is captured by value, which fixes the target
    // against later selection changes.
    return submit([write, subjectID = requireSelection(), ... arguments = std::move(arguments)](
                      std::stop_token stop) { (void)write(subjectID, arguments..., stop); },
                  std::move(done));
}

bool EnterpriseEntityDiligenceStore::submit(Write write, WriteDone done)
{
    // A second write returns false without sending anything, so its caller can keep its form open.
    if (m_isSubmitting)
        return false;
    setSubmitting(true);
    runTask(
        this, std::move(write),
        [this, done = std::move(done)](TaskOutcome<void> outcome) {
            // On failure the busy flag drops at once; no reload runs and `message` keeps its
            // value.
            if (!outcome.succeeded()) {
                setSubmitting(false);
                if (done)
                    done(outcome.error);
                return;
            }
            // Set before the reload so it shows while the reload runs, until that reload's
            // successful detail load clears it.
            setMessage(kWriteAcceptedMessage);
            // Default token, so no caller can stop this reload. `m_isSubmitting` stays true until
            // it ends, and `done(nullptr)` fires even if the reload failed or was overtaken.
            refresh({}, [this, done] {
                setSubmitting(false);
                if (done)
                    done(nullptr);
            });
        },
        WhenOwnerGone::LetFinish);
    return true;
}

bool EnterpriseEntityDiligenceStore::createSubject(const brannoway::EnterpriseEntitySubjectCreate &command,
                                                   WriteDone done)
{
    // The one write that needs no selection, so it calls `submit` directly.
    return submit([create = m_actions.createEntityDiligenceSubject,
                   command](std::stop_token stop) { (void)create(command, stop); },
                  std::move(done));
}

bool EnterpriseEntityDiligenceStore::createAuthorization(
    const brannoway::EnterpriseEntityAuthorizationCreate &command, WriteDone done)
{
    return submitOnSelection(m_actions.createEntityDiligenceAuthorization, std::move(done), command);
}

bool EnterpriseEntityDiligenceStore::revokeAuthorization(
    const brannoway::EnterpriseEntityDiligenceAuthorization &authorization,
    const brannoway::EnterpriseEntityAuthorizationRevoke &command, WriteDone done)
{
    return submitOnSelection(m_actions.revokeEntityDiligenceAuthorization, std::move(done), authorization.id,
                             command);
}

bool EnterpriseEntityDiligenceStore::createSnapshot(const brannoway::EnterpriseEntitySnapshotCreate &command,
                                                    WriteDone done)
{
    return submitOnSelection(m_actions.createEntityDiligenceSnapshot, std::move(done), command);
}

bool EnterpriseEntityDiligenceStore::createRelationship(
    const brannoway::EnterpriseEntityRelationshipCreate &command, WriteDone done)
{
    return submitOnSelection(m_actions.createEntityDiligenceRelationship, std::move(done), command);
}

bool EnterpriseEntityDiligenceStore::createCorrection(
    const brannoway::EnterpriseEntityCorrectionCreate &command, WriteDone done)
{
    return submitOnSelection(m_actions.createEntityDiligenceCorrection, std::move(done), command);
}

bool EnterpriseEntityDiligenceStore::resolveCorrection(
    const brannoway::EnterpriseEntityDiligenceCorrection &correction,
    const brannoway::EnterpriseEntityCorrectionResolve &command, WriteDone done)
{
    return submitOnSelection(m_actions.resolveEntityDiligenceCorrection, std::move(done), correction.id,
                             command);
}

// State

void EnterpriseEntityDiligenceStore::setSubjects(std::vector<EnterpriseEntityDiligenceSubject> subjects)
{
    // Kept as received even when equal, so that the texts are the service's latest.
    const bool changed = subjects != m_subjects;
    m_subjects = std::move(subjects);
    if (changed)
        emit subjectsChanged();
}

void EnterpriseEntityDiligenceStore::setSelectedSubjectID(std::optional<std::string> subjectID)
{
    if (subjectID == m_selectedSubjectID)
        return;
    m_selectedSubjectID = std::move(subjectID);
    emit selectedSubjectIDChanged();
}

void EnterpriseEntityDiligenceStore::setDetail(EnterpriseEntityDiligenceDetail detail)
{
    // Compared before the move; an equal detail is still stored but emits no `detailChanged`.
    const bool changed = detail != m_detail;
    m_detail = std::move(detail);
    if (changed)
        emit detailChanged();
}

void EnterpriseEntityDiligenceStore::clearDetail()
{
    setDetail({});
}

void EnterpriseEntityDiligenceStore::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void EnterpriseEntityDiligenceStore::setSubmitting(bool submitting)
{
    if (submitting == m_isSubmitting)
        return;
    m_isSubmitting = submitting;
    emit isSubmittingChanged();
}

void EnterpriseEntityDiligenceStore::setMessage(std::optional<QString> message)
{
    if (message == m_message)
        return;
    m_message = std::move(message);
    emit messageChanged();
}

} // namespace calderwick
