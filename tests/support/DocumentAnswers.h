#pragma once

// Answers of the document and DLP exception endpoints for document "d1" of case "c1", as the
// service sends them to the signed-in owner ("user_1"), for the screen tests of the documents
// section.

#include "tests/core/dlp/DLPTestFixtures.h"
#include "tests/support/StandInAnswers.h"

#include <nlohmann/json.hpp>

#include <string>

namespace brannoway::testing {

inline const std::string kDocumentOptionsPath = kAPI + "/company/documents/options";
inline const std::string kDocumentGeneratePath = kAPI + "/company/documents/generate";
inline const std::string kDocumentPath = kAPI + "/documents/d1";
inline const std::string kDocumentReadPreflightPath = kDocumentPath + "/representation-preflights";
inline const std::string kDocumentDownloadPreflightPath = kDocumentPath + "/download-preflights";
inline const std::string kDocumentDownloadPath = kDocumentPath + "/download";
inline const std::string kDocumentExceptionsPath = kAPI + "/dlp-exceptions";

/// Two stages; the first offers an official, a non-official and an unmarked type.
inline nlohmann::json documentOptionsJSON()
{
    return {{"stages", {{{"value", "filing"}, {"label", "立案"}}, {{"value", "trial"}, {"label", "庭审"}}}},
            {"documents_by_stage",
             {{"filing",
               {{{"value", "complaint"}, {"label", "起诉状"}, {"official_template", true}},
                {{"value", "evidence_list"}, {"label", "证据清单"}, {"official_template", false}},
                {{"value", "power"}, {"label", "授权委托书"}}}}}}};
}

/// The metadata of a generation of "d1" for `caseID`; `patch` changes it.
inline nlohmann::json documentMetadataJSON(const std::string &caseID = "c1",
                                           const nlohmann::json &patch = nlohmann::json::object())
{
    return patched({{"id", "d1"},
                    {"document_id", "d1"},
                    {"case_id", caseID},
                    {"name", "民事起诉状"},
                    {"doc_type", "complaint"},
                    {"status", "generated"},
                    {"version", 2},
                    {"created_at", "2026-03-01T08:00:00Z"},
                    {"updated_at", nullptr},
                    {"generation_source", "template"},
                    {"billing", nullptr},
                    {"model_processing_receipt", nullptr}},
                   patch);
}

/// The controlled read of "d1" with its text.
inline nlohmann::json documentDetailJSON(const std::string &content)
{
    return {{"id", "d1"},
            {"case_id", "c1"},
            {"name", "民事起诉状"},
            {"doc_type", "complaint"},
            {"status", "generated"},
            {"version", 2},
            {"created_at", "2026-03-01T08:00:00Z"},
            {"updated_at", nullptr},
            {"content", content}};
}

/// A read preflight of "d1" for "user_1": approved, or blocked with `findingTypes`; the
/// service's `exceptionStatus` when it holds one.
inline nlohmann::json documentReadPreflightJSON(bool blocked, const nlohmann::json &findingTypes = {"A", "B"},
                                                const nlohmann::json &exceptionStatus = nullptr)
{
    nlohmann::json preflight = patched(blockedRepresentationPreflightJSON(),
                                       {{"recipient_user_id", "user_1"}, {"clearance_id", "rd-1"}});
    preflight["exception_status"] = exceptionStatus;
    if (blocked)
        preflight.update({{"finding_count", 2}, {"finding_types", findingTypes}});
    else
        preflight.update(
            {{"status", "approved"}, {"finding_count", 0}, {"finding_types", nlohmann::json::array()}});
    return preflight;
}

/// A download preflight of "d1" with clearance "clr-1": approved, or blocked with `findingTypes`.
inline nlohmann::json documentDownloadPreflightJSON(bool blocked, const nlohmann::json &findingTypes = {
                                                                      "id_number", "phone"})
{
    nlohmann::json preflight = blockedDownloadPreflightJSON();
    if (blocked)
        preflight["finding_types"] = findingTypes;
    else
        preflight.update(
            {{"status", "approved"}, {"finding_count", 0}, {"finding_types", nlohmann::json::array()}});
    return preflight;
}

/// The exception the owner files for the blocked preflight with clearance `preflightEventID`.
inline nlohmann::json documentExceptionJSON(const std::string &id, const std::string &preflightEventID,
                                            const std::string &requester = "user_1")
{
    return patched(
        pendingExceptionJSON(),
        {{"id", id}, {"preflight_event_id", preflightEventID}, {"requested_by_actor_id", requester}});
}

/// `pending` one step on, approved or rejected by "user_1", or revoked by its requester.
inline nlohmann::json decidedExceptionJSON(nlohmann::json pending, const std::string &status)
{
    pending["status"] = status;
    pending["revision"] = pending.at("revision").get<std::int64_t>() + 1;
    const std::string actor =
        status == "revoked" ? pending.at("requested_by_actor_id").get<std::string>() : "user_1";
    const std::string prefix = status == "approved"   ? "approved"
                               : status == "rejected" ? "rejected"
                                                      : "revoked";
    pending[prefix + "_by_actor_id"] = actor;
    pending[prefix + "_at"] = "2026-03-01T09:00:00Z";
    return pending;
}

/// A text file as the document download sends it.
inline ScriptedResponse documentTextFile(const std::string &fileName = "起诉状.txt")
{
    return ScriptedResponse::text("民事起诉状全文", 200, "text/plain; charset=utf-8")
        .withHeader("Content-Disposition", "attachment; filename=\"" + fileName + "\"");
}

} // namespace brannoway::testing
