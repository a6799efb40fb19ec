/*
 * Wires the file delivery register to a workspace's store, and describes the write an action form
 * is about to perform. The factory gathers one call set per store endpoint and a bound events
 * query into a single actions bundle. Each F18Sheet constructor pairs a kind with a copy of the
 * record acted on, or with no record for the three creates. id() then derives the form's identity
 * from that kind and the held record's id.
 */
#include "EnterpriseGlobalFileDeliveryActions.h"

#include "Brannoway/globallegal/filedelivery/EnterpriseFileDeliveryOperations.h"
#include "Calderwick/kit/EnterpriseActionWiring.h"
#include "Calderwick/registers/RegisterOperations.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

namespace calderwick {

namespace gl = brannoway::globallegal;

EnterpriseGlobalFileDeliveryActions enterpriseGlobalFileDeliveryActions(const WorkspaceModel &model)
{
    // Every call set below is bound to this one workspace, so all actions reach the same store.
    const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace = workspaceOf(model);
    EnterpriseGlobalFileDeliveryActions a;
    a.imports = registerCalls(workspace, gl::kFileImportRecords);
    a.jobs = registerCalls(workspace, gl::kTranslationJobs);
    a.findings = registerCalls(workspace, gl::kTerminologyFindings);
    a.packages = registerCalls(workspace, gl::kDeliveryPackages);
    a.grants = registerCalls(workspace, gl::kDeliveryGrants);
    a.listEvents = bindOperation(workspace, &gl::globalFileDeliveryEvents);
    return a;
}

F18Sheet F18Sheet::importEvidence(brannoway::EnterpriseFileImportRecord record)
{
    return {Kind::importEvidence, std::move(record)};
}

F18Sheet F18Sheet::jobEvidence(brannoway::EnterpriseTranslationJob job)
{
    return {Kind::jobEvidence, std::move(job)};
}

// A finding is filed under a job, so this sheet holds the job rather than a finding.
F18Sheet F18Sheet::finding(brannoway::EnterpriseTranslationJob job)
{
    return {Kind::finding, std::move(job)};
}

// A grant is created under a package, so the sheet holds the package, not a grant.
F18Sheet F18Sheet::grant(brannoway::EnterpriseDeliveryPackage package)
{
    return {Kind::grant, std::move(package)};
}

F18Sheet F18Sheet::grantControl(brannoway::EnterpriseDeliveryGrant grant)
{
    return {Kind::grantControl, std::move(grant)};
}

std::string F18Sheet::recordID() const
{
    return std::visit(
        [](const auto &held) -> std::string {
            // Creates hold std::monostate and yield an empty id. Every other alternative must have
            // an `id` member for this visit to compile.
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>)
                return {};
            else
                return held.id;
        },
        record);
}

std::string F18Sheet::id() const
{
    // A write on a record is known by its prefix and the record's id; a create, which holds no
    // record, by its name alone.
    static constexpr std::array<std::pair<Kind, std::string_view>, 8> kIdentities{{
        {Kind::importEvidence, "import-evidence-"},
        {Kind::jobEvidence, "job-evidence-"},
        {Kind::finding, "finding-"},
        {Kind::grant, "grant-"},
        {Kind::grantControl, "grant-control-"},
        {Kind::createImport, "create-import"},
        {Kind::createJob, "create-job"},
        {Kind::createPackage, "create-package"},
    }};
    // A linear scan over the eight kinds, for example finding on job "j7" gives "finding-j7", and
    // createJob gives "create-job" plus an empty id, so "create-job".
    for (const auto &[each, identity] : kIdentities) {
        if (each == kind)
            return std::string(identity) + recordID();
    }
    // Reached only for a kind missing from the table.
    return {};
}

} // namespace calderwick
