#pragma once

#include <string_view>

namespace brannoway {

/// A link that a register may keep: after trimming, empty (no link), or text that parses as
/// URL components with the scheme "https" in any letter case, a host, and neither a user nor
/// a password. Port, path, query and fragment are not examined.
bool isEmptyOrHTTPSWithoutUserInfo(std::string_view link);

} // namespace brannoway
