#pragma once

#include "Brannoway/diligence/EnterpriseEntityDiligenceCommands.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceOperations.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceRecords.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// What the due-diligence workbench does to the register, named as the store's operations.
/// Each member blocks and returns the service's checked answer; nothing is published.
struct EnterpriseEntityDiligenceActions
{
    template <typename Answer, typename Command>
    using Write = std::function<Answer(const std::string &subjectID, const Command &, std::stop_token)>;

    std::function<std::vector<brannoway::EnterpriseEntityDiligenceSubject>(std::stop_token)>
        loadEntityDiligenceSubjects;
    std::function<brannoway::EnterpriseEntityDiligenceSubject(const std::string &id, std::stop_token)>
        loadEntityDiligenceSubject;
    /// Reads the detail's five lists together.
    std::function<brannoway::diligence::EnterpriseEntityDiligenceDetail(const std::string &subjectID,
                                                                        std::stop_token)>
        loadEntityDiligenceDetail;
    std::function<brannoway::EnterpriseEntityDiligenceSubject(
        const brannoway::EnterpriseEntitySubjectCreate &, std::stop_token)>
        createEntityDiligenceSubject;
    Write<brannoway::EnterpriseEntityDiligenceAuthorization, brannoway::EnterpriseEntityAuthorizationCreate>
        createEntityDiligenceAuthorization;
    std::function<brannoway::EnterpriseEntityDiligenceAuthorization(
        const std::string &subjectID, const std::string &authorizationID,
        const brannoway::EnterpriseEntityAuthorizationRevoke &, std::stop_token)>
        revokeEntityDiligenceAuthorization;
    Write<brannoway::EnterpriseEntityDiligenceSnapshot, brannoway::EnterpriseEntitySnapshotCreate>
        createEntityDiligenceSnapshot;
    Write<brannoway::EnterpriseEntityDiligenceRelationship, brannoway::EnterpriseEntityRelationshipCreate>
        createEntityDiligenceRelationship;
    Write<brannoway::EnterpriseEntityDiligenceCorrection, brannoway::EnterpriseEntityCorrectionCreate>
        createEntityDiligenceCorrection;
    std::function<brannoway::EnterpriseEntityDiligenceCorrection(
        const std::string &subjectID, const std::string &correctionID,
        const brannoway::EnterpriseEntityCorrectionResolve &, std::stop_token)>
        resolveEntityDiligenceCorrection;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseEntityDiligenceActions enterpriseEntityDiligenceActions(const WorkspaceModel &model);

/// The screen of the due-diligence workbench, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseEntityDiligenceScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
