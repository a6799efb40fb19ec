/*
 * Maps each section to its identifier, title, symbol name and subtitle through one table indexed
 * by the enum's numeric value, so the table's rows must stay in the enum's order. Finding a
 * section by identifier scans every section and compares exactly.
 */
#include "EnterpriseSection.h"

namespace calderwick {

namespace {

struct SectionText
{
    std::string_view raw;
    const char *title;
    const char *symbol;
    const char *subtitle;
};

// The table is sized by kEnterpriseSections. More rows than that fails to compile; fewer rows
// leave the trailing entries empty.
constexpr std::array<SectionText, kEnterpriseSections.size()> kSectionTexts{{
    {"dashboard", "企业首页", "square.grid.2x2", "Enterprise console"},
    {"globalLegal", "全球法律中心", "globe.asia.australia", "Global legal operations"},
    {"entityDiligence", "主体资信", "building.2.crop.circle.badge.checkmark", "Governed entity records"},
    {"legalWatcher", "Legal Watcher", "eye.trianglebadge.exclamationmark", "Controlled candidate review"},
    {"cases", "案件管理", "briefcase", "Case operations"},
    {"evidences", "证据管理", "folder", "Evidence desk"},
    {"documents", "文书生成", "doc.text", "Document drafting"},
    {"contracts", "合同管理", "signature", "Contract ledger"},
    {"legalIDE", "司法答疑 IDE", "text.bubble.fill", "Legal operations IDE"},
    {"aiRouter", "AI 路由", "point.3.connected.trianglepath.dotted", "AI routing"},
    {"downloads", "客户端下载", "arrow.down.circle", "Client release"},
    {"employees", "子账号管理", "person.2", "Account control"},
    {"profile", "企业设置", "building.2", "Enterprise profile"},
}};

const SectionText &textsOf(EnterpriseSection section)
{
    // at() throws std::out_of_range for a value outside the table instead of reading past its end.
    return kSectionTexts.at(static_cast<std::size_t>(section));
}

} // namespace

std::string_view rawValue(EnterpriseSection section)
{
    return textsOf(section).raw;
}

std::optional<EnterpriseSection> enterpriseSection(std::string_view raw)
{
    for (const EnterpriseSection section : kEnterpriseSections)
        if (textsOf(section).raw == raw)
            return section;
    return std::nullopt;
}

QString sectionObjectName(const char *prefix, EnterpriseSection section)
{
    const std::string_view raw = textsOf(section).raw;
    // Both parts are taken as Latin-1; for example, prefix "sidebarItem." with Cases gives
    // "sidebarItem.cases".
    return QLatin1String(prefix) + QLatin1String(raw.data(), static_cast<qsizetype>(raw.size()));
}

QString sectionTitle(EnterpriseSection section)
{
    // Titles include Chinese text, so they are decoded as UTF-8.
    return QString::fromUtf8(textsOf(section).title);
}

std::string sectionSymbol(EnterpriseSection section)
{
    return textsOf(section).symbol;
}

QString sectionSubtitle(EnterpriseSection section)
{
    return QString::fromUtf8(textsOf(section).subtitle);
}

} // namespace calderwick
