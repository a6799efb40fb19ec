#pragma once

// Answers of the evidence access endpoints for evidence "e1" of the signed-in owner
// ("user_1"), as the service sends them, for the screen tests of the evidence section.

#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/support/StandInAnswers.h"

#include <nlohmann/json.hpp>

#include <string>

namespace brannoway::testing {

inline const std::string kEvidencePath = kAPI + "/company/evidences";
inline const std::string kEvidencePreflightPath = kAPI + "/evidences/e1/text-access-preflights";
inline const std::string kEvidenceStepUpPath = kAPI + "/evidences/e1/text-access-step-up";
inline const std::string kEvidenceDownloadPath = kAPI + "/company/evidences/e1/download";
inline const std::string kEvidencePreviewPath = kAPI + "/company/evidences/e1/preview";
inline const std::string kEvidenceVisualRequestsPath = kAPI + "/visual-dlp/evidences/e1/requests";
inline const std::string kDLPExceptionsPath = kAPI + "/dlp-exceptions";
inline const std::string kEvidenceTextClearance = "text-clearance-0001";

/// A passed text preflight of "e1" for "court_filing" (a download) or "case_review" (a preview).
inline nlohmann::json evidencePreflightJSON(const std::string &purpose, bool blocked = false)
{
    nlohmann::json preflight =
        patched(blockedEvidenceOriginalPreflightJSON(), {{"clearance_id", kEvidenceTextClearance},
                                                         {"status", "approved"},
                                                         {"evidence_id", "e1"},
                                                         {"representation", "content"},
                                                         {"purpose", purpose},
                                                         {"finding_count", 0},
                                                         {"finding_types", nlohmann::json::array()}});
    preflight["selection"] = nlohmann::json::object();
    if (blocked)
        preflight.update(
            {{"status", "blocked"}, {"finding_count", 2}, {"finding_types", {"身份证号", "手机号"}}});
    return preflight;
}

/// The step-up demand for a download of "e1", with the service's message.
inline ScriptedResponse evidenceStepUpDemand(const std::string &message = "请输入动态验证码")
{
    return ScriptedResponse::json({{"detail",
                                    {{"code", "evidence_text_step_up_required"},
                                     {"message", message},
                                     {"challenge", "step-up-challenge-0001"},
                                     {"auth_method", "totp"},
                                     {"expires_in", 300},
                                     {"evidence_id", "e1"},
                                     {"representation", "content"},
                                     {"purpose", "court_filing"}}}},
                                  428);
}

/// The exception the owner's blocked download of "e1" files.
inline nlohmann::json evidenceExceptionJSON()
{
    return patched(pendingExceptionJSON(), {{"preflight_event_id", kEvidenceTextClearance},
                                            {"exit_key", "evidence_text_access"},
                                            {"requested_by_actor_id", "user_1"}});
}

/// The original of "e1" as a PDF, sent as an attachment (download) or inline (preview).
inline ScriptedResponse evidencePDF(const std::string &disposition, const std::string &fileName = "e1.pdf")
{
    return ScriptedResponse::text("%PDF-1.7 证据", 200, "application/pdf")
        .withHeader("Content-Disposition", disposition + "; filename=\"" + fileName + "\"")
        .withHeader("Cache-Control", "private, no-store");
}

inline ScriptedResponse evidenceVisualRefusal(const std::string &message = "需要视觉复核许可")
{
    return ScriptedResponse::json(
        {{"detail", {{"code", "visual_dlp_clearance_required"}, {"message", message}}}}, 403);
}

/// The owner's visual clearance request for "e1"; `patch` changes it.
inline nlohmann::json evidenceVisualRequestJSON(const std::string &permission,
                                                const nlohmann::json &patch = nlohmann::json::object())
{
    return patched(
        visualRequestJSON(),
        patched({{"resource_id", "e1"}, {"requested_by_user_id", "user_1"}, {"permission", permission}},
                patch));
}

/// The same, approved until far ahead.
inline nlohmann::json approvedEvidenceVisualRequestJSON(const std::string &permission)
{
    return evidenceVisualRequestJSON(permission, {{"status", "approved"},
                                                  {"approved_review_count", 2},
                                                  {"revision", 3},
                                                  {"clearance_expires_at", "2099-01-01T00:00:00Z"}});
}

} // namespace brannoway::testing
