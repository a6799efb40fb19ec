#pragma once

#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <variant>

namespace brannoway {

/// The state of one contract screening dialog: the practice profile shown, the analysis
/// that came back, an error text and a busy flag. The session does no I/O: the screen hands
/// it the work (load the profile, perform the analysis) and a test of whether the dialog
/// still shows what the work was started for. Only the outcome of the newest piece of work
/// is ever published, an analysis only once bound to its request and enterprise, and a
/// failure leaves no stale profile or analysis behind.
///
/// The session lives on one thread (the GUI thread in the application): every member is
/// called there, and every continuation runs there through the executor given at creation.
/// Work may complete on any thread; its completion is carried back through the executor.
class EnterpriseContractReviewSession : public std::enable_shared_from_this<EnterpriseContractReviewSession>
{
public:
    /// Runs a job later on the session's thread, jobs in the order given. Callable from any thread.
    using Executor = std::function<void(std::function<void()>)>;
    template <typename T> using Outcome = std::variant<T, std::exception_ptr>;
    /// Delivers the outcome of a piece of work; callable once, from any thread.
    template <typename T> using Completion = std::function<void(Outcome<T>)>;
    /// Starts fetching the practice profile; `stop` is the stop token of the task it serves.
    using ProfileLoad = std::function<void(std::stop_token, Completion<EnterpriseContractPracticeProfile>)>;
    /// Starts asking the service for the analysis of the request.
    using AnalysisPerform = std::function<void(std::stop_token, Completion<EnterpriseContractAnalysis>)>;
    using CurrencyTest = std::function<bool()>;
    /// A preparation to run later; the session's work moves to its thread whichever thread runs it.
    using Job = std::function<void(std::stop_token)>;

    static std::shared_ptr<EnterpriseContractReviewSession> create(Executor executor);

    EnterpriseContractReviewSession(const EnterpriseContractReviewSession &) = delete;
    EnterpriseContractReviewSession &operator=(const EnterpriseContractReviewSession &) = delete;

    [[nodiscard]] const std::optional<EnterpriseContractPracticeProfile> &profile() const
    {
        return m_profile;
    }
    [[nodiscard]] const std::optional<EnterpriseContractAnalysis> &analysis() const { return m_analysis; }
    [[nodiscard]] const std::optional<std::string> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool isBusy() const { return m_isBusy; }

    /// Called on the session's thread after every change of `profile`, `analysis`,
    /// `errorMessage` or `isBusy`.
    void setObserver(std::function<void()> observer) { m_observer = std::move(observer); }

    /// Ends every piece of work in flight (its outcome will be dropped) and clears the state.
    void invalidate();

    /// Takes the dialog's context now and returns a preparation that, when run, loads the
    /// profile only while `context()` still returns that same, present value. The job keeps
    /// the session alive until it has run.
    template <std::equality_comparable Context>
    Job queuedPreparation(std::function<std::optional<Context>()> context, ProfileLoad load)
    {
        std::optional<Context> expected = context();
        CurrencyTest isCurrent = [expected = std::move(expected), context = std::move(context)] {
            if (!expected)
                return false;
            const std::optional<Context> current = context();
            return current.has_value() && *current == *expected;
        };
        return [self = shared_from_this(), load = std::move(load),
                isCurrent = std::move(isCurrent)](std::stop_token stop) {
            self->m_executor([self, load, isCurrent, stop] { self->prepare(load, isCurrent, stop); });
        };
    }

    /// Starts an analysis of `request` for the enterprise `enterpriseID`; its outcome is
    /// published in the state. Nothing is performed unless the session holds exactly the
    /// request's practice profile.
    void analyze(EnterpriseContractReviewRequest request, std::string enterpriseID, AnalysisPerform perform,
                 CurrencyTest isCurrent, std::stop_token stop = {});

private:
    explicit EnterpriseContractReviewSession(Executor executor);

    void prepare(const ProfileLoad &load, const CurrencyTest &isCurrent, std::stop_token stop);
    void finishPreparation(const std::string &token, Outcome<EnterpriseContractPracticeProfile> outcome,
                           const CurrencyTest &isCurrent, const std::stop_token &stop);
    void finishAnalysis(const std::string &token, Outcome<EnterpriseContractAnalysis> outcome,
                        const EnterpriseContractReviewRequest &request, const std::string &enterpriseID,
                        const CurrencyTest &isCurrent, const std::stop_token &stop);

    /// A completion that carries the outcome back to the session's thread, once.
    template <typename T, typename Continue> Completion<T> completion(Continue next);

    void startGeneration();
    void setProfile(std::optional<EnterpriseContractPracticeProfile> profile);
    void setAnalysis(std::optional<EnterpriseContractAnalysis> analysis);
    void setErrorMessage(std::optional<std::string> message);
    void setBusy(bool busy);
    void changed();

    Executor m_executor;
    std::function<void()> m_observer;
    std::optional<EnterpriseContractPracticeProfile> m_profile;
    std::optional<EnterpriseContractAnalysis> m_analysis;
    std::optional<std::string> m_errorMessage;
    bool m_isBusy = false;
    std::string m_generation;
};

} // namespace brannoway
