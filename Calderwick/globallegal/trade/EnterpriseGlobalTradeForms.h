#pragma once

// The trade register's create sheets as data for the kernel's editor flow: each form, its checks
// in order, the body it builds and the description its sheet runs on. Widget-free.

#include "Brannoway/globallegal/trade/EnterpriseTradeRecords.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeLogic.h"
#include "Calderwick/registers/RegisterKind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace calderwick {

/// Sends a sheet's finished body; returns once the service took it, throws its refusal.
template <typename Body> using TradeSend = std::function<void(const Body &, std::stop_token)>;

/// The contract sheet's form keys are the names of its state (`reference`, `title`,
/// `contractType`, `languages`, ...).
[[nodiscard]] RegisterForm contractCreateForm();
/// The thirteen required texts, then at least one language.
[[nodiscard]] std::vector<RegisterCheck> contractCreateChecks();
[[nodiscard]] brannoway::EnterpriseCrossBorderContractCreate
contractCreateBody(const RegisterFormState &state);

[[nodiscard]] RegisterForm transactionCreateForm();
/// The seven required texts.
[[nodiscard]] std::vector<RegisterCheck> transactionCreateChecks();
[[nodiscard]] brannoway::EnterpriseTradeTransactionCreate
transactionCreateBody(const RegisterFormState &state);

/// The party screening sheet of `transaction`; the notice follows the mode. The formal-source
/// fields show only while the source type is not "none" and keep their text while hidden.
[[nodiscard]] RegisterForm screeningCreateForm(const brannoway::EnterpriseTradeTransaction &transaction,
                                               bool parkMode);
/// The subject name; for a formal source its list version, source identifier and digest, then
/// an HTTPS address without user information that names a host.
[[nodiscard]] std::vector<RegisterCheck> screeningCreateChecks();
/// Without a formal source no source reference and no evidence are sent, whatever was typed.
[[nodiscard]] brannoway::EnterprisePartyScreeningCreate screeningCreateBody(const RegisterFormState &state);

[[nodiscard]] RegisterForm screeningDispositionForm(const brannoway::EnterprisePartyScreening &item);
/// The reason's length, then the optional digest.
[[nodiscard]] std::vector<RegisterCheck> screeningDispositionChecks();
[[nodiscard]] brannoway::EnterpriseScreeningDisposition
screeningDispositionBody(const RegisterFormState &state, std::int64_t expectedVersion);

/// `validUntil` starts as given: an ISO 8601 moment in UTC ending in "Z".
[[nodiscard]] RegisterForm companyAssignmentForm(const EnterpriseProfessionalAssignmentTarget &target,
                                                 std::string validUntil);
/// Both identifiers of exactly 36 characters once trimmed.
[[nodiscard]] std::vector<RegisterCheck> companyAssignmentChecks();
[[nodiscard]] brannoway::EnterpriseProfessionalAssignmentCreate
companyAssignmentBody(const RegisterFormState &state, const EnterpriseProfessionalAssignmentTarget &target);

/// The park assignment and contract review sheets ask for one service order identifier.
[[nodiscard]] RegisterForm parkAssignmentForm(const EnterpriseProfessionalAssignmentTarget &target);
[[nodiscard]] RegisterForm contractReviewForm(const brannoway::EnterpriseCrossBorderContract &item);
/// Present and at most 36 characters once trimmed.
[[nodiscard]] std::vector<RegisterCheck> serviceOrderChecks();
/// The version sent is the one the row showed when its button was pressed.
[[nodiscard]] brannoway::EnterpriseParkProfessionalAssignmentCreate
parkAssignmentBody(const RegisterFormState &state, const EnterpriseProfessionalAssignmentTarget &target);
[[nodiscard]] brannoway::EnterpriseParkContractReviewRequest
contractReviewBody(const RegisterFormState &state, std::int64_t expectedVersion);

/// The sheets' descriptions: one kind whose write sends the body through `send`; the
/// presenter's closure runs before the sheet closes.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
contractCreateDescription(TradeSend<brannoway::EnterpriseCrossBorderContractCreate> send);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
transactionCreateDescription(TradeSend<brannoway::EnterpriseTradeTransactionCreate> send);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
screeningCreateDescription(const brannoway::EnterpriseTradeTransaction &transaction, bool parkMode,
                           TradeSend<brannoway::EnterprisePartyScreeningCreate> send);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
screeningDispositionDescription(const brannoway::EnterprisePartyScreening &item,
                                TradeSend<brannoway::EnterpriseScreeningDisposition> send);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
companyAssignmentDescription(const EnterpriseProfessionalAssignmentTarget &target, std::string validUntil,
                             TradeSend<brannoway::EnterpriseProfessionalAssignmentCreate> send);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
parkAssignmentDescription(const EnterpriseProfessionalAssignmentTarget &target,
                          TradeSend<brannoway::EnterpriseParkProfessionalAssignmentCreate> send);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
contractReviewDescription(const brannoway::EnterpriseCrossBorderContract &item,
                          TradeSend<brannoway::EnterpriseParkContractReviewRequest> send);

} // namespace calderwick
