#pragma once

#include "Brannoway/support/RecordCodecFwd.h"

#include <array>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace brannoway {

/// The opaque-identifier rule for session and device identifiers, step-up grants and every
/// value of the secret store: 16 to 256 characters, none of them white space, a line break
/// or a control or format character.
bool enterpriseIsOpaqueIdentifier(std::string_view value);

enum class EnterpriseSessionTransportKind
{
    Web,
    Native
};
inline constexpr std::array<std::pair<EnterpriseSessionTransportKind, std::string_view>, 2>
    kEnterpriseSessionTransportKinds{{
        {EnterpriseSessionTransportKind::Web, "web"},
        {EnterpriseSessionTransportKind::Native, "native"},
    }};
std::string_view rawValue(EnterpriseSessionTransportKind kind);
template <> struct codec::RawValues<EnterpriseSessionTransportKind>
{
    static constexpr const auto &kTable = kEnterpriseSessionTransportKinds;
};

/// The identifier of this kind of client, sent unchanged with every identified request.
inline constexpr std::string_view kEnterpriseNativeClientID = "com.quorvane.mirandel.company.macos";

inline constexpr std::string_view kClientIDHeader = "X-Mirandel-Client-ID";
inline constexpr std::string_view kDeviceIDHeader = "X-Mirandel-Device-ID";
inline constexpr std::string_view kSessionJTIHeader = "X-Mirandel-Session-JTI";

/// The identity sent with a request. Only made through the checking constructor, so every
/// transport in existence holds valid identifiers.
class EnterpriseNativeTransport
{
public:
    /// Throws `EnterpriseAPIError::invalidResponse` when the device identifier (tested first)
    /// or a given session JTI breaks the opaque-identifier rule.
    EnterpriseNativeTransport(std::string deviceID, std::optional<std::string> sessionJTI);

    [[nodiscard]] std::string_view clientID() const { return kEnterpriseNativeClientID; }
    [[nodiscard]] const std::string &deviceID() const { return m_deviceID; }
    [[nodiscard]] const std::optional<std::string> &sessionJTI() const { return m_sessionJTI; }

    /// The client and device headers, and the session header when a JTI is held.
    [[nodiscard]] std::map<std::string, std::string> headers() const;

    bool operator==(const EnterpriseNativeTransport &) const = default;

private:
    std::string m_deviceID;
    std::optional<std::string> m_sessionJTI;
};

/// Test and diagnostic output: the device identifier and the session JTI appear only as hidden.
std::ostream &operator<<(std::ostream &out, const EnterpriseNativeTransport &transport);

} // namespace brannoway
