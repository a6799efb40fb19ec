/*
 * Decodes a legal IDE capability and a page of capabilities from JSON through ObjectReader; each
 * entry of a page's items is decoded by the capability's own decode.
 */
#include "EnterpriseLegalIDE.h"

#include "Brannoway/support/StrictJson.h"

#include <nlohmann/json.hpp>

namespace brannoway {

EnterpriseLegalIDECapability EnterpriseLegalIDECapability::decode(const nlohmann::json &json, const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseLegalIDECapability capability;
    // name, capability_code and context_kinds are read as required; every other field is read as
    // optional and stays empty when absent.
    capability.name = in.string("name");
    capability.capabilityCode = in.string("capability_code");
    capability.contextKinds = in.strings("context_kinds");
    capability.description = in.optionalString("description");
    capability.availability = in.optionalString("availability");
    capability.status = in.optionalString("status");
    capability.primarySurface = in.optionalString("primary_surface");
    capability.billingNotice = in.optionalString("billing_notice");
    capability.governanceNotice = in.optionalString("governance_notice");
    capability.enabled = in.optionalBoolean("enabled");
    capability.reviewRequired = in.optionalBoolean("review_required");
    return capability;
}

EnterpriseLegalIDECapabilityEnvelope EnterpriseLegalIDECapabilityEnvelope::decode(const nlohmann::json &json,
                                                                                  const CodingPath &path)
{
    const ObjectReader in(json, path);
    EnterpriseLegalIDECapabilityEnvelope envelope;
    // The paging fields are only decoded here; getLegalIDECapabilities checks that they agree with
    // the request.
    envelope.items = in.list<EnterpriseLegalIDECapability>("items");
    envelope.total = in.integer("total");
    envelope.limit = in.integer("limit");
    envelope.offset = in.integer("offset");
    return envelope;
}

} // namespace brannoway
