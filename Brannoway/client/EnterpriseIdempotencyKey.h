#pragma once

#include <string>
#include <string_view>

namespace brannoway {

/// Makes and checks the keys that let the service recognise a retried write. A key is 16 to
/// 80 characters of letters and numbers of any script and ".", "_", ":", "-", beginning with
/// a letter or a number.
struct EnterpriseEntityDiligenceIdempotencyKey
{
    /// "entity-" + the operation name (lower-cased, key characters only, "command" when
    /// nothing is left) + "-" + a lower-case random UUID. A long name is cut so that the key
    /// stays within 80 characters and its random part stays whole. A character of the name
    /// that would join the one before it (a mark standing first, say) is left out, so every
    /// key made passes `validate`.
    static std::string make(std::string_view operation);

    /// Throws `EnterpriseEntityDiligenceContractError::invalidIdempotencyKey` unless well formed.
    static void validate(std::string_view key);
};

} // namespace brannoway
