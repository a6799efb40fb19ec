#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"
#include "Brannoway/contractreview/EnterpriseContractReviewStart.h"
#include "Brannoway/contracts/EnterpriseContract.h"
#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "Calderwick/kit/EnterpriseLegalIDECapabilityEntry.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

class QWidget;

namespace calderwick {

class WorkspaceModel;
struct EnterpriseSectionScreenContext;

/// The signatures sheet of one contract. Completing publishes nothing; the sheet reloads.
struct EnterpriseContractSignaturesActions
{
    std::function<std::vector<brannoway::EnterpriseContractSignature>(const std::string &contractID,
                                                                      std::stop_token)>
        signatures;
    std::function<void(const std::string &signatureID, std::stop_token)> completeSignature;
};

/// The context screening sheet of one contract. Both members work inside the review scope
/// and publish nothing; an answer from a scope that ended meanwhile is a cancellation.
struct EnterpriseContractScreeningActions
{
    std::function<brannoway::EnterpriseContractPracticeProfile(std::stop_token)>
        currentContractPracticeProfile;
    std::function<brannoway::EnterpriseContractAnalysis(const brannoway::EnterpriseContractReviewRequest &,
                                                        std::stop_token)>
        analyzeContract;
};

/// The contract ledger and the sheets it opens. Reloads, saves and deletes publish the changed
/// list; the reads return the service's answer to the screen and publish nothing.
struct EnterpriseContractsActions
{
    /// An empty filter is no filter.
    std::function<void(const std::string &status, const std::string &contractType, std::stop_token)>
        reloadContracts;
    std::function<void(const brannoway::EnterpriseContractDraft &, std::stop_token)> saveContract;
    std::function<void(const brannoway::EnterpriseContract &, std::stop_token)> deleteContract;
    /// Fetches one contract afresh.
    std::function<brannoway::EnterpriseContract(const std::string &id, std::stop_token)> contractDetail;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> contractReviews;
    std::function<brannoway::JSONValue(const std::string &id, std::stop_token)> contractSummary;
    std::function<brannoway::EnterpriseContractReviewStart(const std::string &id, std::stop_token)>
        startContractReview;
    std::function<brannoway::JSONValue(const std::string &contractID, const std::string &signerName,
                                       const std::string &signerType, std::stop_token)>
        createSignature;
    EnterpriseContractSignaturesActions signatures;
    EnterpriseLegalIDEOpening openLegalIDE;
    /// Uploads the file; the store then reloads the list.
    std::function<void(const std::filesystem::path &file, const std::string &contractType,
                       const std::string &partyA, const std::string &partyB, std::stop_token)>
        uploadContract;
    /// Fills an official template; publishes nothing.
    std::function<brannoway::AIGeneratedContract(
        const std::string &businessDescription, const std::string &contractType, const std::string &partyA,
        const std::string &partyB, std::optional<double> amount, std::stop_token)>
        generateContractTemplate;
    EnterpriseContractScreeningActions screening;
    std::function<void(const std::string &reviewID,
                       const std::vector<brannoway::EnterpriseContractReviewAnswer> &answers,
                       const std::string &riskLevel, const std::string &comments, std::stop_token)>
        submitContractReview;
};

/// The actions wired to `model`'s store.
[[nodiscard]] EnterpriseContractsActions enterpriseContractsActions(const WorkspaceModel &model);

/// The screen of the contract ledger, as its row of the section table makes it.
[[nodiscard]] QWidget *makeEnterpriseContractsScreen(const EnterpriseSectionScreenContext &context);

} // namespace calderwick
