/*
 * Implements the static helpers of EnterpriseMultipartForm and the cleanup of a prepared upload.
 * prepare constructs a body writer, drives it to the full content length in one pass, then keeps
 * the result. The caller thus owns the task folder and removes it with cleanup(). Field ordering
 * and the name and file-name rules used by the writer live here.
 */
#include "EnterpriseMultipartForm.h"

#include "Brannoway/client/EnterpriseMultipartBodyWriter.h"
#include "Brannoway/client/EnterprisePrivateTemporaryRoot.h"
#include "Brannoway/support/Text.h"

#include <algorithm>
#include <tuple>

namespace brannoway {

namespace {

constexpr std::string_view kFallbackFileName = "upload.bin";

} // namespace

void EnterprisePreparedMultipartUpload::cleanup() const
{
    enterpriseRemoveTaskDirectory(taskDirectoryURL);
}

EnterprisePreparedMultipartUpload
EnterpriseMultipartForm::prepare(const std::filesystem::path &fileURL, const std::string &fileField,
                                 const Fields &fields,
                                 const std::optional<std::filesystem::path> &temporaryRoot,
                                 std::int64_t chunkSize, std::stop_token stop, const UUIDSource &uuidSource)
{
    EnterpriseMultipartBodyWriter writer(fileURL, fileField, fields, temporaryRoot, chunkSize, uuidSource);
    // If the write throws, the writer's destructor removes the task folder, so a failed prepare
    // leaves nothing behind.
    writer.writeUntil(writer.upload().contentLength, stop);
    return writer.keep();
}

std::vector<std::pair<std::string, std::string>> EnterpriseMultipartForm::sortedFields(const Fields &fields)
{
    // The tuples sort by normalised name, then by raw name. Map keys are unique, so the value
    // never decides the order.
    std::vector<std::tuple<std::string, std::string, std::string>> keyed;
    keyed.reserve(fields.size());
    for (const auto &[name, value] : fields)
        keyed.emplace_back(text::nfc(name), name, value);
    // UTF-8 byte order is code point order; the raw name breaks ties between equivalent names.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::pair<std::string, std::string>> sorted;
    sorted.reserve(keyed.size());
    for (auto &[normalized, name, value] : keyed)
        sorted.emplace_back(std::move(name), std::move(value));
    return sorted;
}

bool EnterpriseMultipartForm::isSafeFieldName(std::string_view name)
{
    // The size limit counts bytes and is checked before the name is decoded into scalars.
    if (name.empty() || name.size() > kMaximumFieldNameBytes || !text::isValidUtf8(name))
        return false;
    return std::ranges::all_of(text::toScalars(name), [](char32_t scalar) {
        return scalar == U'_' || scalar == U'-' || text::isAlphanumeric(scalar);
    });
}

std::string EnterpriseMultipartForm::safeFileName(std::string_view lastPathComponent)
{
    std::u32string scalars = text::toScalars(lastPathComponent);
    for (char32_t &scalar : scalars) {
        if (scalar == 0 || scalar == U'\n' || scalar == U'\r' || scalar == U'"' || scalar == U'/' ||
            scalar == U'\\')
            scalar = U'_';
    }
    // Replacement runs before trimming, so a name made only of replaced characters, such as "\"",
    // becomes "_" rather than the fallback.
    const std::string name = text::trimmed(text::fromScalars(scalars));
    if (name.empty())
        return std::string(kFallbackFileName);
    // The limit counts characters, not bytes.
    return text::characterPrefix(name, kMaximumFileNameCharacters);
}

} // namespace brannoway
