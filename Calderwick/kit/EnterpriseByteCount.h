#pragma once

#include <QString>

#include <cstdint>

namespace calderwick {

/// A file size as the screens show it, in decimal units: "0 KB", "532 字节", "12 KB",
/// "1.2 MB", "3.45 GB" (kilobytes whole, megabytes to one place, larger units to two, a
/// trailing zero dropped).
[[nodiscard]] QString enterpriseByteCountText(std::int64_t bytes);

} // namespace calderwick
