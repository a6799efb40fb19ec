#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brannoway {

/// The media type of a local file, chosen by its extension (any letter case): pdf, docx,
/// doc, txt, png, jpg and jpeg are known; anything else is "application/octet-stream".
std::string enterpriseMimeType(const std::filesystem::path &file);

/// The extension (without the dot) a file of this media type is kept under: the first
/// extension the table above gives it, or "bin" for a type it does not know.
std::string enterpriseFileExtension(std::string_view mediaType);

/// True when `extension` (any letter case) is one the table gives `mediaType`.
bool enterpriseExtensionMatches(std::string_view extension, std::string_view mediaType);

} // namespace brannoway
