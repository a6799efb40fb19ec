#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoway {

/// The status and headers of one answer of the service.
struct EnterpriseHTTPResponse
{
    long status = 0;
    /// Header fields as received, in order; names keep their case.
    std::vector<std::pair<std::string, std::string>> headers;

    /// The value of the first field with this name, compared without regard to case.
    [[nodiscard]] std::optional<std::string> header(std::string_view name) const;
};

} // namespace brannoway
