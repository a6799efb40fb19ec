#pragma once

#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Calderwick/kit/TaskRunner.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <concepts>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>

namespace calderwick {

/// The state of one contract screening dialog: the practice profile shown, the analysis
/// that came back, an error text and a busy flag. The session does no I/O of its own: the
/// screen hands it the work (load the profile, perform the analysis) and a test of whether the
/// dialog still shows what the work was started for. Only the outcome of the newest piece of
/// work is ever published, an analysis only once bound to its request and enterprise, and a
/// failure leaves no stale profile or analysis behind.
///
/// The session lives on the GUI thread: every member is called there. Its work runs off the
/// GUI thread through `runTask` and its outcome comes back there; work still running when the
/// session goes is asked to stop and its outcome is dropped.
class EnterpriseContractReviewSession final : public QObject
{
    Q_OBJECT

public:
    /// Fetches the practice profile; blocks. `stop` is requested when the work is no longer
    /// wanted.
    using ProfileLoad = std::function<brannoway::EnterpriseContractPracticeProfile(std::stop_token)>;
    /// Asks the service for the analysis of the request; blocks.
    using AnalysisPerform = std::function<brannoway::EnterpriseContractAnalysis(std::stop_token)>;
    using CurrencyTest = std::function<bool()>;
    /// A preparation to run later, from any thread; the session's part of it runs on the GUI
    /// thread, and not at all once the session is gone.
    using Job = std::function<void(std::stop_token)>;

    explicit EnterpriseContractReviewSession(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<brannoway::EnterpriseContractPracticeProfile> &profile() const
    {
        return m_profile;
    }
    [[nodiscard]] const std::optional<brannoway::EnterpriseContractAnalysis> &analysis() const
    {
        return m_analysis;
    }
    [[nodiscard]] const std::optional<std::string> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] bool isBusy() const { return m_isBusy; }

    /// Ends every piece of work in flight (its outcome will be dropped) and clears the state.
    void invalidate();

    /// Takes the dialog's context now and returns a preparation that, when run, loads the
    /// profile only while `context()` still returns that same, present value.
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
        return [self = QPointer(this), load = std::move(load),
                isCurrent = std::move(isCurrent)](std::stop_token stop) {
            // Posted to the application object, which outlives the session; the session is
            // looked at only there, on the GUI thread.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, load, isCurrent, stop] {
                    if (self)
                        self->prepare(load, isCurrent, stop);
                },
                Qt::QueuedConnection);
        };
    }

    /// Starts an analysis of `request` for the enterprise `enterpriseID`; its outcome is
    /// published in the state. Nothing is performed unless the session holds exactly the
    /// request's practice profile.
    void analyze(brannoway::EnterpriseContractReviewRequest request, std::string enterpriseID,
                 AnalysisPerform perform, CurrencyTest isCurrent, std::stop_token stop = {});

signals:
    /// After every change of `profile`, `analysis`, `errorMessage` or `isBusy`.
    void changed();

private:
    void prepare(const ProfileLoad &load, const CurrencyTest &isCurrent, std::stop_token stop);
    void finishPreparation(const std::string &token,
                           TaskOutcome<brannoway::EnterpriseContractPracticeProfile> outcome,
                           const CurrencyTest &isCurrent, const std::stop_token &stop);
    void finishAnalysis(const std::string &token, TaskOutcome<brannoway::EnterpriseContractAnalysis> outcome,
                        const brannoway::EnterpriseContractReviewRequest &request,
                        const std::string &enterpriseID, const CurrencyTest &isCurrent,
                        const std::stop_token &stop);

    void startGeneration();
    void setProfile(std::optional<brannoway::EnterpriseContractPracticeProfile> profile);
    void setAnalysis(std::optional<brannoway::EnterpriseContractAnalysis> analysis);
    void setErrorMessage(std::optional<std::string> message);
    void setBusy(bool busy);

    std::optional<brannoway::EnterpriseContractPracticeProfile> m_profile;
    std::optional<brannoway::EnterpriseContractAnalysis> m_analysis;
    std::optional<std::string> m_errorMessage;
    bool m_isBusy = false;
    std::string m_generation;
};

} // namespace calderwick
