// The timestamp readers: any text is read or refused, and what is read writes back to a text
// that reads as the same instant (to the precision written).

#include "Brannoway/support/Timestamps.h"
#include "FuzzSupport.h"

namespace brannoway::fuzz {
namespace {

void readBack(EnterpriseDate date)
{
    const auto toSeconds = std::chrono::floor<std::chrono::seconds>(date);
    const auto toMilliseconds = std::chrono::floor<std::chrono::milliseconds>(date);
    require(parseInternetDateTime(formatInternetDateTime(date), FractionRule::Forbidden) == toSeconds,
            "a written instant reads back to the second");
    require(parseInternetDateTime(formatInternetDateTime(date, true), FractionRule::Required) ==
                toMilliseconds,
            "a written instant reads back to the millisecond");
}

} // namespace
} // namespace brannoway::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace brannoway;
    const std::string_view text = fuzz::bytes(data, size);
    for (const FractionRule rule :
         {FractionRule::Forbidden, FractionRule::Required, FractionRule::Optional}) {
        if (const std::optional<EnterpriseDate> date = parseInternetDateTime(text, rule))
            fuzz::readBack(*date);
    }
    for (int digits = 0; digits <= 6; ++digits) {
        if (const std::optional<EnterpriseDate> date = parseZonelessDateTime(text, digits))
            fuzz::readBack(*date);
    }
    return 0;
}
