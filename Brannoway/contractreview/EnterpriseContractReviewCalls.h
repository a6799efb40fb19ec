#pragma once

#include "Brannoway/contractreview/EnterpriseContractAnalysis.h"
#include "Brannoway/contractreview/EnterpriseContractPracticeProfile.h"
#include "Brannoway/contractreview/EnterpriseContractReviewRequest.h"

#include <cstdint>
#include <stop_token>
#include <string>

namespace brannoway {

class EnterpriseAPIClient;

/// The contract practice profile in force, read by the strict contract wire decoder.
EnterpriseContractPracticeProfile contractPracticeProfile(const EnterpriseAPIClient &client,
                                                          const std::string &sessionJTI,
                                                          std::stop_token stop = {});
/// Asks for the analysis of one contract version; the answer is read by the strict contract
/// wire decoder and returned unbound: binding it to the request is the caller's.
EnterpriseContractAnalysis contractAnalysis(const EnterpriseAPIClient &client,
                                            const EnterpriseContractReviewRequest &request,
                                            const std::string &sessionJTI, std::stop_token stop = {});

/// Asks for the plain analysis of version `expectedVersion` of the contract, with "{}" as body;
/// read by the strict contract wire decoder and returned unchecked.
EnterpriseContractAnalysis plainContractAnalysis(const EnterpriseAPIClient &client,
                                                 const std::string &contractID, std::int64_t expectedVersion,
                                                 const std::string &sessionJTI, std::stop_token stop = {});

} // namespace brannoway
