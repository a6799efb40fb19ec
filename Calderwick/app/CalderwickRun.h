#pragma once

#include <functional>
#include <memory>

namespace brannoway {
class EnterpriseWorkspace;
}

namespace calderwick {

class CalderwickApp;
class InstanceHandover;

/// What the application runs between its QApplication and its end: the model over `workspace`,
/// the application object with the working window (brought forward when `handover` hears from
/// a second copy), the event loop, and once the loop returns (the window closed) every GUI task
/// stopped and waited for, the model gone and the store shut down. `started`, if set, is called
/// with the application object once the window is open. Returns the event loop's status.
int runCalderwickWindow(const std::shared_ptr<brannoway::EnterpriseWorkspace> &workspace,
                        InstanceHandover &handover, const std::function<void(CalderwickApp &)> &started = {});

} // namespace calderwick
