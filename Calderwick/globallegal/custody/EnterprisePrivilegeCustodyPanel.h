#pragma once

// The rules of the privilege custody panel, without widgets: its state, which controls it
// offers, and the texts of its lines.

#include "Brannoway/globallegal/custody/EnterprisePrivilegeCustody.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace calderwick {

/// The panel's state. A matter, once held, stays for the panel's life.
struct EnterprisePrivilegeCustodyPanelState
{
    static constexpr std::size_t kShownEntries = 20;

    std::string selectedCaseID;
    std::optional<brannoway::EnterprisePrivilegeCustodyMatter> matter;
    std::vector<brannoway::EnterprisePrivilegeCustodyEntry> entries;
    bool isWorking = false;
    /// The one status line: a success text, or "错误：" and a failure's text.
    std::optional<std::string> message;

    /// The case picker, and the create button (a case chosen).
    [[nodiscard]] bool canPickCase() const { return !matter && !isWorking; }
    [[nodiscard]] bool canCreateMatter() const { return canPickCase() && !selectedCaseID.empty(); }
    /// The read and export buttons.
    [[nodiscard]] bool canUseMatter() const { return matter.has_value() && !isWorking; }
    /// "事项状态：", the status, " · 候选条目 ", the number of entries held, " 项"; none without a matter.
    [[nodiscard]] std::optional<std::string> matterLine() const;
    /// How many entries are listed: the first 20 at most.
    [[nodiscard]] std::size_t listedEntries() const { return std::min(entries.size(), kShownEntries); }
    /// The message is drawn red when it reports a failure.
    [[nodiscard]] bool messageIsError() const;
};

inline constexpr const char *kCustodyMatterObtained = "已取得服务端特权候选事项；该状态不自主确立法律特权。";
/// "错误：" followed by the failure's user text.
[[nodiscard]] std::string custodyFailureLine(const std::exception_ptr &error);
/// "元数据导出回执已创建，共 ", the number of items, " 项；不可变审计事件已追加。".
[[nodiscard]] std::string custodyExportLine(const brannoway::EnterprisePrivilegeCustodyExport &exported);

} // namespace calderwick
