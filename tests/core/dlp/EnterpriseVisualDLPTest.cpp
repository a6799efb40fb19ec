/*
 * Exercises decoding of a visual DLP request from its wire JSON, and the rule for when an approved
 * request may be reused as a clearance. Each table row patches a valid fixture from
 * visualRequestJSON key by key. It then expects either a clean decode or an InvalidResponse API
 * error. Broken value rules surface as API errors, while a missing key or an unknown enumerator
 * surfaces as a DataCorrupted decoding error. The clearance test decodes one approved fixture and
 * probes retryClearanceID at instants around its expiry and with other permissions, identifiers
 * and statuses.
 */
#include "Brannoway/dlp/EnterpriseVisualDLP.h"
#include "tests/core/dlp/DLPTestFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::approvedVisualRequestJSON;
using testing::expectAPIError;
using testing::expectDecodingError;
using testing::visualRequestJSON;

// One row of the wire table: the keys in changes overwrite or add to the base fixture, and
// accepted says whether decode must succeed.
struct RequestCase
{
    std::string name;
    nlohmann::json changes;
    bool accepted;
};

TEST(EnterpriseVisualDLPRequest, WireStateTable)
{
    // Rows pin boundaries: a requester of 120 characters decodes but 121 does not. Approved needs
    // both two reviews and a non-null expiry, while rejected with one review passes. Timestamps
    // accept a zone offset but not fractional seconds, a bare date or a missing zone.
    const std::vector<RequestCase> cases{
        {"pending without a clearance expiry", nlohmann::json::object(), true},
        {"approved with two reviews and an expiry", approvedVisualRequestJSON(), true},
        {"approved with a null expiry", {{"status", "approved"}, {"approved_review_count", 2}}, false},
        {"approved with one review",
         {{"status", "approved"},
          {"approved_review_count", 1},
          {"clearance_expires_at", "2026-03-01T10:00:00Z"}},
         false},
        {"rejected with one review", {{"status", "rejected"}, {"approved_review_count", 1}}, true},
        {"revision 0", {{"revision", 0}}, false},
        {"three reviews required", {{"required_review_count", 3}}, false},
        {"approved reviews -1", {{"approved_review_count", -1}}, false},
        {"approved reviews 3", {{"approved_review_count", 3}}, false},
        {"file kind other than evidence", {{"file_kind", "document"}}, false},
        {"resource type other than evidence", {{"resource_type", "case"}}, false},
        {"resource id with a slash", {{"resource_id", "ev/1"}}, false},
        {"id with an inner space", {{"id", "vr 1"}}, false},
        {"requester of 120 characters", {{"requested_by_user_id", std::string(120, 'u')}}, true},
        {"requester of 121 characters", {{"requested_by_user_id", std::string(121, 'u')}}, false},
        {"requester with a leading space", {{"requested_by_user_id", " alice"}}, false},
        {"requester with a tab", {{"requested_by_user_id", "ali\tce"}}, false},
        {"review due with an offset", {{"review_due_at", "2026-03-02T08:00:00+08:00"}}, true},
        {"review due with fractional seconds", {{"review_due_at", "2026-03-02T08:00:00.500Z"}}, false},
        {"review due as a bare date", {{"review_due_at", "2026-03-02"}}, false},
        {"creation time without a zone", {{"created_at", "2026-03-01T08:00:00"}}, false},
        {"clearance expiry that is not an instant", {{"clearance_expires_at", "soon"}}, false},
    };
    for (const RequestCase &c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json json = visualRequestJSON();
        // Overwrites only the listed keys, so each row varies one rule against an otherwise valid
        // request.
        for (const auto &item : c.changes.items())
            json[item.key()] = item.value();
        // A refused row must fail with the InvalidResponse case specifically; any other error type
        // or case fails the expectation.
        if (c.accepted)
            EXPECT_NO_THROW((void)EnterpriseVisualDLPRequest::decode(json));
        else
            expectAPIError([&] { (void)EnterpriseVisualDLPRequest::decode(json); },
                           EnterpriseAPIError::Case::InvalidResponse);
    }
}

TEST(EnterpriseVisualDLPRequest, KeySetAndClosedSetsAreDecodingErrors)
{
    // Removing the key differs from nulling it: a null expiry is an API error in the table above,
    // while an absent key is a schema failure here.
    nlohmann::json withoutExpiryKey = visualRequestJSON();
    withoutExpiryKey.erase("clearance_expires_at");
    expectDecodingError([&] { (void)EnterpriseVisualDLPRequest::decode(withoutExpiryKey); },
                        DecodingError::Kind::DataCorrupted, kEnterpriseResponseSchemaFailure);

    nlohmann::json unknownStatus = visualRequestJSON();
    unknownStatus["status"] = "cancelled";
    nlohmann::json unknownPermission = visualRequestJSON();
    unknownPermission["permission"] = "print";
    // Values outside the closed status and permission sets fail as DataCorrupted; no message is
    // pinned for these two.
    for (const nlohmann::json &json : {unknownStatus, unknownPermission})
        expectDecodingError([&] { (void)EnterpriseVisualDLPRequest::decode(json); },
                            DecodingError::Kind::DataCorrupted);
}

TEST(EnterpriseVisualDLPRequest, ServesAsClearanceOnlyWhileApprovedAndUnexpired)
{
    const EnterpriseVisualDLPRequest approved =
        EnterpriseVisualDLPRequest::decode(approvedVisualRequestJSON());
    // Dereferenced without a check because the fixture's expiry string parses as an instant.
    const EnterpriseDate expiry = *enterpriseVisualDLPInstant("2026-03-01T10:00:00Z");
    using std::chrono::seconds;
    const auto download = EnterpriseVisualDLPPermission::Download;

    // The expiry is exclusive: one second before it returns the request id, while the expiry
    // instant itself and any later instant return nothing.
    EXPECT_EQ(approved.retryClearanceID("ev-1", download, expiry - seconds(1)), "vr-1");
    EXPECT_EQ(approved.retryClearanceID("ev-1", download, expiry), std::nullopt);
    EXPECT_EQ(approved.retryClearanceID("ev-1", download, expiry + seconds(1)), std::nullopt);
    EXPECT_EQ(approved.retryClearanceID("ev-1", EnterpriseVisualDLPPermission::Preview, expiry - seconds(1)),
              std::nullopt);
    // The resource id is compared as given, so a leading space does not match.
    EXPECT_EQ(approved.retryClearanceID(" ev-1", download, expiry - seconds(1)), std::nullopt);
    EXPECT_EQ(approved.retryClearanceID("ev-2", download, expiry - seconds(1)), std::nullopt);

    // A copy with only its status changed shows that the decision reads the current status field,
    // not the decoded one.
    EnterpriseVisualDLPRequest revoked = approved;
    revoked.status = EnterpriseVisualDLPStatus::Revoked;
    EXPECT_EQ(revoked.retryClearanceID("ev-1", download, expiry - seconds(1)), std::nullopt);
}

} // namespace
} // namespace brannoway
