#pragma once

// Answers of the stand-in service that many tests give: the paths of the session, the
// profile of a signed-in owner, a session outcome and an answer held back until released.

#include "tests/support/StandInService.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <string>

namespace brannoway::testing {

inline const std::string kAPI = "/api/v1";
inline const std::string kProfilePath = "/api/v1/auth/company/me";
inline const std::string kSessionPath = "/api/v1/auth/company/session/";
inline const std::string kSessionHeader = "X-Mirandel-Session-JTI";
inline const std::string kStatsPath = "/api/v1/company/dashboard/stats";

/// The dashboard figures; a test names the one it checks.
struct StatsFigures
{
    int cases = 1;
    int evidences = 2;
    int employees = 3;
    int contracts = 4;
};

inline nlohmann::json statsJSON(StatsFigures figures)
{
    return {{"cases", figures.cases},
            {"evidences", figures.evidences},
            {"employees", figures.employees},
            {"contracts", figures.contracts}};
}

inline nlohmann::json ownerProfile(std::string id = "user_1", std::string enterpriseID = "ent-1")
{
    return {{"id", id},
            {"username", "admin"},
            {"enterprise_id", enterpriseID},
            {"company_name", "测试企业"},
            {"is_company_owner", true}};
}

inline nlohmann::json sessionOutcome(std::string status, std::string sessionJTI, nlohmann::json extra = {})
{
    nlohmann::json body = {{"status", status}, {"transport_kind", "native"}, {"session_jti", sessionJTI}};
    if (extra.is_object())
        body.update(extra);
    return body;
}

/// `base` with `patch` merged in (RFC 7386: a null removes a key, an object merges, any
/// other value replaces), for a variant of a fixture answer.
inline nlohmann::json patched(nlohmann::json base, const nlohmann::json &patch)
{
    base.merge_patch(patch);
    return base;
}

/// An answer the stand-in service holds back until the test releases it.
class HeldAnswer
{
public:
    explicit HeldAnswer(ScriptedResponse response)
        : m_response(std::move(response))
        , m_released(m_release.get_future().share())
    {
    }
    HeldAnswer(const HeldAnswer &) = delete;
    HeldAnswer &operator=(const HeldAnswer &) = delete;
    ~HeldAnswer() { release(); }

    Handler handler()
    {
        return [released = m_released, response = m_response](const RecordedRequest &) {
            released.wait();
            return response;
        };
    }
    void release()
    {
        if (!m_isReleased.exchange(true))
            m_release.set_value();
    }

private:
    ScriptedResponse m_response;
    std::promise<void> m_release;
    std::shared_future<void> m_released;
    std::atomic<bool> m_isReleased{false};
};

} // namespace brannoway::testing
