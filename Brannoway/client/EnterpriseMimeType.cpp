/*
 * Maps between file extensions and media types through one shared seven-row table, comparing both
 * sides without regard to letter case. The lookup by extension, the lookup by type and the match
 * test all scan that table in order, so where two extensions share a type the first row wins.
 */
#include "EnterpriseMimeType.h"

#include "Brannoway/support/Text.h"

#include <array>
#include <utility>

namespace brannoway {

namespace {

constexpr std::string_view kOctetStream = "application/octet-stream";

// Row order matters because enterpriseFileExtension returns the first row for a type, so
// "image/jpeg" gives "jpg" and never "jpeg".
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kMediaTypes{{
    {"pdf", "application/pdf"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"doc", "application/msword"},
    {"txt", "text/plain"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
}};

} // namespace

std::string enterpriseMimeType(const std::filesystem::path &file)
{
    // extension() keeps the leading dot, so "Report.PDF" gives ".PDF", which becomes "pdf" after
    // the erase and lowercasing. A name with no extension leaves an empty string, which matches no
    // row and gives octet-stream.
    std::string extension = file.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    extension = text::lowercased(extension);
    for (const auto &[known, mediaType] : kMediaTypes) {
        if (extension == known)
            return std::string(mediaType);
    }
    return std::string(kOctetStream);
}

std::string enterpriseFileExtension(std::string_view mediaType)
{
    const std::string lowered = text::lowercased(mediaType);
    for (const auto &[extension, known] : kMediaTypes) {
        if (lowered == known)
            return std::string(extension);
    }
    return "bin";
}

bool enterpriseExtensionMatches(std::string_view extension, std::string_view mediaType)
{
    const std::string loweredExtension = text::lowercased(extension);
    const std::string loweredType = text::lowercased(mediaType);
    for (const auto &[known, type] : kMediaTypes) {
        if (loweredExtension == known && loweredType == type)
            return true;
    }
    // This falls back to the extension chosen for the type. For a type the table lacks, that
    // extension is "bin", so "BIN" with "application/x-foo" returns true.
    return loweredExtension == enterpriseFileExtension(loweredType);
}

} // namespace brannoway
