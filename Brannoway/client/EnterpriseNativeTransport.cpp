/*
 * Checks identifiers against the opaque-identifier rule, maps the transport kind to its raw text,
 * and builds a native transport's identity headers. The constructor is the only gate, so once it
 * returns, headers() and the stream output can rely on both identifiers passing the rule.
 */
#include "EnterpriseNativeTransport.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/support/StrictJson.h"
#include "Brannoway/support/Text.h"

#include <ostream>

namespace brannoway {

bool enterpriseIsOpaqueIdentifier(std::string_view value)
{
    if (!text::isValidUtf8(value))
        return false;
    // Characters are counted, not bytes. Sixteen two-byte letters (32 bytes) pass, while fifteen
    // ASCII characters fail.
    const std::size_t length = text::characterCount(value);
    return length >= 16 && length <= 256 && !text::containsWhitespaceOrControl(value);
}

std::string_view rawValue(EnterpriseSessionTransportKind kind)
{
    return enumRaw(kind, kEnterpriseSessionTransportKinds);
}

EnterpriseNativeTransport::EnterpriseNativeTransport(std::string deviceID,
                                                     std::optional<std::string> sessionJTI)
    : m_deviceID(std::move(deviceID))
    , m_sessionJTI(std::move(sessionJTI))
{
    if (!enterpriseIsOpaqueIdentifier(m_deviceID))
        throw EnterpriseAPIError::invalidResponse();
    if (m_sessionJTI && !enterpriseIsOpaqueIdentifier(*m_sessionJTI))
        throw EnterpriseAPIError::invalidResponse();
}

std::map<std::string, std::string> EnterpriseNativeTransport::headers() const
{
    // The client and device headers are always sent; the session header is added only when a JTI
    // is held.
    std::map<std::string, std::string> headers{
        {std::string(kClientIDHeader), std::string(kEnterpriseNativeClientID)},
        {std::string(kDeviceIDHeader), m_deviceID},
    };
    if (m_sessionJTI)
        headers.emplace(std::string(kSessionJTIHeader), *m_sessionJTI);
    return headers;
}

std::ostream &operator<<(std::ostream &out, const EnterpriseNativeTransport &transport)
{
    // The output shows only whether a JTI is held, never its value.
    return out << "EnterpriseNativeTransport{clientID: \"" << transport.clientID()
               << "\", deviceID: <hidden>, sessionJTI: " << (transport.sessionJTI() ? "<hidden>" : "none")
               << "}";
}

} // namespace brannoway
