#pragma once

// What the fuzz targets share: which failures are the tree refusing an input (expected) and
// which are defects (libFuzzer keeps the input and reports it).

#include "Brannoway/client/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseMultipartForm.h"
#include "Brannoway/client/EnterpriseTransportError.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/DecodingError.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brannoway::fuzz {

inline std::string_view bytes(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

/// Runs `body`; the errors the tree throws to refuse an input end it quietly. Any other
/// exception escapes, and libFuzzer reports it as a crash.
template <typename Body> void allowingRefusals(Body &&body)
{
    try {
        body();
    } catch (const DecodingError &) {
    } catch (const EnterpriseAPIError &) {
    } catch (const EnterpriseEntityDiligenceContractError &) {
    } catch (const EnterpriseMultipartError &) {
    } catch (const EnterpriseTransportError &) {
    }
}

/// A rule the code promises broke: stop here so that the input is kept.
inline void require(bool holds, const char *rule)
{
    if (!holds) {
        std::fprintf(stderr, "broken rule: %s\n", rule);
        std::abort();
    }
}

} // namespace brannoway::fuzz
