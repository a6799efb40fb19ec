#pragma once

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calderwick {

/// The sections of the working window, in the sidebar's order.
enum class EnterpriseSection
{
    Dashboard,
    GlobalLegal,
    EntityDiligence,
    LegalWatcher,
    Cases,
    Evidences,
    Documents,
    Contracts,
    LegalIDE,
    AIRouter,
    Downloads,
    Employees,
    Profile,
};

/// Every section, in the sidebar's order.
inline constexpr std::array<EnterpriseSection, 13> kEnterpriseSections{
    EnterpriseSection::Dashboard,    EnterpriseSection::GlobalLegal, EnterpriseSection::EntityDiligence,
    EnterpriseSection::LegalWatcher, EnterpriseSection::Cases,       EnterpriseSection::Evidences,
    EnterpriseSection::Documents,    EnterpriseSection::Contracts,   EnterpriseSection::LegalIDE,
    EnterpriseSection::AIRouter,     EnterpriseSection::Downloads,   EnterpriseSection::Employees,
    EnterpriseSection::Profile,
};

/// The section's identifier ("dashboard", "globalLegal", ...).
[[nodiscard]] std::string_view rawValue(EnterpriseSection section);
/// The section whose identifier is exactly `raw` (letter case and blanks count), or none.
[[nodiscard]] std::optional<EnterpriseSection> enterpriseSection(std::string_view raw);

/// The object name of a widget that stands for the section: `prefix` and the identifier
/// ("sidebarItem.cases").
[[nodiscard]] QString sectionObjectName(const char *prefix, EnterpriseSection section);

/// Shown in the sidebar item and the detail header.
[[nodiscard]] QString sectionTitle(EnterpriseSection section);
/// The symbol name of the sidebar item (see the symbol catalogue).
[[nodiscard]] std::string sectionSymbol(EnterpriseSection section);
/// Shown above the title in the detail header.
[[nodiscard]] QString sectionSubtitle(EnterpriseSection section);

} // namespace calderwick
