#pragma once

// The trade register's create sheets as data for the kernel's editor flow: each form, its checks
// in order, the body it builds and the description its sheet runs on. Widget-free.

#include "Brannoway/globallegal/EnterpriseTradeRecords.h"
#include "Calderwick/registers/RegisterKind.h"

#include <functional>
#include <memory>
#include <stop_token>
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

/// The sheets' descriptions: one kind whose write sends the body through `send`; the
/// presenter's closure runs before the sheet closes.
[[nodiscard]] std::shared_ptr<const RegisterDescription>
contractCreateDescription(TradeSend<brannoway::EnterpriseCrossBorderContractCreate> send);
[[nodiscard]] std::shared_ptr<const RegisterDescription>
transactionCreateDescription(TradeSend<brannoway::EnterpriseTradeTransactionCreate> send);

} // namespace calderwick
