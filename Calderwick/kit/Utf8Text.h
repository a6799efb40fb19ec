#pragma once

#include <QString>

#include <string_view>

namespace calderwick {

/// The core's UTF-8 text (names, codes, messages) as a QString.
inline QString utf8Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace calderwick
