#pragma once

#include "Brannoway/support/EnterpriseError.h"

#include <string>

namespace calderwick {

/// The desktop has no application that opens a file the client handed it (a preview on a
/// desktop without a PDF viewer): the file is fine, only nothing here can show it.
class EnterpriseNoApplicationError final : public brannoway::EnterpriseErrorOf<EnterpriseNoApplicationError>
{
public:
    [[nodiscard]] std::string description() const override { return "没有可以打开此文件的应用程序。"; }
    [[nodiscard]] const char *what() const noexcept override { return "no application opens the file"; }
};

} // namespace calderwick
