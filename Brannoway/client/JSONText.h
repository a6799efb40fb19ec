#pragma once

#include <string>
#include <string_view>

namespace brannoway {

/// Appends `text` as a JSON string: the quotation mark, the reverse solidus and the C0 controls
/// escaped (the short forms where JSON has one, else \u00XX), every other byte as it is, and
/// "/" escaped as "\/" only when `escapeSlash` is set.
void appendJSONString(std::string &out, std::string_view text, bool escapeSlash = false);

} // namespace brannoway
