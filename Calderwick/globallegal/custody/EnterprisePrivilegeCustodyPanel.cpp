/*
 * Builds the custody panel's texts and decides when its message counts as an error.
 */
#include "EnterprisePrivilegeCustodyPanel.h"

#include "Calderwick/kit/UserMessage.h"

namespace calderwick {

std::optional<std::string> EnterprisePrivilegeCustodyPanelState::matterLine() const
{
    if (!matter)
        return std::nullopt;
    return "事项状态：" + std::string(matter->status) + " · 候选条目 " + std::to_string(entries.size()) +
           " 项";
}

bool EnterprisePrivilegeCustodyPanelState::messageIsError() const
{
    // Only the prefix decides, and custodyFailureLine always adds it; any other text that starts
    // the same way would also be drawn red.
    return message && message->starts_with("错误");
}

std::string custodyFailureLine(const std::exception_ptr &error)
{
    return "错误：" + userMessage(error).toStdString();
}

std::string custodyExportLine(const brannoway::EnterprisePrivilegeCustodyExport &exported)
{
    return "元数据导出回执已创建，共 " + std::to_string(exported.items.size()) +
           " 项；不可变审计事件已追加。";
}

} // namespace calderwick
