#include "Brannoway/session/EnterpriseProfileOperations.h"

#include "tests/core/workspace/WorkspaceTestSupport.h"

namespace brannoway::testing {
namespace {

using Access = EnterpriseWorkspaceTestAccess;
using nlohmann::json;

const std::string kProfileSavePath = kAPI + "/auth/company/profile";

class ProfileOperations : public WorkspaceTest
{
protected:
    void SetUp() override { restoreSignedIn(); }
};

TEST_F(ProfileOperations, ASaveSendsTheEditableFieldsPresentAndPublishesTheServicesAnswer)
{
    // The edits show what is sent: the name keeps its surrounding spaces, an empty remark is still
    // sent, and a reset short name is left out.
    EnterpriseProfile edited = *published<EnterpriseSessionSlice>().profile;
    edited.companyName = " 测试企业 ";
    edited.companyShortName.reset();
    edited.remark = "";
    edited.email = "legal@example.com";
    json answer = ownerProfile();
    answer["company_name"] = "测试企业";
    answer["remark"] = "";
    service->on("PUT", kProfileSavePath, ScriptedResponse::json(answer));
    // Requests made while signing in are cleared, so the count below sees only the save.
    service->clearRequests();
    const std::string revision = Access::sourceCheckRevision(*workspace);

    session::saveProfile(*workspace, edited);

    ASSERT_EQ(service->requestCount(), 1u) << "no figures are read after a profile save";
    const RecordedRequest request = service->lastRequest();
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.json(),
              (json{{"company_name", " 测试企业 "}, {"remark", ""}, {"email", "legal@example.com"}}));
    // The published profile is the service's answer, whose name has no surrounding spaces, not the
    // edited value.
    EXPECT_EQ(published<EnterpriseSessionSlice>().profile, EnterpriseProfile::decode(answer));
    EXPECT_NE(Access::sourceCheckRevision(*workspace), revision);
}

TEST_F(ProfileOperations, ARefusedSaveKeepsTheProfileAndTheRevision)
{
    const std::optional<EnterpriseProfile> before = published<EnterpriseSessionSlice>().profile;
    const std::string revision = Access::sourceCheckRevision(*workspace);
    // A 422 reply must surface as an EnterpriseAPIError of case Server.
    service->on("PUT", kProfileSavePath, ScriptedResponse::json({{"detail", "信用代码格式不正确"}}, 422));

    const std::exception_ptr failure = failureOf([&] { session::saveProfile(*workspace, *before); });

    EXPECT_EQ(apiErrorCase(failure), EnterpriseAPIError::Case::Server);
    EXPECT_EQ(published<EnterpriseSessionSlice>().profile, before);
    EXPECT_EQ(Access::sourceCheckRevision(*workspace), revision);
}

} // namespace
} // namespace brannoway::testing
