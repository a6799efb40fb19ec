/*
 * Error of the entity due-diligence contract checks, holding a case and its user text. Three
 * factories supply fixed Chinese text, while `invalidCommand` takes the caller's message. The
 * constructor is private, so the factories are the only way to build one.
 */
#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <string>
#include <utility>

namespace brannoway {

/// The error of the entity due-diligence contract checks.
class EnterpriseEntityDiligenceContractError final
    : public EnterpriseErrorOf<EnterpriseEntityDiligenceContractError>
{
public:
    enum class Case
    {
        InvalidCommand,
        InvalidIdempotencyKey,
        InvalidPathSegment,
        InvalidResponse
    };

    // The message is stored as given and becomes both `description()` and `what()`; nothing stops
    // it from being empty.
    static EnterpriseEntityDiligenceContractError invalidCommand(std::string message)
    {
        return {Case::InvalidCommand, std::move(message)};
    }
    static EnterpriseEntityDiligenceContractError invalidIdempotencyKey()
    {
        return {Case::InvalidIdempotencyKey, "主体资信写命令缺少合规的 Idempotency-Key。"};
    }
    static EnterpriseEntityDiligenceContractError invalidPathSegment()
    {
        return {Case::InvalidPathSegment, "主体资信资源标识无效。"};
    }
    static EnterpriseEntityDiligenceContractError invalidResponse()
    {
        return {Case::InvalidResponse, "主体资信响应未通过失败关闭契约校验。"};
    }

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] std::string description() const override { return m_description; }
    // Pointer into the stored text; valid while the error lives.
    [[nodiscard]] const char *what() const noexcept override { return m_description.c_str(); }

    // The text takes part in equality, so two `invalidCommand` errors with different messages
    // compare unequal.
    bool operator==(const EnterpriseEntityDiligenceContractError &other) const
    {
        return m_case == other.m_case && m_description == other.m_description;
    }

private:
    EnterpriseEntityDiligenceContractError(Case kind, std::string description)
        : m_case(kind)
        , m_description(std::move(description))
    {
    }

    Case m_case;
    std::string m_description;
};

} // namespace brannoway
