#pragma once

#include "Brannoway/agents/EnterpriseGovernedAgentTask.h"

class QWidget;

namespace calderwick {

/// One entry of the planning sheet's task list: the task's ID and state, as plain text.
[[nodiscard]] QWidget *governedTaskEntry(const brannoway::EnterpriseGovernedAgentTaskResponse &task,
                                         QWidget *parent);

} // namespace calderwick
