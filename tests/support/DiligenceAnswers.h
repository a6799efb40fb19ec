#pragma once

// The entity due-diligence register as the stand-in service serves it, from the JSON fixtures
// in tests/fixtures/diligence (one file per record kind, each a list the service could send):
// "subjects" lists two subjects; "subject-1" has one authorization, snapshot, relationship
// and pending correction and an unbroken chain of three events; "subject-2" has no detail.

#include "Brannoway/diligence/EnterpriseEntityDiligenceCommands.h"
#include "tests/support/StandInAnswers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace brannoway::testing {

inline const std::string kDiligenceSubjectsPath = kAPI + "/entity-diligence/subjects";

/// The path of a subject, or of one of its lists ("authorizations", "events", ...).
std::string diligenceSubjectPath(std::string_view subjectID, std::string_view component = {});

/// The fixture list `name` ("subjects", "authorizations", "snapshots", "relationships",
/// "corrections", "events").
nlohmann::json diligenceFixture(std::string_view name);
/// The fixture record of `name` whose "id" is `id`.
nlohmann::json diligenceFixtureRecord(std::string_view name, std::string_view id);

/// One sound body of each write, as a form would make them for the fixture subject.
struct DiligenceCommands
{
    EnterpriseEntitySubjectCreate subject;
    EnterpriseEntityAuthorizationCreate authorization;
    EnterpriseEntityAuthorizationRevoke revoke;
    EnterpriseEntitySnapshotCreate snapshot;
    EnterpriseEntityRelationshipCreate relationship;
    EnterpriseEntityCorrectionCreate correction;
    EnterpriseEntityCorrectionResolve resolve;
};
DiligenceCommands diligenceCommands();

/// Answers every read of the register: the subject list, each listed subject and its five
/// lists (empty lists for a subject the detail fixtures do not name).
void scriptDiligenceRegister(StandInService &service,
                             const nlohmann::json &subjects = diligenceFixture("subjects"));

} // namespace brannoway::testing
