/*
 * Decides the readiness verdict and declares the schemas that map the readiness answer and the
 * four home page counters to their JSON keys.
 */
#include "EnterpriseDashboardRecords.h"

#include "Brannoway/support/RecordCodec.h"
#include "Brannoway/support/RecordSchemaDefinition.h"
#include "Brannoway/support/Text.h"

namespace brannoway {

namespace {

bool componentIsReady(const std::map<std::string, std::string> &checks, const std::string &component)
{
    const auto found = checks.find(component);
    return found != checks.end() && found->second == "ready";
}

} // namespace

bool EnterpriseServiceHealth::isHealthy() const
{
    // Only the status is trimmed and lowercased, so " Healthy " passes, but the component states
    // below are compared exactly.
    const std::string state = text::lowercased(text::trimmed(status));
    if (state == "healthy")
        return true;
    // A "ready" status without checks, or with an empty map, fails; for example {status: "ready"}
    // gives false.
    if (state != "ready" || !checks || checks->empty())
        return false;
    // A component that is missing from the map counts as not ready.
    return componentIsReady(*checks, "database") && componentIsReady(*checks, "schema");
}

BRANNOWAY_RECORD_DEFINITION(EnterpriseServiceHealth)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes},
        required("status", &R::status),
        optional("checks", &R::checks),
    };
}

// All four counters are required, so an answer that lacks any one of them fails to decode.
BRANNOWAY_RECORD_DEFINITION(EnterpriseMetrics)
{
    return RecordSchema<R>{
        RecordRules<R>{.equality = Equality::Bytes}, required("cases", &R::cases),
        required("evidences", &R::evidences),        required("employees", &R::employees),
        required("contracts", &R::contracts),
    };
}

} // namespace brannoway
