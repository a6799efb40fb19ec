#pragma once

namespace calderwick {

/// The colour of a symbol or a line in a row that its family draws itself: the text colour, the
/// secondary text colour, or one of the palette's signal colours (registerToneColor).
enum class RegisterTone
{
    Primary,
    Secondary,
    Orange,
    Red,
    Accent,
    Seafoam,
};

} // namespace calderwick
