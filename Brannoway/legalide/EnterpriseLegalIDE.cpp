/*
 * Defines the legal IDE's record schemas, all with byte equality, and the logic that reads them. A
 * capability counts as executable only when it is explicitly enabled and not marked unknown. Each
 * intent gets a fresh UUID. A registry receipt passes `isValid` only when its format, count, stale
 * codes and per-status field pattern all agree, and `displayText` picks its line from that verdict
 * and the status. An answer's `text` takes the first of its three texts that is present.
 */
#include "EnterpriseLegalIDE.h"

#include "Brannoway/support/Digest.h"
#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"
#include "Brannoway/support/Timestamps.h"

#include <set>

namespace brannoway {

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalIDECapability)
{
    // Only name, `capability_code` and `context_kinds` are required. Every other key may be
    // missing and then decodes to `nullopt`.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("name", &R::name),
        optional("description", &R::description),
        optional("enabled", &R::enabled),
        optional("availability", &R::availability),
        optional("status", &R::status),
        required("capability_code", &R::capabilityCode),
        optional("primary_surface", &R::primarySurface),
        required("context_kinds", &R::contextKinds),
        optional("billing_notice", &R::billingNotice),
        optional("governance_notice", &R::governanceNotice),
        optional("review_required", &R::reviewRequired),
    };
}

bool EnterpriseLegalIDECapability::isExecutable() const
{
    // Covers both a missing `enabled` and an explicit false.
    if (enabled != true)
        return false;
    // A missing value counts as "" and so passes. For example, enabled true, availability
    // "Unknown" and status absent gives false, because "Unknown" lowercases to "unknown".
    return text::lowercased(availability.value_or("")) != "unknown" &&
           text::lowercased(status.value_or("")) != "unknown";
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalIDECapabilityEnvelope)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("items", &R::items),
        required("total", &R::total),
        required("limit", &R::limit),
        required("offset", &R::offset),
    };
}

EnterpriseLegalIDEIntent EnterpriseLegalIDEIntent::make(std::string contextKind, std::string entityID)
{
    // Braced in member order: the UUID as `id`, then the context kind, then the entity.
    return {randomUUID(), std::move(contextKind), std::move(entityID)};
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalIDEChatRequest)
{
    // Every key is required, so encoding always writes all six.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("question", &R::question),
        required("materials", &R::materials),
        required("action_intent", &R::actionIntent),
        required("capability_code", &R::capabilityCode),
        required("context_kind", &R::contextKind),
        required("entity_id", &R::entityID),
    };
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseQALegalSourceRegistryReceipt)
{
    // `as_of`, `freshness_valid_until` and `binding_set_sha256` are optional, and whether each is
    // present matters to `fitsStatus`.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("contract_version", &R::contractVersion),
        required("status", &R::status),
        required("freshness_status", &R::freshnessStatus),
        optional("as_of", &R::asOf),
        optional("freshness_valid_until", &R::freshnessValidUntil),
        required("source_count", &R::sourceCount),
        required("stale_reason_codes", &R::staleReasonCodes),
        required("sources_suppressed", &R::sourcesSuppressed),
        optional("binding_set_sha256", &R::bindingSetSHA256),
    };
}

bool EnterpriseQALegalSourceRegistryReceipt::isTimestamp(const std::optional<std::string> &text)
{
    // A missing text is false. A text with fractional seconds is rejected by
    // `FractionRule::Forbidden`.
    return text && parseInternetDateTime(*text, FractionRule::Forbidden).has_value();
}

bool EnterpriseQALegalSourceRegistryReceipt::isSHA256(const std::optional<std::string> &text)
{
    return text && isLowerHexSHA256(*text);
}

bool EnterpriseQALegalSourceRegistryReceipt::isValid() const
{
    // Checked before the codes. For example, `sourceCount` 33 fails whatever the status.
    if (contractVersion != kContractVersion || sourceCount < 0 || sourceCount > kMaximumSourceCount)
        return false;
    // Codes compare as the platform compares texts: by canonical equivalence.
    std::set<std::string> codes;
    for (const std::string &code : staleReasonCodes) {
        // Codes are stored in NFC form, so two spellings that normalize to the same text count as
        // a duplicate. An empty code also fails.
        if (code.empty() || !codes.insert(text::nfc(code)).second)
            return false;
    }
    // The status pattern is judged only after the shared checks pass.
    return fitsStatus();
}

bool EnterpriseQALegalSourceRegistryReceipt::fitsStatus() const
{
    const bool someSources = sourceCount >= 1;
    const bool staleCodes = !staleReasonCodes.empty();
    // "current" needs fresh data, at least one source, no stale codes, nothing suppressed, both
    // timestamps and the digest.
    if (status == "current")
        return freshnessStatus == "fresh" && someSources && !staleCodes && !sourcesSuppressed &&
               isTimestamp(asOf) && isTimestamp(freshnessValidUntil) && isSHA256(bindingSetSHA256);
    // "stale" mirrors "current" but requires stale codes and suppression.
    if (status == "stale")
        return freshnessStatus == "stale" && someSources && staleCodes && sourcesSuppressed &&
               isTimestamp(asOf) && isTimestamp(freshnessValidUntil) && isSHA256(bindingSetSHA256);
    // "unknown" needs zero sources, stale codes and suppression, and both timestamps and the
    // digest must be absent.
    if (status == "unknown")
        return freshnessStatus == "unknown" && sourceCount == 0 && staleCodes && sourcesSuppressed && !asOf &&
               !freshnessValidUntil && !bindingSetSHA256;
    // "not_applicable" needs zero sources and no codes. `as_of` and the digest must be present,
    // but `freshness_valid_until` must be absent.
    if (status == "not_applicable")
        return freshnessStatus == "not_applicable" && sourceCount == 0 && !staleCodes && !sourcesSuppressed &&
               isTimestamp(asOf) && !freshnessValidUntil && isSHA256(bindingSetSHA256);
    // Any other status text fails validation.
    return false;
}

std::string EnterpriseQALegalSourceRegistryReceipt::displayText() const
{
    // An invalid receipt always gets the failure line, whatever its status says.
    if (!isValid())
        return "法源版本回执校验失败，相关来源不可依赖";
    // Shows `as_of` and the count. For example, `sourceCount` 3 puts "3" before the final unit.
    if (status == "current")
        return "法源版本已核验 · 截至 " + asOf.value_or("") + " · " + std::to_string(sourceCount) + " 项";
    if (status == "not_applicable")
        return "本回答未引用需绑定的本地法源";
    // Reached only by valid "stale" and "unknown" receipts, which share this line.
    return "法源状态已变化或无法确认，相关来源已隐藏；请按当前规则重新生成";
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseLegalIDEChatAnswer)
{
    // Every key is optional, so an empty object decodes.
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        optional("answer", &R::answer),
        optional("message", &R::message),
        optional("error", &R::error),
        optional("legal_source_registry", &R::legalSourceRegistry),
    };
}

std::string EnterpriseLegalIDEChatAnswer::text() const
{
    // Checked in order: answer, then message, then error. A present empty answer wins over a
    // non-empty message.
    if (answer)
        return *answer;
    if (message)
        return *message;
    if (error)
        return *error;
    // Reached only when all three are absent.
    return "未返回内容";
}

} // namespace brannoway
