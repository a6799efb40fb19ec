// The multipart rules: field names, the file part's name, the order of fields, and a whole
// body written from fields read off the input ("name=value" per line) beside a fixed file.

#include "Brannoway/client/EnterpriseMultipartForm.h"
#include "Brannoway/support/Text.h"
#include "FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace brannoway::fuzz {
namespace {

/// A source file and a temporary root of this process, made once.
struct Workspace
{
    // The process id in the folder name keeps parallel fuzzing processes from sharing one folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brannoway-multipart-fuzz-" + std::to_string(::getpid()));
    std::filesystem::path source = folder / "source.pdf";
    std::filesystem::path root = folder / "root";

    Workspace()
    {
        std::filesystem::create_directories(folder);
        std::ofstream(source, std::ios::binary) << "%PDF-1.7\n%%EOF";
    }
    // The static workspace is destroyed at program exit; the `error_code` overload keeps a failed
    // removal from throwing there.
    ~Workspace()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Splits the input on '\n'; each line is a name before its first '=' and a value after it, so
// "a=1\nb\n=c" gives a→"1", b→"" and ""→"c". A repeated name is assigned again, so its later
// line's value is kept.
EnterpriseMultipartForm::Fields fieldsOf(std::string_view text)
{
    EnterpriseMultipartForm::Fields fields;
    while (!text.empty()) {
        // `find` gives npos when no newline is left; clamping to the size makes a last line
        // without '\n' count whole.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        const std::size_t equals = std::min(line.find('='), line.size());
        fields[std::string(line.substr(0, equals))] =
            std::string(line.substr(std::min(equals + 1, line.size())));
        // Clamped so dropping the final line empties the view and ends the loop; a trailing '\n'
        // adds no empty field.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return fields;
}

void checkNames(std::string_view text)
{
    // Only names the form accepts as safe are held to the header rule; rejected names are not
    // checked.
    if (EnterpriseMultipartForm::isSafeFieldName(text))
        require(text.size() <= 80 && text.find_first_of("\r\n\"\\/ ;=") == std::string_view::npos,
                "a safe field name cannot break the part header");
    const std::string name = EnterpriseMultipartForm::safeFileName(text);
    // Length 6 puts the NUL byte into the set of forbidden bytes.
    require(!name.empty() && name.find_first_of(std::string_view("\0\r\n\"/\\", 6)) == std::string::npos,
            "a file part name cannot break the part header");
    require(text::characterCount(name) <= EnterpriseMultipartForm::kMaximumFileNameCharacters,
            "a file part name keeps its length");
    require(text::isValidUtf8(name), "a file part name is UTF-8");
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace brannoway;
    // Made once per process, so the source file is written once and is reused by every input.
    static const fuzz::Workspace workspace;
    const std::string_view text = fuzz::bytes(data, size);
    fuzz::checkNames(text);
    const EnterpriseMultipartForm::Fields fields = fuzz::fieldsOf(text);
    // A sorted list shorter or longer than the map means a field was dropped or repeated.
    fuzz::require(EnterpriseMultipartForm::sortedFields(fields).size() == fields.size(),
                  "sorting keeps every field");
    // A refusal from `prepare` ends this block quietly, so only inputs it accepts reach the length
    // check.
    fuzz::allowingRefusals([&] {
        const EnterprisePreparedMultipartUpload upload =
            EnterpriseMultipartForm::prepare(workspace.source, "file", fields, workspace.root, 4096);
        // The body written to disk must be exactly as long as the length it declares; the size is
        // cast to the signed width for the comparison.
        fuzz::require(static_cast<std::int64_t>(std::filesystem::file_size(upload.fileURL)) ==
                          upload.contentLength,
                      "the body has the length it declares");
        // Reached only when the check holds; an abort leaves the files for the workspace's owner
        // to remove.
        upload.cleanup();
    });
    return 0;
}
