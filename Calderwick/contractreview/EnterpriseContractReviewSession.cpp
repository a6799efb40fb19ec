/*
 * Keeps the profile, analysis, error and busy state of one contract screening dialog and announces
 * each change through `changed`. Each piece of work is stamped with a fresh random generation
 * token when it starts. Its completion returns on the GUI thread and is dropped unless the token
 * still matches, so invalidate, or any newer preparation or analysis, silences older work. Before
 * and after the work, each entry point also checks the stop token and whether the dialog is still
 * current, and it clears the whole state when either check fails.
 */
#include "EnterpriseContractReviewSession.h"

#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/support/Digest.h"
#include "Calderwick/kit/StoppedByEither.h"

namespace calderwick {

namespace {

using brannoway::EnterpriseContractAnalysis;
using brannoway::EnterpriseContractPracticeProfile;
using brannoway::EnterpriseContractReviewRequest;

// The first and last messages are followed by a newline and the error's description; the middle
// one is shown alone.
constexpr std::string_view kLoadFailed = "画像读取失败，请重新读取后再筛查。";
constexpr std::string_view kProfileChanged = "画像已改变，请重新读取后再筛查。";
constexpr std::string_view kAnalysisFailed = "本次筛查未完成，旧结果已清除。请重读画像后重试。";

// Both must hold: the caller has not asked to stop, and the dialog still shows what the work was
// started for.
bool stillWanted(const std::stop_token &stop, const EnterpriseContractReviewSession::CurrencyTest &isCurrent)
{
    return !stop.stop_requested() && isCurrent();
}

} // namespace

EnterpriseContractReviewSession::EnterpriseContractReviewSession(QObject *parent)
    : QObject(parent)
    , m_generation(brannoway::randomUUID())
{
}

void EnterpriseContractReviewSession::invalidate()
{
    // The token changes first, so any completion still in flight no longer matches and is dropped.
    startGeneration();
    setProfile(std::nullopt);
    setAnalysis(std::nullopt);
    setErrorMessage(std::nullopt);
    setBusy(false);
}

void EnterpriseContractReviewSession::prepare(const ProfileLoad &load, const CurrencyTest &isCurrent,
                                              std::stop_token stop)
{
    if (!stillWanted(stop, isCurrent))
        return;
    // The token read right after clearing is the one this load's completion must still find.
    invalidate();
    const std::string token = m_generation;
    // Whoever follows `changed` may have moved the dialog on meanwhile.
    if (!stillWanted(stop, isCurrent)) {
        invalidate();
        return;
    }
    setBusy(true);
    runTask(this, stoppedByEither(load, stop),
            [this, token, isCurrent, stop](TaskOutcome<EnterpriseContractPracticeProfile> outcome) {
                finishPreparation(token, std::move(outcome), isCurrent, stop);
            });
}

void EnterpriseContractReviewSession::finishPreparation(
    const std::string &token, TaskOutcome<EnterpriseContractPracticeProfile> outcome,
    const CurrencyTest &isCurrent, const std::stop_token &stop)
{
    // A newer piece of work owns the state, so this stale outcome changes nothing.
    if (m_generation != token)
        return;
    if (!stillWanted(stop, isCurrent)) {
        invalidate();
        return;
    }
    if (outcome.succeeded()) {
        setProfile(std::move(outcome.value));
        setBusy(false);
        return;
    }
    // Clearing comes first because invalidate also resets the error message.
    invalidate();
    setErrorMessage(std::string(kLoadFailed) + "\n" + brannoway::enterpriseFailureDescription(outcome.error));
}

void EnterpriseContractReviewSession::analyze(EnterpriseContractReviewRequest request,
                                              std::string enterpriseID, AnalysisPerform perform,
                                              CurrencyTest isCurrent, std::stop_token stop)
{
    if (!stillWanted(stop, isCurrent))
        return;
    // A new token drops any earlier load or analysis still running, but the held profile is kept
    // for the comparison below.
    startGeneration();
    const std::string token = m_generation;
    setAnalysis(std::nullopt);
    setErrorMessage(std::nullopt);
    setBusy(false);
    if (!stillWanted(stop, isCurrent)) {
        invalidate();
        return;
    }
    // A missing or differing profile clears even the held profile, so the dialog must read it
    // again before screening.
    if (!m_profile || *m_profile != request.profile) {
        invalidate();
        setErrorMessage(std::string(kProfileChanged));
        return;
    }
    setBusy(true);
    runTask(this, stoppedByEither(std::move(perform), stop),
            [this, token, request = std::move(request), enterpriseID = std::move(enterpriseID), isCurrent,
             stop](TaskOutcome<EnterpriseContractAnalysis> outcome) {
                finishAnalysis(token, std::move(outcome), request, enterpriseID, isCurrent, stop);
            });
}

void EnterpriseContractReviewSession::finishAnalysis(const std::string &token,
                                                     TaskOutcome<EnterpriseContractAnalysis> outcome,
                                                     const EnterpriseContractReviewRequest &request,
                                                     const std::string &enterpriseID,
                                                     const CurrencyTest &isCurrent,
                                                     const std::stop_token &stop)
{
    if (m_generation != token)
        return;
    if (!stillWanted(stop, isCurrent)) {
        invalidate();
        return;
    }
    // This starts as the task's error and is replaced if binding a successful analysis throws, so
    // both cases reach the same failure path.
    std::exception_ptr failure = outcome.error;
    if (outcome.succeeded()) {
        try {
            // The analysis is published only in its bound form. requiringBinding may throw, and
            // the exception is caught below.
            setAnalysis(outcome.value->requiringBinding(request, enterpriseID));
            setBusy(false);
            return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    invalidate();
    setErrorMessage(std::string(kAnalysisFailed) + "\n" + brannoway::enterpriseFailureDescription(failure));
}

void EnterpriseContractReviewSession::startGeneration()
{
    m_generation = brannoway::randomUUID();
}

void EnterpriseContractReviewSession::setProfile(std::optional<EnterpriseContractPracticeProfile> profile)
{
    m_profile = std::move(profile);
    // Each setter emits on its own, so a compound change such as invalidate emits several times.
    emit changed();
}

void EnterpriseContractReviewSession::setAnalysis(std::optional<EnterpriseContractAnalysis> analysis)
{
    m_analysis = std::move(analysis);
    emit changed();
}

void EnterpriseContractReviewSession::setErrorMessage(std::optional<std::string> message)
{
    m_errorMessage = std::move(message);
    emit changed();
}

void EnterpriseContractReviewSession::setBusy(bool busy)
{
    m_isBusy = busy;
    emit changed();
}

} // namespace calderwick
