#include "EnterpriseLegalIDE.h"

#include "Brannoway/client/EnterpriseRecordEncoding.h"

#include "Brannoway/support/Digest.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/Timestamps.h"

#include <nlohmann/json.hpp>

#include <set>

namespace brannoway {

EnterpriseLegalIDECapability EnterpriseLegalIDECapability::decode(const nlohmann::json &json,
                                                                  const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseLegalIDECapability capability;
    capability.name = in.string("name");
    capability.description = in.optionalString("description");
    capability.enabled = in.optionalBoolean("enabled");
    capability.availability = in.optionalString("availability");
    capability.status = in.optionalString("status");
    capability.capabilityCode = in.string("capability_code");
    capability.primarySurface = in.optionalString("primary_surface");
    capability.contextKinds = in.strings("context_kinds");
    capability.billingNotice = in.optionalString("billing_notice");
    capability.governanceNotice = in.optionalString("governance_notice");
    capability.reviewRequired = in.optionalBoolean("review_required");
    return capability;
}

nlohmann::json EnterpriseLegalIDECapability::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["capability_code"] = capabilityCode;
    json["name"] = name;
    putOptional(json, "description", description);
    putOptional(json, "primary_surface", primarySurface);
    json["context_kinds"] = contextKinds;
    putOptional(json, "enabled", enabled);
    putOptional(json, "availability", availability);
    putOptional(json, "status", status);
    putOptional(json, "billing_notice", billingNotice);
    putOptional(json, "governance_notice", governanceNotice);
    putOptional(json, "review_required", reviewRequired);
    return json;
}

bool EnterpriseLegalIDECapability::isExecutable() const
{
    if (enabled != true)
        return false;
    return text::lowercased(availability.value_or("")) != "unknown" &&
           text::lowercased(status.value_or("")) != "unknown";
}

EnterpriseLegalIDECapabilityEnvelope EnterpriseLegalIDECapabilityEnvelope::decode(const nlohmann::json &json,
                                                                                  const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseLegalIDECapabilityEnvelope envelope;
    envelope.items = in.list<EnterpriseLegalIDECapability>("items");
    envelope.total = in.integer("total");
    envelope.limit = in.integer("limit");
    envelope.offset = in.integer("offset");
    return envelope;
}

nlohmann::json EnterpriseLegalIDECapabilityEnvelope::encode() const
{
    nlohmann::json array = nlohmann::json::array();
    for (const EnterpriseLegalIDECapability &capability : items)
        array.push_back(capability.encode());
    return {{"items", std::move(array)}, {"total", total}, {"limit", limit}, {"offset", offset}};
}

EnterpriseLegalIDEIntent EnterpriseLegalIDEIntent::make(std::string contextKind, std::string entityID)
{
    return {randomUUID(), std::move(contextKind), std::move(entityID)};
}

EnterpriseLegalIDEChatRequest EnterpriseLegalIDEChatRequest::decode(const nlohmann::json &json,
                                                                    const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseLegalIDEChatRequest request;
    request.question = in.string("question");
    request.materials = in.string("materials");
    request.actionIntent = in.string("action_intent");
    request.capabilityCode = in.string("capability_code");
    request.contextKind = in.string("context_kind");
    request.entityID = in.string("entity_id");
    return request;
}

nlohmann::json EnterpriseLegalIDEChatRequest::encode() const
{
    return {{"question", question},          {"materials", materials},
            {"action_intent", actionIntent}, {"capability_code", capabilityCode},
            {"context_kind", contextKind},   {"entity_id", entityID}};
}

EnterpriseQALegalSourceRegistryReceipt
EnterpriseQALegalSourceRegistryReceipt::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseQALegalSourceRegistryReceipt receipt;
    receipt.contractVersion = in.string("contract_version");
    receipt.status = in.string("status");
    receipt.freshnessStatus = in.string("freshness_status");
    receipt.asOf = in.optionalString("as_of");
    receipt.freshnessValidUntil = in.optionalString("freshness_valid_until");
    receipt.sourceCount = in.integer("source_count");
    receipt.staleReasonCodes = in.strings("stale_reason_codes");
    receipt.sourcesSuppressed = in.boolean("sources_suppressed");
    receipt.bindingSetSHA256 = in.optionalString("binding_set_sha256");
    return receipt;
}

nlohmann::json EnterpriseQALegalSourceRegistryReceipt::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    json["contract_version"] = contractVersion;
    json["status"] = status;
    json["freshness_status"] = freshnessStatus;
    putOptional(json, "as_of", asOf);
    putOptional(json, "freshness_valid_until", freshnessValidUntil);
    json["source_count"] = sourceCount;
    json["stale_reason_codes"] = staleReasonCodes;
    json["sources_suppressed"] = sourcesSuppressed;
    putOptional(json, "binding_set_sha256", bindingSetSHA256);
    return json;
}

bool EnterpriseQALegalSourceRegistryReceipt::isTimestamp(const std::optional<std::string> &text)
{
    return text && parseInternetDateTime(*text, FractionRule::Forbidden).has_value();
}

bool EnterpriseQALegalSourceRegistryReceipt::isSHA256(const std::optional<std::string> &text)
{
    return text && isLowerHexSHA256(*text);
}

bool EnterpriseQALegalSourceRegistryReceipt::isValid() const
{
    if (contractVersion != kContractVersion || sourceCount < 0 || sourceCount > kMaximumSourceCount)
        return false;
    // Codes compare as the platform compares texts: by canonical equivalence.
    std::set<std::string> codes;
    for (const std::string &code : staleReasonCodes) {
        if (code.empty() || !codes.insert(text::nfc(code)).second)
            return false;
    }
    return fitsStatus();
}

bool EnterpriseQALegalSourceRegistryReceipt::fitsStatus() const
{
    const bool someSources = sourceCount >= 1;
    const bool staleCodes = !staleReasonCodes.empty();
    if (status == "current")
        return freshnessStatus == "fresh" && someSources && !staleCodes && !sourcesSuppressed &&
               isTimestamp(asOf) && isTimestamp(freshnessValidUntil) && isSHA256(bindingSetSHA256);
    if (status == "stale")
        return freshnessStatus == "stale" && someSources && staleCodes && sourcesSuppressed &&
               isTimestamp(asOf) && isTimestamp(freshnessValidUntil) && isSHA256(bindingSetSHA256);
    if (status == "unknown")
        return freshnessStatus == "unknown" && sourceCount == 0 && staleCodes && sourcesSuppressed && !asOf &&
               !freshnessValidUntil && !bindingSetSHA256;
    if (status == "not_applicable")
        return freshnessStatus == "not_applicable" && sourceCount == 0 && !staleCodes && !sourcesSuppressed &&
               isTimestamp(asOf) && !freshnessValidUntil && isSHA256(bindingSetSHA256);
    return false;
}

std::string EnterpriseQALegalSourceRegistryReceipt::displayText() const
{
    if (!isValid())
        return "法源版本回执校验失败，相关来源不可依赖";
    if (status == "current")
        return "法源版本已核验 · 截至 " + asOf.value_or("") + " · " + std::to_string(sourceCount) + " 项";
    if (status == "not_applicable")
        return "本回答未引用需绑定的本地法源";
    return "法源状态已变化或无法确认，相关来源已隐藏；请按当前规则重新生成";
}

EnterpriseLegalIDEChatAnswer EnterpriseLegalIDEChatAnswer::decode(const nlohmann::json &json,
                                                                  const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseLegalIDEChatAnswer result;
    result.answer = in.optionalString("answer");
    result.message = in.optionalString("message");
    result.error = in.optionalString("error");
    result.legalSourceRegistry =
        in.optionalDecode<EnterpriseQALegalSourceRegistryReceipt>("legal_source_registry");
    return result;
}

nlohmann::json EnterpriseLegalIDEChatAnswer::encode() const
{
    nlohmann::json json = nlohmann::json::object();
    putOptional(json, "answer", answer);
    putOptional(json, "message", message);
    putOptional(json, "error", error);
    if (legalSourceRegistry)
        json["legal_source_registry"] = legalSourceRegistry->encode();
    return json;
}

std::string EnterpriseLegalIDEChatAnswer::text() const
{
    if (answer)
        return *answer;
    if (message)
        return *message;
    if (error)
        return *error;
    return "未返回内容";
}

} // namespace brannoway
