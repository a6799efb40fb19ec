#pragma once

#include <string>
#include <string_view>

namespace brannoway::testing {

/// The path of `relative` under the tree's tests/fixtures folder. Only the source of this
/// function knows where the tree lies, so every other test source compiles the same in any
/// clone (and a compiler cache filled by one clone serves another).
std::string fixturePath(std::string_view relative);

} // namespace brannoway::testing
