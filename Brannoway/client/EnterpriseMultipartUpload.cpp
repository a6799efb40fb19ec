#include "Brannoway/client/EnterpriseAPIClient.h"
#include "Brannoway/client/EnterpriseMultipartBodyWriter.h"

#include <fcntl.h>
#include <unistd.h>

namespace brannoway {

EnterpriseBoundedResponse
EnterpriseAPIClient::uploadRaw(const std::string &path, const std::filesystem::path &fileURL,
                               const std::string &fileField, const std::map<std::string, std::string> &fields,
                               const std::string &sessionJTI, std::stop_token stop) const
{
    // Every check of the form runs here, before anything is sent; the task folder goes with
    // the writer on every exit.
    EnterpriseMultipartBodyWriter writer(fileURL, fileField, fields, m_options.uploadTemporaryRoot,
                                         EnterpriseMultipartForm::kChunkSize);
    Call call = makeCall(path, EnterpriseHTTPMethod::Post, {});
    call.sessionJTI = sessionJTI;
    call.contentType = writer.upload().contentType;
    EnterprisePreparedRequest request = prepare(call);

    const EnterpriseFileDescriptor body(
        ::open(writer.upload().fileURL.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!body.isOpen())
        throw EnterpriseAPIError::invalidResponse();
    // The body file is written just ahead of what the transport reads from it, so copying
    // the source and sending overlap instead of following one another.
    std::int64_t sent = 0;
    request.read = [&writer, &sent, &stop, descriptor = body.get()](char *buffer, std::size_t capacity) {
        writer.writeUntil(sent + static_cast<std::int64_t>(capacity), stop);
        const std::size_t count = enterpriseReadSome(descriptor, buffer, capacity);
        sent += static_cast<std::int64_t>(count);
        return count;
    };
    request.rewind = [&sent, descriptor = body.get()] {
        sent = 0;
        return ::lseek(descriptor, 0, SEEK_SET) == 0;
    };
    // The transport announces exactly this length as Content-Length and sends no more.
    request.streamedLength = writer.upload().contentLength;
    return boundedResponse(request, kMaximumJSONResponseBytes, kMaximumErrorResponseBytes, stop);
}

std::string EnterpriseAPIClient::formBody(const std::map<std::string, std::string> &fields)
{
    std::vector<URLQueryItem> items;
    for (auto &[name, value] : EnterpriseMultipartForm::sortedFields(fields))
        items.push_back({std::move(name), std::move(value)});
    return enterpriseQueryString(items);
}

} // namespace brannoway
