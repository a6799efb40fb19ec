/*
 * Tests preparing a multipart upload. EnterpriseMultipartForm::prepare checks the fields, the
 * file-part name, the chunk size and the source file, then streams the body into body.multipart
 * inside a private per-task folder under root. It returns an EnterprisePreparedMultipartUpload
 * carrying lengths, content type, byte counts and a cleanup that removes that folder. Fixed UUIDs
 * make the folder name and boundary predictable, so bodies can be compared byte for byte. After
 * each refusal or cleanup the root must be empty. Further tests drive
 * EnterpriseMultipartBodyWriter directly to change the source mid-copy, and cover safeFileName,
 * enterpriseMimeType and the roots EnterpriseTaskDirectory refuses.
 */
#include "Brannoway/client/EnterpriseMultipartForm.h"
#include "Brannoway/client/EnterpriseMimeType.h"
#include "Brannoway/client/EnterpriseMultipartBodyWriter.h"
#include "Brannoway/client/EnterprisePrivateTemporaryRoot.h"
#include "Brannoway/errors/EnterpriseTransportError.h"
#include "Brannoway/support/Cancellation.h"
#include "tests/core/client/TransferTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace brannoway {
namespace {

using testing::entries;
using testing::modeOf;
using testing::readFile;
using testing::TemporaryFolder;
using Fields = EnterpriseMultipartForm::Fields;
using namespace std::string_literals;

/// Hands out the given UUIDs in turn.
EnterpriseMultipartForm::UUIDSource fixedUUIDs(std::vector<std::string> uuids)
{
    // The position lives in a shared_ptr so every copy of the returned function advances the same
    // counter. at() throws if more UUIDs are drawn than were given.
    auto next = std::make_shared<std::size_t>(0);
    return [uuids = std::move(uuids), next] { return uuids.at((*next)++); };
}

constexpr const char *kFolderUUID = "11111111-1111-4111-8111-111111111111";
constexpr const char *kBoundaryUUID = "22222222-2222-4222-8222-222222222222";

class EnterpriseMultipartFormTest : public ::testing::Test
{
protected:
    // A fresh UUID source per call means each prepare draws the folder UUID first and the boundary
    // UUID second, as the paths and boundary checked below show.
    EnterprisePreparedMultipartUpload prepare(const std::filesystem::path &file, const Fields &fields,
                                              const std::string &fileField = "file",
                                              std::int64_t chunkSize = EnterpriseMultipartForm::kChunkSize,
                                              std::stop_token stop = {})
    {
        return EnterpriseMultipartForm::prepare(file, fileField, fields, root, chunkSize, stop,
                                                fixedUUIDs({kFolderUUID, kBoundaryUUID}));
    }

    TemporaryFolder folder;
    // The uploads folder does not exist yet; prepare must create it with mode 0700.
    std::filesystem::path root = folder / "uploads";
};

TEST_F(EnterpriseMultipartFormTest, WritesTheBodyByteForByteInAPrivateTaskFolder)
{
    // The content is 10 + 100,000 + 7 = 100,017 bytes with CRLF and PDF markers inside, so the
    // body must copy it untouched. At a 4,096-byte chunk that takes 25 reads.
    const std::string content = std::string("%PDF-1.4\r\n") + std::string(100'000, 'x') + "\r\n%%EOF";
    const auto file = folder.write("a.pdf", content);

    const EnterprisePreparedMultipartUpload prepared = prepare(file, {{"case_id", "c1"}}, "file", 4096);

    // The boundary is "Calderwick-" followed by the second UUID drawn.
    const std::string boundary = std::string("Calderwick-") + kBoundaryUUID;
    // The layout is one part per text field, then the file part with its filename and an
    // extension-derived type, the raw content, and the closing boundary with a trailing "--".
    // Every line ends in CRLF.
    const std::string expected =
        "--" + boundary + "\r\n" + "Content-Disposition: form-data; name=\"case_id\"\r\n" + "\r\n" +
        "c1\r\n" + "--" + boundary + "\r\n" +
        "Content-Disposition: form-data; name=\"file\"; filename=\"a.pdf\"\r\n" +
        "Content-Type: application/pdf\r\n" + "\r\n" + content + "\r\n" + "--" + boundary + "--\r\n";
    EXPECT_EQ(readFile(prepared.fileURL), expected);
    EXPECT_EQ(prepared.contentLength, static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(prepared.contentType, "multipart/form-data; boundary=" + boundary);
    EXPECT_EQ(prepared.sourceFileBytes, static_cast<std::int64_t>(content.size()));
    // The peak buffer equals one chunk, so the copy never holds more than 4,096 bytes at once.
    EXPECT_EQ(prepared.peakBufferedBytes, 4096);
    EXPECT_EQ(prepared.taskDirectoryURL, root / (std::string("enterprise-upload-") + kFolderUUID));
    EXPECT_EQ(prepared.fileURL, prepared.taskDirectoryURL / "body.multipart");
    // The root and the task folder are owner-only directories and the body is an owner-only file.
    EXPECT_EQ(modeOf(root), 0700u);
    EXPECT_EQ(modeOf(prepared.taskDirectoryURL), 0700u);
    EXPECT_EQ(modeOf(prepared.fileURL), 0600u);

    // cleanup removes the task folder. The second call on an already-removed folder must not
    // throw.
    prepared.cleanup();
    EXPECT_TRUE(entries(root).empty());
    prepared.cleanup();
}

TEST_F(EnterpriseMultipartFormTest, OrdersFieldsByNormalisedNameAndEndsAnEmptyFileAtOnce)
{
    // An empty source checks that a zero-byte copy still closes the body correctly.
    const auto file = folder.write("empty.txt", "");
    // "e" + U+0301 sorts after "f" once normalised to U+00E9, though its raw bytes sort before.
    const EnterprisePreparedMultipartUpload prepared =
        prepare(file, {{"b", "2"}, {"a", "1"}, {"f", "3"}, {"e\xcc\x81", "4"}});

    // Field order is read off the header positions in the body; find locates the
    // quote-and-CRLF-terminated name line of each part.
    const std::string body = readFile(prepared.fileURL);
    const auto at = [&](const std::string &name) { return body.find("name=\"" + name + "\"\r\n"); };
    EXPECT_LT(at("a"), at("b"));
    EXPECT_LT(at("b"), at("f"));
    EXPECT_LT(at("f"), at("e\xcc\x81"));
    // With no content, the blank line after the file part's headers is followed at once by the
    // closing CRLF and boundary. The .txt extension gives text/plain.
    const std::string fileHead = "filename=\"empty.txt\"\r\nContent-Type: text/plain\r\n\r\n";
    const std::string tail = std::string("\r\n--Calderwick-") + kBoundaryUUID + "--\r\n";
    EXPECT_EQ(body.substr(body.size() - fileHead.size() - tail.size()), fileHead + tail);
    // Nothing was read, so the peak buffer stays 0 rather than reaching the default chunk size.
    EXPECT_EQ(prepared.peakBufferedBytes, 0);
    EXPECT_EQ(prepared.sourceFileBytes, 0);
}

TEST_F(EnterpriseMultipartFormTest, AcceptsAFileOfExactlyTheLimitAndRefusesOneByteMore)
{
    struct FormCase
    {
        std::int64_t size;
        bool accepted;
    };
    // The limit is inclusive. One byte over it must raise fileTooLarge(52,428,800), which is 50 ×
    // 1,024 × 1,024 and matches the "50 MB" in the message.
    for (const FormCase c : {FormCase{EnterpriseMultipartForm::kMaximumFileBytes, true},
                             FormCase{EnterpriseMultipartForm::kMaximumFileBytes + 1, false}}) {
        SCOPED_TRACE(c.size);
        const auto file = folder / "sparse.bin";
        // The file is recreated empty and then extended by resize_file, so the test writes no
        // content itself to reach 50 MB.
        std::filesystem::remove(file);
        folder.write("sparse.bin", "");
        std::filesystem::resize_file(file, static_cast<std::uintmax_t>(c.size));
        if (c.accepted) {
            const EnterprisePreparedMultipartUpload prepared =
                EnterpriseMultipartForm::prepare(file, "file", {}, root, EnterpriseMultipartForm::kChunkSize);
            EXPECT_EQ(prepared.sourceFileBytes, c.size);
            // A file larger than one chunk drives the peak buffer up to exactly kChunkSize.
            EXPECT_EQ(prepared.peakBufferedBytes, EnterpriseMultipartForm::kChunkSize);
            EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(prepared.fileURL)),
                      prepared.contentLength);
            // contentLength exceeds the source by the multipart framing around it.
            EXPECT_GT(prepared.contentLength, c.size);
            prepared.cleanup();
        } else {
            try {
                EnterpriseMultipartForm::prepare(file, "file", {}, root, EnterpriseMultipartForm::kChunkSize);
                ADD_FAILURE() << "a file over the limit was accepted";
            } catch (const EnterpriseMultipartError &error) {
                EXPECT_EQ(error, EnterpriseMultipartError::fileTooLarge(52'428'800));
                EXPECT_EQ(error.description(), "文件超过服务端允许的 50 MB。");
            }
        }
        // Whether accepted and cleaned up or refused, each case leaves no entry under root.
        EXPECT_TRUE(entries(root).empty());
    }
}

TEST_F(EnterpriseMultipartFormTest, ChecksFieldsAndTheFilePartBeforeWritingAnything)
{
    using FormCase = EnterpriseMultipartError::Case;
    const auto file = folder.write("a.pdf", "pdf");
    // 32 fields is the most accepted. Adding "extra" makes 33.
    Fields many;
    for (int i = 0; i < 32; ++i)
        many["f" + std::to_string(i)] = "v";
    Fields tooMany = many;
    tooMany["extra"] = "v";
    // 26 "合" take 78 bytes and 27 take 81. Read with the 80/81 'n' rows, this shows field names
    // are limited to 80 bytes, not 80 characters.
    std::string chinese26;
    for (int i = 0; i < 26; ++i)
        chinese26 += "合";
    struct Row
    {
        std::string label;
        Fields fields;
        std::string fileField;
        std::int64_t chunkSize;
        std::optional<FormCase> error;
    };
    // Every row uses chunk size 1, so accepted rows copy the 3-byte file one byte at a time. The
    // second row shows the field count is checked before the file-part name. Values may be up to
    // 65,536 bytes. A chunk size of 0 is refused with the kind listed.
    const std::vector<Row> rows = {
        {"32 fields", many, "file", 1, std::nullopt},
        {"33 fields beat an unsafe file part", tooMany, "bad name", 1, FormCase::TooManyFields},
        {"80-byte name", {{std::string(80, 'n'), "v"}}, "file", 1, std::nullopt},
        {"81-byte name", {{std::string(81, 'n'), "v"}}, "file", 1, FormCase::InvalidFieldName},
        {"26 Chinese letters", {{chinese26, "v"}}, "file", 1, std::nullopt},
        {"27 Chinese letters", {{chinese26 + "合", "v"}}, "file", 1, FormCase::InvalidFieldName},
        {"space", {{"case id", "v"}}, "file", 1, FormCase::InvalidFieldName},
        {"dot", {{"case.id", "v"}}, "file", 1, FormCase::InvalidFieldName},
        {"mixed scripts", {{"案件_case-2", "v"}}, "file", 1, std::nullopt},
        {"value of 65,536 bytes", {{"note", std::string(65'536, 'v')}}, "file", 1, std::nullopt},
        {"value of 65,537 bytes",
         {{"note", std::string(65'537, 'v')}},
         "file",
         1,
         FormCase::FieldValueTooLarge},
        {"unsafe file part", {}, "file/part", 1, FormCase::InvalidFieldName},
        {"empty file part", {}, "", 1, FormCase::InvalidFieldName},
        {"chunk size 0", {}, "file", 0, FormCase::InvalidFieldName},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.label);
        try {
            const EnterprisePreparedMultipartUpload prepared =
                EnterpriseMultipartForm::prepare(file, row.fileField, row.fields, root, row.chunkSize);
            EXPECT_FALSE(row.error.has_value());
            prepared.cleanup();
        } catch (const EnterpriseMultipartError &error) {
            // If no error was expected, ASSERT stops the row and prints the error's description.
            ASSERT_TRUE(row.error.has_value()) << error.description();
            EXPECT_EQ(error.kind(), *row.error);
        }
        // Every refusal happens before anything is written, so root stays empty.
        EXPECT_TRUE(entries(root).empty());
    }
}

TEST_F(EnterpriseMultipartFormTest, RefusesLinksAndFilesThatAreNotRegular)
{
    // A symlink, a directory and a FIFO all get invalidFile. The link is refused even though its
    // target is a regular PDF.
    const auto target = folder.write("target.pdf", "pdf");
    std::filesystem::create_symlink(target, folder / "link.pdf");
    std::filesystem::create_directory(folder / "folder.pdf");
    ASSERT_EQ(::mkfifo((folder / "pipe.pdf").c_str(), 0600), 0);
    for (const char *name : {"link.pdf", "folder.pdf", "pipe.pdf"}) {
        SCOPED_TRACE(name);
        try {
            prepare(folder / name, {});
            ADD_FAILURE() << "accepted";
        } catch (const EnterpriseMultipartError &error) {
            EXPECT_EQ(error, EnterpriseMultipartError::invalidFile());
        }
    }
    // A missing file is reported differently, as a FileSystem transport error carrying ENOENT.
    try {
        prepare(folder / "missing.pdf", {});
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const EnterpriseTransportError &error) {
        EXPECT_EQ(error.kind(), EnterpriseTransportError::Kind::FileSystem);
        EXPECT_EQ(error.code(), ENOENT);
    }
    EXPECT_TRUE(entries(root).empty());
}

TEST_F(EnterpriseMultipartFormTest, CancellationDuringTheCopyRemovesTheTaskFolder)
{
    const auto file = folder.write("a.pdf", std::string(10'000, 'x'));
    // The stop is requested before prepare starts. The test expects CancellationError and that the
    // task folder prepare creates is gone afterwards.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(prepare(file, {}, "file", 1024, stop.get_token()), CancellationError);
    EXPECT_TRUE(entries(root).empty());
}

TEST_F(EnterpriseMultipartFormTest, ASourceThatShrinksAfterItsCheckFailsInsteadOfSendingLess)
{
    // The writer checks the source and creates the task folder up front. writeUntil writes the
    // body up to the given byte offset.
    const auto file = folder.write("a.pdf", std::string(10'000, 'x'));
    {
        EnterpriseMultipartBodyWriter writer(file, "file", {}, root, 1024);
        const std::int64_t length = writer.upload().contentLength;
        // Stopping 5,000 bytes short of the end leaves part of the 10,000-byte source still to
        // copy. Cutting the file to 6,000 bytes then leaves fewer bytes than the body was sized
        // for.
        writer.writeUntil(length - 5'000, {});
        std::filesystem::resize_file(file, 6'000);
        try {
            writer.writeUntil(length, {});
            ADD_FAILURE() << "a shrunk source was sent short";
        } catch (const EnterpriseTransportError &error) {
            EXPECT_EQ(error.kind(), EnterpriseTransportError::Kind::FileSystem);
        }
        // The writer still holds its task folder after the failure. Leaving the block destroys the
        // writer, which removes the folder.
        EXPECT_EQ(entries(root).size(), 1u);
    }
    EXPECT_TRUE(entries(root).empty());

    // A source that grows is copied only up to the size it was checked at.
    {
        // The source is 6,000 bytes here after the resize above. Rewriting it to 20,000 bytes
        // after construction must not change what is copied.
        EnterpriseMultipartBodyWriter writer(file, "file", {}, root, 1024);
        folder.write("a.pdf", std::string(20'000, 'y'));
        writer.writeUntil(writer.upload().contentLength, {});
        // keep hands the upload over, so destroying the writer leaves the folder in place; cleanup
        // must then be called explicitly.
        const EnterprisePreparedMultipartUpload upload = writer.keep();
        EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(upload.fileURL)),
                  upload.contentLength);
        EXPECT_EQ(upload.sourceFileBytes, 6'000);
        upload.cleanup();
    }
}

TEST(EnterpriseMultipartFormNames, SafeFileNames)
{
    const std::string long200(200, 'n');
    // Quotes, backslashes, CR, LF and NUL become underscores; the s suffix keeps the NUL inside
    // the string. Blank names become upload.bin, and 200 characters are cut to 180. Leading and
    // trailing spaces and tabs are trimmed, but a trailing newline is replaced instead.
    // Semicolons, inner tabs and CJK text are kept.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"a\"b\\c.pdf", "a_b_c.pdf"},
        {"   ", "upload.bin"},
        {"", "upload.bin"},
        {long200, std::string(180, 'n')},
        {"a\r\nb\x00.pdf"s, "a__b_.pdf"},
        {"合同;第1版\t.pdf", "合同;第1版\t.pdf"},
        {"  合同.pdf \t", "合同.pdf"},
        {"合同.pdf\n", "合同.pdf_"},
    };
    for (const auto &[input, expected] : rows)
        EXPECT_EQ(EnterpriseMultipartForm::safeFileName(input), expected) << input;
}

TEST(EnterpriseMultipartFormNames, MimeTypesFollowTheExtensionInAnyCase)
{
    // The extension is matched without regard to case, and only the last one counts, so
    // archive.pdf.exe is octet-stream. Unknown or missing extensions also give octet-stream.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"a.pdf", "application/pdf"},
        {"A.PDF", "application/pdf"},
        {"a.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"a.doc", "application/msword"},
        {"a.txt", "text/plain"},
        {"a.png", "image/png"},
        {"a.jpg", "image/jpeg"},
        {"a.JPEG", "image/jpeg"},
        {"a.gif", "application/octet-stream"},
        {"noextension", "application/octet-stream"},
        {"archive.pdf.exe", "application/octet-stream"},
    };
    for (const auto &[file, expected] : rows)
        EXPECT_EQ(enterpriseMimeType(file), expected) << file;
}

TEST(EnterpriseTaskDirectory, RefusesARootPlantedBySomeoneElse)
{
    TemporaryFolder folder;
    const auto ours = folder / "ours";
    std::filesystem::create_directory(ours);
    // This directory is owner-only, but it is reached through the symlink made next, so it must
    // still be refused.
    std::filesystem::permissions(ours, std::filesystem::perms::owner_all);
    std::filesystem::create_directory_symlink(ours, folder / "link");
    std::filesystem::create_directory(folder / "loose");
    // Mode 0750 lets the group read the "loose" root, so it must be refused.
    std::filesystem::permissions(folder / "loose", std::filesystem::perms::owner_all |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::group_exec);
    folder.write("file", "");
    std::vector<std::string> refused = {"link", "loose", "file"};
    // Only a process running as root can chown, so the other-owner case is added only then.
    if (::geteuid() == 0) {
        std::filesystem::create_directory(folder / "foreign");
        std::filesystem::permissions(folder / "foreign", std::filesystem::perms::owner_all);
        ASSERT_EQ(::chown((folder / "foreign").c_str(), 65534, 65534), 0);
        refused.emplace_back("foreign");
    }
    for (const std::string &name : refused) {
        SCOPED_TRACE(name);
        try {
            EnterpriseTaskDirectory::create(folder / name, "task");
            ADD_FAILURE() << "root accepted";
        } catch (const EnterpriseTransportError &error) {
            EXPECT_EQ(error.kind(), EnterpriseTransportError::Kind::FileSystem);
        }
    }
    // After the refusals, the link target holds nothing and the loose root keeps its 0750 mode, so
    // create neither writes through a refused root nor repairs it.
    EXPECT_TRUE(entries(ours).empty());
    EXPECT_EQ(modeOf(folder / "loose"), 0750u);

    // A trailing slash is accepted and missing parents are created with mode 0700.
    const EnterpriseTaskDirectory task = EnterpriseTaskDirectory::create(folder / "new" / "root/", "task");
    EXPECT_EQ(modeOf(folder / "new" / "root"), 0700u);
    EXPECT_EQ(modeOf(task.path()), 0700u);
    // Creating a task name that already exists throws.
    EXPECT_THROW(EnterpriseTaskDirectory::create(folder / "new" / "root", "task"), EnterpriseTransportError);
}

TEST(EnterpriseTaskDirectory, DefaultRootsInTheSharedFolderCarryTheUserAndCannotBeTakenFirst)
{
    using testing::PlantedRoot;
    {
        TemporaryFolder shared;
        // The task below lands under shared, so environment directs the shared temporary folder
        // there while it lives.
        const testing::SharedTemporaryDirectory environment(shared.path());
        const EnterpriseTaskDirectory task =
            EnterpriseTaskDirectory::create(std::nullopt, "com.example.root", "task");
        // With no root given, the root name comes from rootName of the identifier, placed directly
        // inside the shared folder.
        EXPECT_EQ(task.path(),
                  shared / testing::SharedTemporaryDirectory::rootName("com.example.root") / "task");
        EXPECT_EQ(modeOf(task.path().parent_path()), 0700u);
    }
    for (const PlantedRoot kind :
         {PlantedRoot::Link, PlantedRoot::OpenToOthers, PlantedRoot::OwnedByAnotherUser}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TemporaryFolder shared;
        const testing::SharedTemporaryDirectory environment(shared.path());
        std::filesystem::create_directory(shared / "target");
        const auto planted = shared / testing::SharedTemporaryDirectory::rootName("com.example.planted");
        // plantRoot may be unable to plant a kind; such a case is skipped.
        if (!testing::plantRoot(kind, planted, shared / "target"))
            continue;
        const EnterpriseTaskDirectory first =
            EnterpriseTaskDirectory::create(std::nullopt, "com.example.planted", "a");
        const EnterpriseTaskDirectory second =
            EnterpriseTaskDirectory::create(std::nullopt, "com.example.planted", "b");
        // When the expected root was planted by someone else, create uses a sibling whose name
        // starts with the planted name and a hyphen. Both tasks share that root, it is owner-only,
        // and nothing reaches the link target.
        const auto root = first.path().parent_path();
        EXPECT_EQ(root.filename().string().rfind(planted.filename().string() + "-", 0), 0u) << root;
        EXPECT_EQ(second.path().parent_path(), root);
        EXPECT_EQ(modeOf(root), 0700u);
        EXPECT_TRUE(entries(shared / "target").empty());
        if (kind == PlantedRoot::OpenToOthers) {
            // The planted root open to others is left with its 0755 mode, not taken over.
            EXPECT_EQ(modeOf(planted), 0755u);
        }
    }
}

} // namespace
} // namespace brannoway
