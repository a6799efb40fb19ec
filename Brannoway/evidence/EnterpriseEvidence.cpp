#include "EnterpriseEvidence.h"

#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/ValueRules.h"

#include <nlohmann/json.hpp>

namespace brannoway {

namespace {

template <typename T>
void putIfPresent(nlohmann::ordered_json &json, const char *key, const std::optional<T> &value)
{
    if (value)
        json[key] = *value;
}

} // namespace

std::string EnterpriseEvidence::title() const
{
    if (evidenceName) {
        if (std::optional<std::string> text = nonBlank(*evidenceName))
            return *text;
    }
    if (name) {
        if (std::optional<std::string> text = nonBlank(*name))
            return *text;
    }
    return "未命名证据";
}

EnterpriseEvidence EnterpriseEvidence::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseEvidence evidence;
    evidence.id = in.string("id");
    evidence.name = in.optionalString("name");
    evidence.caseID = in.optionalString("case_id");
    evidence.caseName = in.optionalString("case_name");
    evidence.evidenceName = in.optionalString("evidence_name");
    evidence.evidenceType = in.optionalString("evidence_type");
    evidence.fileSize = in.optionalInteger("file_size");
    evidence.createdAt = in.optionalString("created_at");
    return evidence;
}

nlohmann::ordered_json EnterpriseEvidence::encode() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = id;
    putIfPresent(json, "name", name);
    putIfPresent(json, "case_id", caseID);
    putIfPresent(json, "case_name", caseName);
    putIfPresent(json, "evidence_name", evidenceName);
    putIfPresent(json, "evidence_type", evidenceType);
    putIfPresent(json, "file_size", fileSize);
    putIfPresent(json, "created_at", createdAt);
    return json;
}

} // namespace brannoway
