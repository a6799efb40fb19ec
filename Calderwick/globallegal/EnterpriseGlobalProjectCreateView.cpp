/*
 * Makes the project creation sheet. It turns the page's jurisdiction packs into the line of
 * published codes, builds the description, and wires a save closure that hands the created project
 * to `onCreated`. The write and the closure share `created`: the write fills it and the closure
 * empties it.
 */
#include "EnterpriseGlobalProjectCreateView.h"

#include <memory>
#include <optional>

namespace calderwick {

namespace {

using brannoway::EnterpriseOutboundProject;

std::vector<std::string>
projectCreatePublishedCodes(const std::vector<brannoway::EnterpriseGlobalJurisdiction> &packs)
{
    std::vector<std::string> codes;
    codes.reserve(packs.size());
    // One code per pack, in the packs' order, with repeats kept.
    for (const brannoway::EnterpriseGlobalJurisdiction &pack : packs)
        codes.push_back(pack.jurisdictionCode);
    return codes;
}

} // namespace

EnterpriseGlobalProjectCreateView *makeEnterpriseGlobalProjectCreateView(
    const std::vector<brannoway::EnterpriseGlobalJurisdiction> &jurisdictions,
    EnterpriseGlobalProjectCreate create, std::function<void(EnterpriseOutboundProject)> onCreated,
    QWidget *presenter)
{
    auto created = std::make_shared<std::optional<EnterpriseOutboundProject>>();
    auto description =
        projectCreateDescription(projectCreatePublishedCodes(jurisdictions), std::move(create), created);
    // Kind 0 is the description's only kind.
    RegisterEditorTarget target = editorTarget(*description, 0, nullptr);
    // Runs whatever became of the sheet, while the presenter lives.
    auto onSaved = [created, onCreated = std::move(onCreated)] {
        // `onCreated` runs only when the write stored a project. The reset then disengages the
        // moved-from optional, so a later call cannot deliver the same project twice.
        if (*created)
            onCreated(std::move(**created));
        created->reset();
    };
    return new RegisterEditorSheet(std::move(description), std::move(target), std::string(), nullptr,
                                   std::move(onSaved), presenter);
}

} // namespace calderwick
