#include "EnterpriseLegalIDEOperations.h"

#include "Brannoway/support/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace brannoway::legalide {

namespace {

constexpr std::array<std::string_view, 6> kLegalIDEContextKinds{"case",     "evidence",     "document",
                                                                "contract", "global_legal", "employee"};
constexpr std::size_t kLegalIDEEntityIDMaximum = 256;

} // namespace

void openLegalIDE(EnterpriseWorkspace &workspace, const std::string &contextKind, const std::string &entityID)
{
    if (!text::isValidUtf8(contextKind) || !text::isValidUtf8(entityID))
        return;
    std::string kind = text::lowercased(text::trimmed(contextKind));
    std::string entity = text::trimmed(entityID);
    if (std::find(kLegalIDEContextKinds.begin(), kLegalIDEContextKinds.end(), kind) ==
        kLegalIDEContextKinds.end())
        return;
    const std::size_t length = text::characterCount(entity);
    if (length < 1 || length > kLegalIDEEntityIDMaximum || text::containsWhitespaceOrControl(entity))
        return;
    EnterpriseLegalIDEIntent intent = EnterpriseLegalIDEIntent::make(std::move(kind), std::move(entity));
    workspace.withState([&](EnterpriseWorkspace::Locked &locked) {
        locked.edit<EnterpriseLegalIDESlice>().legalIDEIntent = std::move(intent);
    });
}

} // namespace brannoway::legalide
