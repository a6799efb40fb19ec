// One identifier rule for every path: the same hostile identifiers through one operation of each
// area never reach the service, and ordinary ones go out as one encoded segment.

#include "Brannoway/agents/EnterpriseGovernedAgentOperations.h"
#include "Brannoway/ai/EnterpriseAIOperations.h"
#include "Brannoway/cases/EnterpriseCaseOperations.h"
#include "Brannoway/contracts/EnterpriseContractOperations.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceOperations.h"
#include "Brannoway/dlp/EnterpriseDLPExceptionOperations.h"
#include "Brannoway/documents/EnterpriseDocumentOperations.h"
#include "Brannoway/employees/EnterpriseEmployeeOperations.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/evidence/EnterpriseEvidenceOperations.h"
#include "Brannoway/legalide/EnterpriseLegalIDEOperations.h"
#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "tests/core/agents/GovernedAgentStandIn.h"
#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/core/workspace/WorkspaceTestSupport.h"

#include <functional>
#include <set>

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;

struct Identifier
{
    const char *name;
    std::string value;
};

const std::vector<Identifier> &hostileIdentifiers()
{
    static const std::vector<Identifier> kIdentifiers{
        {"NUL inside", std::string("a\0b", 3)},
        {"4,096 bytes", std::string(4096, 'a')},
        {"invalid UTF-8", "a\xC3(b"},
        {"C1 control U+0085", "\u0085"},
        {"empty", ""},
        {"dot", "."},
        {"dot dot", ".."},
    };
    return kIdentifiers;
}

/// Ordinary identifiers and the one segment each goes out as.
const std::vector<std::pair<std::string, std::string>> kOrdinary{
    {"a/b", "a%2Fb"},
    {"é", "%C3%A9"},
    {"12-D", "12-D"},
};

/// One operation of an area that places an identifier in its path.
struct AreaCall
{
    const char *area;
    std::function<void(EnterpriseWorkspace &, const std::string &)> call;
    /// The path before and after the identifier's segment.
    std::string before;
    std::string after;
    /// The text of the error a refused identifier fails with.
    std::string refusal;
    /// The ordinary identifiers the area's own, stricter rule lets through.
    std::set<std::string> admitted;
};

std::vector<AreaCall> areaCalls()
{
    const std::string invalid = EnterpriseAPIError::invalidResponse().description();
    const std::set<std::string> all{"a/b", "é", "12-D"};
    return {
        {"cases", [](EnterpriseWorkspace &w, const std::string &id) { (void)cases::caseDetail(w, id); },
         kAPI + "/company/cases/", "", invalid, all},
        {"evidence",
         [](EnterpriseWorkspace &w, const std::string &id) {
             EnterpriseEvidence item;
             item.id = id;
             evidence::deleteEvidence(w, item);
         },
         kAPI + "/company/evidences/", "", invalid, all},
        {"documents",
         [](EnterpriseWorkspace &w, const std::string &id) {
             (void)documents::prepareDocumentDownload(w, id);
         },
         kAPI + "/documents/", "/download-preflights", invalid, all},
        // The exceptions' own identifier rule refuses "/".
        {"DLP",
         [](EnterpriseWorkspace &w, const std::string &id) {
             EnterpriseDLPException exception = EnterpriseDLPException::decode(pendingExceptionJSON());
             exception.id = id;
             (void)dlp::revokeDLPException(w, exception, "abcdefgh");
         },
         kAPI + "/dlp-exceptions/",
         "/revoke",
         invalid,
         {"é", "12-D"}},
        {"contracts",
         [](EnterpriseWorkspace &w, const std::string &id) { (void)contracts::contractSummary(w, id); },
         kAPI + "/contracts/reviews/summary/", "", invalid, all},
        {"employees",
         [](EnterpriseWorkspace &w, const std::string &id) {
             employees::resetEmployeePassword(w, id, "Passw0rd!Passw0rd");
         },
         kAPI + "/company/employees/", "/reset-password", invalid, all},
        {"AI", [](EnterpriseWorkspace &w, const std::string &id) { (void)ai::costComparison(w, id); },
         kAPI + "/ai/cost-comparison/", "", invalid, all},
        // A task identifier is key-shaped.
        {"agents",
         [](EnterpriseWorkspace &w, const std::string &id) {
             (void)agents::cancelGovernedAgentTask(w, id, taskCancelRequest());
         },
         kAPI + "/governed-agent-tasks/",
         "/cancel",
         invalid,
         {"12-D"}},
        // Diligence trims, holds identifiers to 128 characters and has an error of its own.
        {"diligence",
         [](EnterpriseWorkspace &w, const std::string &id) {
             (void)diligence::loadEntityDiligenceSubject(w, id);
         },
         kAPI + "/entity-diligence/subjects/", "",
         EnterpriseEntityDiligenceContractError::invalidPathSegment().description(), all},
        {"global legal",
         [](EnterpriseWorkspace &w, const std::string &id) { (void)globallegal::globalLegalProject(w, id); },
         kAPI + "/company/global-legal/projects/", "", invalid, all},
    };
}

class PathIdentifiers : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(); }

    /// The text of the failure of `body`, or "" when it succeeded.
    static std::string failureText(const std::function<void()> &body)
    {
        try {
            body();
        } catch (const EnterpriseError &error) {
            return error.description();
        }
        return {};
    }
};

TEST_F(PathIdentifiers, HostileIdentifiersReachNoAreaOfTheService)
{
    for (const AreaCall &area : areaCalls()) {
        for (const Identifier &identifier : hostileIdentifiers()) {
            SCOPED_TRACE(std::string(area.area) + ", " + identifier.name);
            service->clearRequests();
            EXPECT_EQ(failureText([&] { area.call(*workspace, identifier.value); }), area.refusal);
            EXPECT_EQ(service->requestCount(), 0u);
        }
    }
}

TEST_F(PathIdentifiers, OrdinaryIdentifiersGoOutAsOneEncodedSegment)
{
    for (const AreaCall &area : areaCalls()) {
        for (const auto &[identifier, segment] : kOrdinary) {
            SCOPED_TRACE(std::string(area.area) + ", " + identifier);
            service->clearRequests();
            // The stand-in knows none of these routes; only the request sent matters here.
            (void)failureText([&, &ordinary = identifier] { area.call(*workspace, ordinary); });
            if (!area.admitted.contains(identifier)) {
                EXPECT_EQ(service->requestCount(), 0u);
                continue;
            }
            ASSERT_GE(service->requestCount(), 1u);
            EXPECT_EQ(service->requests().front().path, area.before + segment + area.after);
        }
    }
}

// The legal IDE places no identifier in a path: the entity it opens on goes in the body of its
// questions, so "." and ".." are entities like others there. The rest of the hostile ones never
// open it, nothing being sent.
TEST_F(PathIdentifiers, TheLegalIDEOpensOnNoHostileEntity)
{
    for (const Identifier &identifier : hostileIdentifiers()) {
        SCOPED_TRACE(identifier.name);
        const bool dots = identifier.value == "." || identifier.value == "..";
        Access::publish<EnterpriseLegalIDESlice>(
            *workspace, [](EnterpriseLegalIDESlice &slice) { slice.legalIDEIntent.reset(); });
        service->clearRequests();
        legalide::openLegalIDE(*workspace, "case", identifier.value);
        EXPECT_EQ(published<EnterpriseLegalIDESlice>().legalIDEIntent.has_value(), dots);
        EXPECT_EQ(service->requestCount(), 0u);
    }
    for (const auto &[identifier, segment] : kOrdinary) {
        legalide::openLegalIDE(*workspace, "case", identifier);
        ASSERT_TRUE(published<EnterpriseLegalIDESlice>().legalIDEIntent.has_value());
        EXPECT_EQ(published<EnterpriseLegalIDESlice>().legalIDEIntent->entityID, identifier);
    }
}

} // namespace
} // namespace brannoway::testing
