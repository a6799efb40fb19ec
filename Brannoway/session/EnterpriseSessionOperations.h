#pragma once

#include "Brannoway/session/EnterpriseSessionSlice.h"
#include "Brannoway/workspace/EnterpriseWorkspace.h"

#include <stop_token>
#include <string>
#include <string_view>

namespace brannoway {
struct EnterpriseRegistration;
}

namespace brannoway::session {

/// The task slot of the privileged rotation; it outlives a new session.
inline constexpr EnterpriseTaskSlot kRotationSlot{"session", "rotation"};

// Sign-in, MFA and restore of a kept session.

/// Restores the session kept in storage; never fails. A failure other than
/// `unauthenticated` leaves the store anonymous with its text in `lastError` and keeps
/// the stored identifier.
void restoreSession(EnterpriseWorkspace &workspace, std::stop_token stop = {});
/// The password step; it first signs out whatever session is held. Any failure signs
/// out and is passed on.
void signIn(EnterpriseWorkspace &workspace, const std::string &companyName, const std::string &username,
            const std::string &password, std::stop_token stop = {});
void startMFAEnrollment(EnterpriseWorkspace &workspace, std::stop_token stop = {});
void confirmMFAEnrollment(EnterpriseWorkspace &workspace, const std::string &code, std::stop_token stop = {});
/// Fails with `invalidResponse` unless recovery codes are being shown.
void acknowledgeRecoveryCodes(EnterpriseWorkspace &workspace, std::stop_token stop = {});
void verifyMFA(EnterpriseWorkspace &workspace, const std::string &code, std::stop_token stop = {});
/// Registers a new enterprise; needs no session and changes nothing in the store.
void registerEnterprise(EnterpriseWorkspace &workspace, const EnterpriseRegistration &registration,
                        std::stop_token stop = {});

// Logout, privileged rotation and managed sessions.

/// Ends the session on the service and then locally. A failure other than
/// `unauthenticated` keeps the local session, sets the revocation state to
/// `OutcomeUnknown` and fails with `revocationOutcomeUnknown`; when the session changed
/// meanwhile it fails with `CancellationError` and changes nothing.
void logout(EnterpriseWorkspace &workspace, std::stop_token stop = {});
void logoutAll(EnterpriseWorkspace &workspace, std::stop_token stop = {});
/// Exchanges the session identifier for a new one and reloads the profile. One rotation
/// runs at a time; a caller that comes while it runs waits for it and ends as it ends.
/// A caller's stop request ends only its own wait; the exchange goes on, so that a new
/// identifier the service has issued is not lost (only a sign-out or `shutdown()` stops it).
void rotatePrivilegedSession(EnterpriseWorkspace &workspace, std::stop_token stop = {});
void loadManagedSessions(EnterpriseWorkspace &workspace, std::stop_token stop = {});
/// Revoking the caller's own session signs out; revoking another reloads the list.
void revokeManagedSession(EnterpriseWorkspace &workspace, const std::string &id, std::stop_token stop = {});
/// Whether the device is this one is decided from the loaded list before the call.
void revokeManagedDevice(EnterpriseWorkspace &workspace, const std::string &representativeSessionID,
                         std::stop_token stop = {});

} // namespace brannoway::session
