#pragma once

#include "Brannoway/client/JSONValue.h"
#include "Brannoway/contracts/EnterpriseContractSignature.h"
#include "Brannoway/contracts/EnterpriseContractsSlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {
struct EnterpriseReloadPart;
} // namespace brannoway

namespace brannoway::contracts {

// The contract ledger and signatures. An identifier goes into the path as one encoded
// segment, unchanged otherwise; one the path-segment encoder refuses fails with `invalidResponse` before
// anything is sent. Each operation works in the session held when it starts: an answer that
// arrives after that session ended publishes nothing, reads no figures, and the operation
// fails with `unauthenticated`. Texts are sent as typed.

/// The largest signature list accepted for one contract.
inline constexpr std::int64_t kMaximumSignatures = 200;

/// Creates the contract (a draft without `id`) or updates it, puts the service's answer in
/// `contracts` in place of the first contract with its identifier (at the front when none
/// has it), then re-reads the figures; a failure of that re-read shows in `lastError` only.
void saveContract(EnterpriseWorkspace &workspace, const EnterpriseContractDraft &draft,
                  std::stop_token stop = {});
/// Deletes the contract, removes every listed one with its identifier and re-reads the
/// figures. A refused delete changes nothing and reads no figures.
void deleteContract(EnterpriseWorkspace &workspace, const EnterpriseContract &contract,
                    std::stop_token stop = {});
/// Replaces `contracts` with the service's first 100 contracts of the given status and type;
/// an absent or empty filter is left out (a blank one is sent).
void reloadContracts(EnterpriseWorkspace &workspace, const std::optional<std::string> &status,
                     const std::optional<std::string> &contractType, std::stop_token stop = {});

/// Reads one contract afresh and publishes nothing; the listed copy stays as it is.
EnterpriseContract contractDetail(EnterpriseWorkspace &workspace, const std::string &id,
                                  std::stop_token stop = {});
/// The contract's review history, as the service answers it.
JSONValue contractReviews(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop = {});
/// The summary of the contract's reviews, as the service answers it.
JSONValue contractSummary(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop = {});

/// Uploads a contract file (our side as party A of a two-party contract) as a tracked upload,
/// which a sign-out or a new session stops; the answer is not kept. Afterwards the list and
/// the figures are reloaded; neither reload fails the upload, their failures show in
/// `lastError`. An upload whose session ended meanwhile fails with `unauthenticated` and
/// reloads nothing.
void uploadContract(EnterpriseWorkspace &workspace, const std::filesystem::path &fileURL,
                    const std::string &contractType, const std::string &partyA, const std::string &partyB,
                    std::stop_token stop = {});

/// Asks the service to draft a contract; nothing is published. The body always asks in CNY,
/// as party A of a two-party contract, without consent to model processing.
AIGeneratedContract generateContractTemplate(EnterpriseWorkspace &workspace,
                                             const std::string &businessDescription,
                                             const std::string &contractType, const std::string &partyA,
                                             const std::string &partyB, std::optional<double> amount,
                                             std::stop_token stop = {});

/// Asks for a signature of the contract by the named signer; returns the service's answer.
JSONValue createSignature(EnterpriseWorkspace &workspace, const std::string &contractID,
                          const std::string &signerName, const std::string &signerType,
                          std::stop_token stop = {});
/// The contract's signatures in the service's order; more than `kMaximumSignatures` is
/// `listLimitExceeded`.
std::vector<EnterpriseContractSignature> signatures(EnterpriseWorkspace &workspace,
                                                    const std::string &contractID, std::stop_token stop = {});
/// Marks the signature complete; the answer is not read.
void completeSignature(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop = {});

/// The reload's loads of the first 100 contracts and the contract types, after the lists.
std::vector<EnterpriseReloadPart> reloadParts();

} // namespace brannoway::contracts
