/*
 * Holds the profile, analysis, error message and busy flag of a contract-review screen, and calls
 * the observer after each change. `prepare` loads a profile and `analyze` requests a screening;
 * both take a fresh generation token, and their completions are dropped once a later call has
 * replaced it. `completion` delivers at most once and always through the executor. Each step
 * checks the stop token and the caller's currency test, and clears everything when the result is
 * no longer wanted. `analyze` proceeds only if the profile loaded by `prepare` equals the
 * request's profile.
 */
#include "EnterpriseContractReviewSession.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseFailureDescription.h"
#include "Brannoway/support/Digest.h"

#include <atomic>

namespace brannoway {

namespace {

// The two failure messages get the failure's description appended after a newline.
constexpr std::string_view kLoadFailed = "画像读取失败，请重新读取后再筛查。";
constexpr std::string_view kProfileChanged = "画像已改变，请重新读取后再筛查。";
constexpr std::string_view kAnalysisFailed = "本次筛查未完成，旧结果已清除。请重读画像后重试。";

bool stillWanted(const std::stop_token &stop, const EnterpriseContractReviewSession::CurrencyTest &isCurrent)
{
    return !stop.stop_requested() && isCurrent();
}

} // namespace

// `completion` and both continuations capture `shared_from_this()`, so the session must be owned
// by a `shared_ptr`.
std::shared_ptr<EnterpriseContractReviewSession> EnterpriseContractReviewSession::create(Executor executor)
{
    return std::shared_ptr<EnterpriseContractReviewSession>(
        new EnterpriseContractReviewSession(std::move(executor)));
}

EnterpriseContractReviewSession::EnterpriseContractReviewSession(Executor executor)
    : m_executor(std::move(executor))
    , m_generation(randomUUID())
{
}

// Copies of the returned callback share one flag, so only the first call counts. A loader that
// calls `done` twice, or that calls it and then throws, delivers once. The continuation then runs
// on `m_executor`, not on the caller's thread.
template <typename T, typename Continue>
EnterpriseContractReviewSession::Completion<T> EnterpriseContractReviewSession::completion(Continue next)
{
    auto delivered = std::make_shared<std::atomic_flag>();
    return [self = shared_from_this(), delivered, next = std::move(next)](Outcome<T> outcome) {
        if (delivered->test_and_set())
            return;
        self->m_executor([next, outcome = std::move(outcome)]() mutable { next(std::move(outcome)); });
    };
}

void EnterpriseContractReviewSession::invalidate()
{
    // A new generation makes any pending completion stale before the state is cleared.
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
    // The old profile and error are cleared before loading, and the token is taken after this
    // reset.
    invalidate();
    const std::string token = m_generation;
    // Checked again after the observer has seen the reset; if the result is no longer wanted, the
    // state stays cleared.
    if (!stillWanted(stop, isCurrent)) {
        invalidate();
        return;
    }
    setBusy(true);
    auto done = completion<EnterpriseContractPracticeProfile>(
        [self = shared_from_this(), token, isCurrent,
         stop](Outcome<EnterpriseContractPracticeProfile> outcome) {
            self->finishPreparation(token, std::move(outcome), isCurrent, stop);
        });
    // A loader that throws synchronously reports its failure through the same `done`, so only one
    // delivery path exists.
    try {
        load(stop, done);
    } catch (...) {
        done(std::current_exception());
    }
}

void EnterpriseContractReviewSession::finishPreparation(const std::string &token,
                                                        Outcome<EnterpriseContractPracticeProfile> outcome,
                                                        const CurrencyTest &isCurrent,
                                                        const std::stop_token &stop)
{
    // A completion from an earlier generation is ignored without touching the newer state.
    if (m_generation != token)
        return;
    if (!stillWanted(stop, isCurrent)) {
        invalidate();
        return;
    }
    if (auto *profile = std::get_if<EnterpriseContractPracticeProfile>(&outcome)) {
        setProfile(std::move(*profile));
        setBusy(false);
        return;
    }
    // A load failure clears everything, including any busy flag, before the message is set.
    invalidate();
    setErrorMessage(std::string(kLoadFailed) + "\n" + enterpriseFailureDescription(std::get<std::exception_ptr>(outcome)));
}

void EnterpriseContractReviewSession::analyze(EnterpriseContractReviewRequest request,
                                              std::string enterpriseID, AnalysisPerform perform,
                                              CurrencyTest isCurrent, std::stop_token stop)
{
    if (!stillWanted(stop, isCurrent))
        return;
    // Unlike `invalidate`, this keeps the loaded profile, while the new generation still drops any
    // pending preparation or analysis.
    startGeneration();
    const std::string token = m_generation;
    setAnalysis(std::nullopt);
    setErrorMessage(std::nullopt);
    setBusy(false);
    if (!stillWanted(stop, isCurrent)) {
        invalidate();
        return;
    }
    // The request must carry exactly the profile this session loaded. If none is loaded or it
    // differs, all state is cleared and the user is asked to reload.
    if (!m_profile || *m_profile != request.profile) {
        invalidate();
        setErrorMessage(std::string(kProfileChanged));
        return;
    }
    setBusy(true);
    auto done = completion<EnterpriseContractAnalysis>([self = shared_from_this(), token,
                                                        request = std::move(request),
                                                        enterpriseID = std::move(enterpriseID), isCurrent,
                                                        stop](Outcome<EnterpriseContractAnalysis> outcome) {
        self->finishAnalysis(token, std::move(outcome), request, enterpriseID, isCurrent, stop);
    });
    try {
        perform(stop, done);
    } catch (...) {
        done(std::current_exception());
    }
}

void EnterpriseContractReviewSession::finishAnalysis(const std::string &token,
                                                     Outcome<EnterpriseContractAnalysis> outcome,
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
    std::exception_ptr failure;
    if (auto *analysis = std::get_if<EnterpriseContractAnalysis>(&outcome)) {
        try {
            // The binding is checked again here. A mismatch becomes a failure like any other, so
            // no unbound analysis is ever stored.
            setAnalysis(analysis->requiringBinding(request, enterpriseID));
            setBusy(false);
            return;
        } catch (...) {
            failure = std::current_exception();
        }
    } else {
        failure = std::get<std::exception_ptr>(outcome);
    }
    // A failed analysis also clears the profile, so the next attempt needs a fresh `prepare`.
    invalidate();
    setErrorMessage(std::string(kAnalysisFailed) + "\n" + enterpriseFailureDescription(failure));
}

void EnterpriseContractReviewSession::startGeneration()
{
    m_generation = randomUUID();
}

void EnterpriseContractReviewSession::setProfile(std::optional<EnterpriseContractPracticeProfile> profile)
{
    m_profile = std::move(profile);
    changed();
}

void EnterpriseContractReviewSession::setAnalysis(std::optional<EnterpriseContractAnalysis> analysis)
{
    m_analysis = std::move(analysis);
    changed();
}

void EnterpriseContractReviewSession::setErrorMessage(std::optional<std::string> message)
{
    m_errorMessage = std::move(message);
    changed();
}

void EnterpriseContractReviewSession::setBusy(bool busy)
{
    m_isBusy = busy;
    changed();
}

// The observer is called after every single setter, so one reset notifies it four times.
void EnterpriseContractReviewSession::changed()
{
    if (m_observer)
        m_observer();
}

} // namespace brannoway
