#include "tests/core/globallegal/GlobalLegalOperationsSupport.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace brannoway::testing {

namespace {

using namespace globallegalfixtures;
using Workspace = EnterpriseWorkspace;

const char *const kNoQuery = "";
// The raw query of the first request of the core lists, which page by 100 from offset 0.
const char *const kFirstPage = "limit=100&offset=0";
// The raw query of the tax register lists and revision lists, which page by 200 from offset 0.
const char *const kOnePage = "limit=200&offset=0";

/// A write's row: the payload is decoded from `payloadJSON`, and the row expects its encoding.
template <typename Payload, typename Operation>
GlobalLegalOperation writeRow(std::string name, Operation operation, std::string method, std::string path,
                              const nlohmann::json &payloadJSON, nlohmann::json answer)
{
    // The payload is decoded first so that the call and the expected body come from one typed
    // value. The row expects payload.encode(), not payloadJSON as written, so what it expects
    // follows what the payload type keeps. A fixture that the type cannot decode throws here,
    // while the table is being built.
    const Payload payload = Payload::decode(payloadJSON);
    // Captures operation and payload by value, so the row owns everything it calls with. The
    // identifier is passed on as given, and every write row built here records no query.
    return {std::move(name),
            [operation, payload](Workspace &w, const std::string &id) { operation(w, id, payload); },
            std::move(method),
            std::move(path),
            kNoQuery,
            std::move(answer),
            payload.encode()};
}

/// A read's row.
GlobalLegalOperation readRow(std::string name, std::function<void(Workspace &, const std::string &)> call,
                             std::string path, std::string query, nlohmann::json answer)
{
    // Every read row is a GET and leaves body empty, which is how a row records that it sends no
    // payload.
    return {std::move(name),  std::move(call),   "GET", std::move(path),
            std::move(query), std::move(answer), {}};
}

// The 15 dashboard, jurisdiction, project, obligation, preflight, entity and license rows, in that
// order. Rows whose path has no "{id}" ignore the identifier their call receives, and takesID is
// false for them: the dashboard, the jurisdictions, the project list and the project create.
std::vector<GlobalLegalOperation> coreOperations()
{
    namespace gl = globallegal;
    // Every list row in this table is answered with this empty array, while single reads and
    // writes are answered with a fixture record.
    const nlohmann::json none = nlohmann::json::array();
    return {
        readRow(
            "globalLegalDashboard", [](Workspace &w, const std::string &) { gl::globalLegalDashboard(w); },
            "/company/global-legal/dashboard", kNoQuery, kDashboard),
        readRow(
            "globalLegalJurisdictions",
            [](Workspace &w, const std::string &) { gl::globalLegalJurisdictions(w); },
            "/company/global-legal/jurisdictions", kFirstPage, none),
        readRow(
            "globalLegalProjects", [](Workspace &w, const std::string &) { gl::globalLegalProjects(w); },
            "/company/global-legal/projects", kFirstPage, none),
        readRow(
            "globalLegalProject", [](Workspace &w, const std::string &id) { gl::globalLegalProject(w, id); },
            "/company/global-legal/projects/{id}", kNoQuery, kProject),
        writeRow<EnterpriseOutboundProjectCreate>(
            "createGlobalLegalProject",
            [](Workspace &w, const std::string &, const auto &body) {
                // The identifier is unused because the create path has no "{id}".
                gl::createGlobalLegalProject(w, body);
            },
            "POST", "/company/global-legal/projects", kProjectCreate, kProject),
        writeRow<EnterpriseGlobalObligationTransition>(
            "transitionGlobalLegalObligation",
            [](Workspace &w, const std::string &id, const auto &body) {
                // Obligation and entity transitions share the kStatusTransition body, while the
                // preflight and license transitions each have their own.
                gl::transitionGlobalLegalObligation(w, id, body);
            },
            "PATCH", "/company/global-legal/obligations/{id}/status", kStatusTransition, kObligation),
        readRow(
            "globalLegalPreflightAssessments",
            [](Workspace &w, const std::string &id) { gl::globalLegalPreflightAssessments(w, id); },
            "/company/global-legal/projects/{id}/preflight-assessments", kFirstPage, none),
        writeRow<EnterprisePreflightAssessmentCreate>(
            "createGlobalLegalPreflightAssessment",
            [](Workspace &w, const std::string &id, const auto &body) {
                gl::createGlobalLegalPreflightAssessment(w, id, body);
            },
            "POST", "/company/global-legal/projects/{id}/preflight-assessments", kPreflightCreate,
            kPreflight),
        writeRow<EnterprisePreflightAssessmentTransition>(
            "transitionGlobalLegalPreflightAssessment",
            [](Workspace &w, const std::string &id, const auto &body) {
                gl::transitionGlobalLegalPreflightAssessment(w, id, body);
            },
            "PATCH", "/company/global-legal/preflight-assessments/{id}/status", kPreflightTransition,
            kPreflight),
        readRow(
            "globalLegalEntities",
            [](Workspace &w, const std::string &id) { gl::globalLegalEntities(w, id); },
            "/company/global-legal/projects/{id}/entities", kFirstPage, none),
        writeRow<EnterpriseGlobalEntityCreate>(
            "createGlobalLegalEntity",
            [](Workspace &w, const std::string &id, const auto &body) {
                gl::createGlobalLegalEntity(w, id, body);
            },
            "POST", "/company/global-legal/projects/{id}/entities", kEntityCreate, kEntity),
        writeRow<EnterpriseGlobalEntityTransition>(
            "transitionGlobalLegalEntity",
            [](Workspace &w, const std::string &id, const auto &body) {
                gl::transitionGlobalLegalEntity(w, id, body);
            },
            "PATCH", "/company/global-legal/entities/{id}/status", kStatusTransition, kEntity),
        readRow(
            "globalLegalLicenses",
            [](Workspace &w, const std::string &id) { gl::globalLegalLicenses(w, id); },
            "/company/global-legal/projects/{id}/licenses", kFirstPage, none),
        writeRow<EnterpriseGlobalLicenseCreate>(
            "createGlobalLegalLicense",
            [](Workspace &w, const std::string &id, const auto &body) {
                // Licenses are created under an entity but listed under a project, so the same
                // identifier fills a different path segment in these two rows.
                gl::createGlobalLegalLicense(w, id, body);
            },
            "POST", "/company/global-legal/entities/{id}/licenses", kLicenseCreate, kLicense),
        writeRow<EnterpriseGlobalLicenseTransition>(
            "transitionGlobalLegalLicense",
            [](Workspace &w, const std::string &id, const auto &body) {
                gl::transitionGlobalLegalLicense(w, id, body);
            },
            "PATCH", "/company/global-legal/licenses/{id}/status", kLicenseTransition, kLicense),
    };
}

/// The four rows of one tax and finance register.
/// The paths of one tax and finance register: list, create, reassessment, revisions.
struct TaxPaths
{
    // list and create are separate fields, although all four registers below give them the same
    // project path. reassess and revisions are addressed by the record's own identifier.
    const char *list;
    const char *create;
    const char *reassess;
    const char *revisions;
};

/// The four rows of one tax and finance register.
template <typename Create, typename Reassessment, typename List, typename Make, typename Reassess,
          typename Revisions>
void addTaxRegister(std::vector<GlobalLegalOperation> &rows, const std::string &kind, const TaxPaths &paths,
                    const nlohmann::json &create, const char *referenceKey, List list, Make make,
                    Reassess reassess, Revisions revisions)
{
    // One record, derived from the create body by taxRecordAnswer, answers the list (as a
    // one-element array), the create and the reassessment, so all three rows expect the same
    // record.
    const nlohmann::json record = taxRecordAnswer(create);
    // The list row is named "globalLegal" + kind + "s"; for example, kind "FundFlowPlan" gives
    // "globalLegalFundFlowPlans". The lambda adapts list to the row's call signature.
    rows.push_back(readRow(
        "globalLegal" + kind + "s", [list](Workspace &w, const std::string &id) { list(w, id); }, paths.list,
        kOnePage, nlohmann::json::array({record})));
    rows.push_back(writeRow<Create>("createGlobalLegal" + kind, make, "POST", paths.create, create, record));
    // taxReassessment builds the reassessment body from the create body: it drops referenceKey and
    // "title" and adds expected_version and reassessment_reason. For the fund flow register this
    // drops "plan_reference".
    rows.push_back(writeRow<Reassessment>("reassessGlobalLegal" + kind, reassess, "PATCH", paths.reassess,
                                          taxReassessment(create, referenceKey), record));
    // Revisions are answered with a single kRevisionFixture, whichever register they belong to.
    rows.push_back(readRow(
        "globalLegal" + kind + "Revisions",
        [revisions](Workspace &w, const std::string &id) { revisions(w, id); }, paths.revisions, kOnePage,
        nlohmann::json::array({kRevisionFixture})));
}

// Four registers of four rows each, every register appended in the order list, create, reassess,
// revisions. Only the Create and Reassessment types are named; the list, make, reassess and
// revisions callables are deduced from the lambdas.
std::vector<GlobalLegalOperation> taxOperations()
{
    namespace gl = globallegal;
    std::vector<GlobalLegalOperation> rows;
    addTaxRegister<EnterpriseTaxExposureAssessmentCreate, EnterpriseTaxExposureAssessmentReassessment>(
        rows, "TaxExposureAssessment",
        {"/company/global-legal/projects/{id}/tax-exposure-assessments",
         "/company/global-legal/projects/{id}/tax-exposure-assessments",
         "/company/global-legal/tax-exposure-assessments/{id}/reassess",
         "/company/global-legal/tax-exposure-assessments/{id}/revisions"},
        kExposureCreate, "assessment_reference",
        [](Workspace &w, const std::string &id) { gl::globalLegalTaxExposureAssessments(w, id); },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::createGlobalLegalTaxExposureAssessment(w, id, body);
        },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::reassessGlobalLegalTaxExposureAssessment(w, id, body);
        },
        [](Workspace &w, const std::string &id) { gl::globalLegalTaxExposureAssessmentRevisions(w, id); });
    addTaxRegister<EnterpriseTaxComplianceObligationCreate, EnterpriseTaxComplianceObligationReassessment>(
        rows, "TaxComplianceObligation",
        {"/company/global-legal/projects/{id}/tax-compliance-obligations",
         "/company/global-legal/projects/{id}/tax-compliance-obligations",
         "/company/global-legal/tax-compliance-obligations/{id}/reassess",
         "/company/global-legal/tax-compliance-obligations/{id}/revisions"},
        kObligationCreate, "obligation_reference",
        [](Workspace &w, const std::string &id) { gl::globalLegalTaxComplianceObligations(w, id); },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::createGlobalLegalTaxComplianceObligation(w, id, body);
        },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::reassessGlobalLegalTaxComplianceObligation(w, id, body);
        },
        [](Workspace &w, const std::string &id) { gl::globalLegalTaxComplianceObligationRevisions(w, id); });
    addTaxRegister<EnterpriseTransferPricingArrangementCreate,
                   EnterpriseTransferPricingArrangementReassessment>(
        rows, "TransferPricingArrangement",
        {"/company/global-legal/projects/{id}/transfer-pricing-arrangements",
         "/company/global-legal/projects/{id}/transfer-pricing-arrangements",
         "/company/global-legal/transfer-pricing-arrangements/{id}/reassess",
         "/company/global-legal/transfer-pricing-arrangements/{id}/revisions"},
        kArrangementCreate, "arrangement_reference",
        [](Workspace &w, const std::string &id) { gl::globalLegalTransferPricingArrangements(w, id); },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::createGlobalLegalTransferPricingArrangement(w, id, body);
        },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::reassessGlobalLegalTransferPricingArrangement(w, id, body);
        },
        [](Workspace &w, const std::string &id) {
            gl::globalLegalTransferPricingArrangementRevisions(w, id);
        });
    addTaxRegister<EnterpriseFundFlowPlanCreate, EnterpriseFundFlowPlanReassessment>(
        rows, "FundFlowPlan",
        {"/company/global-legal/projects/{id}/fund-flow-plans",
         "/company/global-legal/projects/{id}/fund-flow-plans",
         "/company/global-legal/fund-flow-plans/{id}/reassess",
         "/company/global-legal/fund-flow-plans/{id}/revisions"},
        kFundFlowCreate, "plan_reference",
        [](Workspace &w, const std::string &id) { gl::globalLegalFundFlowPlans(w, id); },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::createGlobalLegalFundFlowPlan(w, id, body);
        },
        [](Workspace &w, const std::string &id, const auto &body) {
            gl::reassessGlobalLegalFundFlowPlan(w, id, body);
        },
        [](Workspace &w, const std::string &id) { gl::globalLegalFundFlowPlanRevisions(w, id); });
    return rows;
}

} // namespace

// A function-local static is initialised once, even when several threads reach it first at the
// same time, and it lives until program exit. The references that globalLegalOperation hands out
// therefore stay valid. The order is core rows, tax, register families, collaboration, then
// privacy and diff.
const std::vector<GlobalLegalOperation> &globalLegalOperations()
{
    static const std::vector<GlobalLegalOperation> kOperations = [] {
        std::vector<GlobalLegalOperation> rows = coreOperations();
        // The braced list deduces a single function-pointer element type, so every family builder
        // must have the same signature. Each builder returns a temporary vector, and its rows are
        // moved out.
        for (auto family :
             {taxOperations, registerFamilyOperations, collaborationOperations, privacyAndDiffOperations}) {
            for (GlobalLegalOperation &row : family())
                rows.push_back(std::move(row));
        }
        return rows;
    }();
    return kOperations;
}

MixedCalls callMixedAcrossASignOut(EnterpriseWorkspace &workspace, StandInService &service,
                                   const std::vector<std::string> &names)
{
    // Both counters sit behind shared_ptr because the handlers given to the service copy them.
    // answering is also passed on in MixedCalls, so the caller can watch the held answers after
    // this function returns.
    auto mostOnTheWire = std::make_shared<std::atomic<std::size_t>>(0);
    auto answering = std::make_shared<std::atomic<int>>(0);
    // slowly turns one answer into a service handler. The handler holds workspace by reference, so
    // the workspace must outlive any handler that is still running.
    const auto slowly = [&workspace, mostOnTheWire, answering](nlohmann::json answer) {
        return [&workspace, mostOnTheWire, answering, answer = std::move(answer)](const RecordedRequest &) {
            // answering is counted up before the sleep and down after it, so it is the number of
            // handlers holding an answer at that moment.
            ++*answering;
            // Read while this request is held, so it counts the requests the client's gate has
            // active at that moment.
            const std::size_t now = workspace.client().requestGate().activeCount();
            std::size_t most = mostOnTheWire->load();
            // Raises the peak to now without a lock. On a failed exchange compare_exchange_weak
            // reloads most, and the loop ends once most is at least now. For example, with most 3
            // and now 5 it stores 5; if another handler stored 6 first, most reloads as 6 and the
            // loop stops.
            while (now > most && !mostOnTheWire->compare_exchange_weak(most, now)) {
            }
            // Holding each answer for 15 ms keeps the requests overlapping, so the sign-out below
            // arrives while some of them are on the wire.
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            --*answering;
            return ScriptedResponse::json(answer);
        };
    };
    // Every named row is scripted on its path with "p-1". An unknown name throws invalid_argument
    // from globalLegalOperation before any thread starts.
    for (const std::string &name : names) {
        const GlobalLegalOperation &row = globalLegalOperation(name);
        service.on(row.method, row.pathWith("p-1"), slowly(row.answer));
    }

    std::vector<std::future<std::vector<std::exception_ptr>>> threads;
    // 8 tasks of 4 calls each make 32 calls. Call number thread * 4 + call picks the names round
    // robin; for example, with 5 names, thread 1's third call is 6 % 5 = 1, the second name.
    for (std::size_t thread = 0; thread < 8; ++thread) {
        // std::launch::async starts each task on its own thread. thread is captured by value
        // because the loop variable changes; everything else is captured by reference.
        threads.push_back(std::async(std::launch::async, [&, thread] {
            std::vector<std::exception_ptr> outcomes;
            for (std::size_t call = 0; call < 4; ++call) {
                const GlobalLegalOperation &row =
                    globalLegalOperation(names[(thread * 4 + call) % names.size()]);
                // failureOf stores the call's exception, or an empty pointer when the call
                // returned normally.
                outcomes.push_back(failureOf([&] { row.call(workspace, "p-1"); }));
            }
            return outcomes;
        }));
    }
    // Waits until the service has seen at least 8 requests before signing out. EXPECT_TRUE records
    // a timeout as a failure, but the sign-out still runs.
    EXPECT_TRUE(eventually([&] { return service.requestCount() >= 8; }));
    workspace.signOut();

    MixedCalls seen;
    // get() waits for each task in turn. The outcomes come out grouped by thread and then by call,
    // not in the order the calls finished.
    for (auto &thread : threads) {
        for (const std::exception_ptr &outcome : thread.get())
            seen.outcomes.push_back(outcome);
    }
    // Loaded only after every task's get() has returned.
    seen.mostOnTheWire = mostOnTheWire->load();
    seen.answering = answering;
    return seen;
}

// A linear search of the shared table: the first row with the name wins, and an unknown name
// throws invalid_argument that names it. The returned reference points into the static table.
const GlobalLegalOperation &globalLegalOperation(const std::string &name)
{
    const std::vector<GlobalLegalOperation> &rows = globalLegalOperations();
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [&](const GlobalLegalOperation &row) { return row.name == name; });
    if (found == rows.end())
        throw std::invalid_argument("no operation " + name);
    return *found;
}

} // namespace brannoway::testing
