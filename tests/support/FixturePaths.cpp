/*
 * Joins the BRANNOWAY_FIXTURES macro and `relative` with a single slash.
 */
#include "FixturePaths.h"

namespace brannoway::testing {

std::string fixturePath(std::string_view relative)
{
    return std::string(BRANNOWAY_FIXTURES) + "/" + std::string(relative);
}

} // namespace brannoway::testing
