/*
 * Builds transport errors, choosing one fixed Chinese text per kind at construction. The numeric
 * code and the detail message are kept beside it for diagnostics and never appear in the user
 * text.
 */
#include "EnterpriseTransportError.h"

namespace brannoway {

namespace {

std::string describe(EnterpriseTransportError::Kind kind)
{
    switch (kind) {
    case EnterpriseTransportError::Kind::CannotConnect:
        return "无法连接线上企业服务，请检查网络连接后重试。";
    case EnterpriseTransportError::Kind::TimedOut:
        return "连接线上企业服务超时，请稍后重试。";
    case EnterpriseTransportError::Kind::SecureConnectionFailed:
        return "无法与线上企业服务建立安全连接。";
    case EnterpriseTransportError::Kind::NetworkFailure:
        return "网络传输中断，请稍后重试。";
    case EnterpriseTransportError::Kind::FileSystem:
        return "本机临时文件读写失败。";
    }
    // Fallback for a `Kind` outside the enumeration, sharing the `NetworkFailure` text.
    return "网络传输中断，请稍后重试。";
}

} // namespace

EnterpriseTransportError::EnterpriseTransportError(Kind kind, int code, std::string detail)
    : m_kind(kind)
    , m_code(code)
    , m_detail(std::move(detail))
    , m_description(describe(kind))
{
}

// Returns a copy of the stored text, the same string whose buffer `what()` exposes.
std::string EnterpriseTransportError::description() const
{
    return m_description;
}

} // namespace brannoway
