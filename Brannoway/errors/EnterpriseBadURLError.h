#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <string>
#include <string_view>

namespace brannoway {

/// A request the client refuses to build: a body that validates itself found one of its
/// values outside its contract. It does not say which rule failed, and nothing was sent.
class EnterpriseBadURLError final : public EnterpriseErrorOf<EnterpriseBadURLError>
{
public:
    static constexpr std::string_view kText = "请求内容无效，未发送。";

    [[nodiscard]] std::string description() const override { return std::string(kText); }
    [[nodiscard]] const char *what() const noexcept override { return kText.data(); }
};

} // namespace brannoway
