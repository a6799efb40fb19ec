/*
 * Builds multipart-upload errors, fixing the user text per case once at construction; only the
 * file-too-large text uses the stored byte limit.
 */
#include "EnterpriseMultipartError.h"

namespace brannoway {

namespace {

std::string describe(EnterpriseMultipartError::Case kind, std::int64_t maximumBytes)
{
    using Case = EnterpriseMultipartError::Case;
    switch (kind) {
    case Case::FileTooLarge:
        // Divides by 1,048,576 and truncates, so a limit of 52,428,800 bytes reads "50 MB".
        return "文件超过服务端允许的 " + std::to_string(maximumBytes / 1'048'576) + " MB。";
    case Case::InvalidFile:
        return "请选择本机普通文件。";
    case Case::InvalidFieldName:
        return "上传字段无效。";
    case Case::TooManyFields:
        return "上传字段数量超过限制。";
    case Case::FieldValueTooLarge:
        return "上传字段内容超过限制。";
    }
    // Fallback for a value outside the enumeration, sharing the `InvalidFieldName` text.
    return "上传字段无效。";
}

} // namespace

EnterpriseMultipartError::EnterpriseMultipartError(Case kind, std::int64_t maximumBytes)
    : m_case(kind)
    , m_maximumBytes(maximumBytes)
    , m_description(describe(kind, maximumBytes))
{
}

EnterpriseMultipartError EnterpriseMultipartError::fileTooLarge(std::int64_t maximumBytes)
{
    return EnterpriseMultipartError(Case::FileTooLarge, maximumBytes);
}

} // namespace brannoway
