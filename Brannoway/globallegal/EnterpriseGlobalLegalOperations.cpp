#include "EnterpriseGlobalLegalOperations.h"

#include <array>

namespace brannoway::globallegal {

std::string slotName(GlobalLegalSlot slot)
{
    static constexpr std::array<std::string_view, 8> kNames{"projects",     "preflight", "entities",
                                                            "licenses",     "contracts", "assignments",
                                                            "transactions", "screenings"};
    return std::string(kSlotPrefix) + std::string(kNames.at(static_cast<std::size_t>(slot)));
}

} // namespace brannoway::globallegal
