#pragma once

#include "Brannoway/session/EnterpriseSession.h"

#include <stop_token>
#include <string>
#include <vector>

namespace brannoway {

class EnterpriseAPIClient;
struct EnterpriseProfile;
struct EnterpriseRegistration;

// The session calls. Each checks its body before anything is sent and returns the checked
// answer; keeping a returned identifier is the caller's business. Sign-in carries the client
// and device headers only; registration carries no identity at all.

EnterpriseSessionOutcome login(const EnterpriseAPIClient &client, const std::string &companyName,
                               const std::string &username, const std::string &password,
                               std::stop_token stop = {});
EnterpriseMFAEnrollmentStart startMFAEnrollment(const EnterpriseAPIClient &client, std::string sessionJTI,
                                                std::stop_token stop = {});
EnterpriseSessionOutcome confirmMFAEnrollment(const EnterpriseAPIClient &client, const std::string &challenge,
                                              const std::string &code, std::string sessionJTI,
                                              std::stop_token stop = {});
EnterpriseSessionOutcome verifyMFA(const EnterpriseAPIClient &client, const std::string &challenge,
                                   const std::string &code, std::string sessionJTI,
                                   std::stop_token stop = {});
EnterpriseSessionOutcome refreshSession(const EnterpriseAPIClient &client, std::string sessionJTI,
                                        std::stop_token stop = {});
/// The account's sessions in the order the service sent them.
std::vector<EnterpriseManagedSession> managedSessions(const EnterpriseAPIClient &client,
                                                      std::string sessionJTI, std::stop_token stop = {});
EnterpriseSessionActionResponse logout(const EnterpriseAPIClient &client, std::string sessionJTI,
                                       std::stop_token stop = {});
EnterpriseSessionActionResponse logoutAll(const EnterpriseAPIClient &client, std::string sessionJTI,
                                          std::stop_token stop = {});
EnterpriseSessionActionResponse revokeSession(const EnterpriseAPIClient &client, const std::string &id,
                                              std::string sessionJTI, std::stop_token stop = {});
/// Revokes the device of the given session.
EnterpriseSessionActionResponse revokeDevice(const EnterpriseAPIClient &client,
                                             const std::string &representativeSessionID,
                                             std::string sessionJTI, std::stop_token stop = {});
EnterpriseProfile registerEnterprise(const EnterpriseAPIClient &client,
                                     const EnterpriseRegistration &registration, std::stop_token stop = {});

} // namespace brannoway
