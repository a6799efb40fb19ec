/*
 * Instantiates RegisterEndpoint for the four trade endpoints with frame::LifecycleRoute as the
 * route type, passing void for each unused change or revision type.
 */
#include "EnterpriseTradeOperations.h"

#include "Brannoway/globallegal/EnterpriseGlobalLegalFrame.h"

namespace brannoway::globallegal {

template struct RegisterEndpoint<EnterpriseCrossBorderContract, EnterpriseCrossBorderContractCreate, void,
                                 void, frame::LifecycleRoute>;
template struct RegisterEndpoint<EnterpriseProfessionalAssignment, EnterpriseProfessionalAssignmentCreate,
                                 void, void, frame::LifecycleRoute>;
template struct RegisterEndpoint<EnterpriseTradeTransaction, EnterpriseTradeTransactionCreate, void, void,
                                 frame::LifecycleRoute>;
// Only the screening endpoint has a change type, its disposition; it still has no revision type.
template struct RegisterEndpoint<EnterprisePartyScreening, EnterprisePartyScreeningCreate,
                                 EnterpriseScreeningDisposition, void, frame::LifecycleRoute>;

} // namespace brannoway::globallegal
