#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <string>
#include <string_view>

namespace brannoway {

/// The error of every step of a due-diligence source check: what the client is about to send
/// or do, what the service answered, and the workspace's identity and context checks. The
/// cases carry no payload; two errors are equal when their cases are.
class EnterpriseDueDiligenceSourceCheckError final
    : public EnterpriseErrorOf<EnterpriseDueDiligenceSourceCheckError>
{
public:
    enum class Case
    {
        /// A page request, a paging step, a selection or a request body breaks the contract.
        InvalidSelection,
        /// An answer of the service breaks the contract.
        InvalidResponse,
        /// The signed-in identity or enterprise may not run source checks.
        AccessDenied,
        /// The source-check context changed while a request was running.
        StaleContext,
    };

    explicit EnterpriseDueDiligenceSourceCheckError(Case kind)
        : m_case(kind)
    {
    }

    static EnterpriseDueDiligenceSourceCheckError invalidSelection()
    {
        return EnterpriseDueDiligenceSourceCheckError(Case::InvalidSelection);
    }
    static EnterpriseDueDiligenceSourceCheckError invalidResponse()
    {
        return EnterpriseDueDiligenceSourceCheckError(Case::InvalidResponse);
    }
    static EnterpriseDueDiligenceSourceCheckError accessDenied()
    {
        return EnterpriseDueDiligenceSourceCheckError(Case::AccessDenied);
    }
    static EnterpriseDueDiligenceSourceCheckError staleContext()
    {
        return EnterpriseDueDiligenceSourceCheckError(Case::StaleContext);
    }

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] std::string description() const override { return std::string(text()); }
    [[nodiscard]] const char *what() const noexcept override { return text().data(); }

    bool operator==(const EnterpriseDueDiligenceSourceCheckError &other) const
    {
        return m_case == other.m_case;
    }

private:
    [[nodiscard]] std::string_view text() const noexcept
    {
        switch (m_case) {
        case Case::InvalidSelection:
            return "原文核验选择不符合本项目来源合同";
        case Case::InvalidResponse:
            return "原文核验响应未通过完整合同校验";
        case Case::AccessDenied:
            return "当前企业身份无原文核验权限";
        case Case::StaleContext:
            return "上下文已变化，请重新选择并核验";
        }
        return "原文核验响应未通过完整合同校验";
    }

    Case m_case;
};

} // namespace brannoway
