#pragma once

namespace calderwick {

/// The spacings and paddings of the screens' layouts in logical pixels, named by their size: the
/// gaps between a layout's items and the margins around them. A screen picks the sizes it lays
/// out with, so the same few values are written once here instead of under the same local names
/// in every source.
inline constexpr int kSpace3 = 3;
inline constexpr int kSpace4 = 4;
inline constexpr int kSpace5 = 5;
inline constexpr int kSpace6 = 6;
inline constexpr int kSpace7 = 7;
inline constexpr int kSpace8 = 8;
inline constexpr int kSpace9 = 9;
inline constexpr int kSpace10 = 10;
inline constexpr int kSpace12 = 12;
inline constexpr int kSpace14 = 14;
inline constexpr int kSpace16 = 16;
inline constexpr int kSpace18 = 18;
inline constexpr int kSpace20 = 20;
inline constexpr int kSpace22 = 22;
inline constexpr int kSpace24 = 24;
inline constexpr int kSpace32 = 32;

/// The side of a progress indicator that stands beside a button or in a line of text.
inline constexpr int kSmallProgressSize = 14;

} // namespace calderwick
