#pragma once

#include "Brannoway/legalide/EnterpriseLegalIDESlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace brannoway::legalide {

/// The task slot of the capability load in flight.
inline constexpr EnterpriseTaskSlot kCapabilitiesSlot{"legalide", "capabilities"};

/// Asks the shell to open the legal IDE on one entity of the service: publishes a new
/// `legalIDEIntent` (a fresh identifier each time) when the kind, trimmed and lower-cased,
/// is one the IDE knows and the trimmed identifier has 1 to 256 characters, none of them
/// white space or a control character. Anything else is ignored without a word. Never
/// waits on the service.
void openLegalIDE(EnterpriseWorkspace &workspace, const std::string &contextKind,
                  const std::string &entityID);

/// Fills the published capability list from the service. Without `force`, a list already
/// published is kept and nothing is sent. Concurrent loads share one read of the list, run as
/// a task of its own: a caller's stop request ends only its own wait (`CancellationError`);
/// the read itself stops only for a forced load (whose callers still waiting then receive the
/// read's `CancellationError`), `cancelLegalIDECapabilitiesLoad` and the end of the session.
/// Without a session, `unauthenticated` and no sign-out. A list that arrives after its
/// session ended, or for a stopped caller, is not published (`CancellationError`); an
/// `unauthenticated` read signs out only the session it was made in.
void loadLegalIDECapabilities(EnterpriseWorkspace &workspace, bool force, std::stop_token stop = {});

/// Stops the load in flight, if any, and forgets it; the published list stays.
void cancelLegalIDECapabilitiesLoad(EnterpriseWorkspace &workspace);

/// The published capabilities, in the service's order; with a kind, only those whose
/// `contextKinds` name it as given (no trimming or case folding).
std::vector<EnterpriseLegalIDECapability> legalIDECapabilities(const EnterpriseWorkspace &workspace,
                                                               const std::optional<std::string> &contextKind);
/// The same rule over a slice already read (a screen's snapshot), without the store.
std::vector<EnterpriseLegalIDECapability> legalIDECapabilities(const EnterpriseLegalIDESlice &slice,
                                                               const std::optional<std::string> &contextKind);

/// Runs `capability` on the entity of `intent`. Refused with `invalidResponse`, nothing
/// sent: a capability not `isExecutable`, or with no executable entry of its code in the
/// published list; an intent other than the published one; a kind the capability does not
/// list; a question blank once trimmed or over 8,000 characters; materials over 32,000
/// characters. The question and materials go as given. Then, without a session,
/// `unauthenticated`; an `unauthenticated` answer signs out. The answer is returned as it is.
EnterpriseLegalIDEChatAnswer
executeLegalIDECapability(EnterpriseWorkspace &workspace, const EnterpriseLegalIDECapability &capability,
                          const std::string &question, const std::string &materials,
                          const EnterpriseLegalIDEIntent &intent, std::stop_token stop = {});

} // namespace brannoway::legalide
