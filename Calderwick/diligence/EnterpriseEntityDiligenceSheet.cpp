/*
 * Gives each case of the command sheet's variant its identifier, title and confirmation text. Each
 * member dispatches with one `std::visit` over `value`, through a `DiligenceVisitor` with one
 * lambda per case. The five creation cases share fixed identifiers, while revoke and resolve
 * append the record's `id`, and resolve also the decision. Two resolutions of one correction with
 * different decisions therefore get different sheets. `diligenceDecisionAccepts` is the one test
 * that picks between the accept and reject titles.
 */
#include "EnterpriseEntityDiligenceSheet.h"

namespace calderwick {

namespace {

using Sheet = EnterpriseEntityDiligenceSheet;

} // namespace

// Exact, case-sensitive comparison: "Accept", " accept" and an empty decision all count as a
// rejection.
bool diligenceDecisionAccepts(const std::string &decision)
{
    return decision == "accept";
}

std::string EnterpriseEntityDiligenceSheet::id() const
{
    return std::visit(
        DiligenceVisitor{
            [](const Sheet::CreateSubject &) { return std::string("subject"); },
            [](const Sheet::CreateAuthorization &) { return std::string("authorization"); },
            [](const Sheet::RevokeAuthorization &revoke) { return "revoke-" + revoke.authorization.id; },
            [](const Sheet::CreateSnapshot &) { return std::string("snapshot"); },
            [](const Sheet::CreateRelationship &) { return std::string("relationship"); },
            [](const Sheet::CreateCorrection &) { return std::string("correction"); },
            [](const Sheet::ResolveCorrection &resolve) {
                // For example, decision "accept" on correction "c7" gives "resolve-accept-c7". The
                // decision text is inserted as given, with nothing escaped.
                return "resolve-" + resolve.decision + "-" + resolve.correction.id;
            },
        },
        value);
}

QString EnterpriseEntityDiligenceSheet::title() const
{
    return std::visit(DiligenceVisitor{
                          [](const Sheet::CreateSubject &) { return QStringLiteral("创建主体"); },
                          [](const Sheet::CreateAuthorization &) { return QStringLiteral("登记查询授权"); },
                          [](const Sheet::RevokeAuthorization &) { return QStringLiteral("撤销查询授权"); },
                          [](const Sheet::CreateSnapshot &) { return QStringLiteral("录入来源快照"); },
                          [](const Sheet::CreateRelationship &) { return QStringLiteral("记录主体关系"); },
                          [](const Sheet::CreateCorrection &) { return QStringLiteral("提交更正申请"); },
                          [](const Sheet::ResolveCorrection &resolve) {
                              // The title follows `diligenceDecisionAccepts`, so any unknown
                              // decision is titled as a rejection.
                              return diligenceDecisionAccepts(resolve.decision) ? QStringLiteral("接受更正")
                                                                                : QStringLiteral("驳回更正");
                          },
                      },
                      value);
}

QString EnterpriseEntityDiligenceSheet::confirmationText() const
{
    return std::visit(
        DiligenceVisitor{
            [](const Sheet::CreateSubject &) { return QStringLiteral("确认仅创建人工记录，不触发外部查询"); },
            [](const Sheet::CreateAuthorization &) { return QStringLiteral("确认授权范围与数据最小化"); },
            [](const Sheet::RevokeAuthorization &) {
                return QStringLiteral("确认撤销不产生外部供应商副作用");
            },
            [](const Sheet::CreateSnapshot &) { return QStringLiteral("确认仅导入已取得的受控文档"); },
            [](const Sheet::CreateRelationship &) { return QStringLiteral("确认该关系不是系统推断"); },
            [](const Sheet::CreateCorrection &) { return QStringLiteral("确认保留原快照，不静默覆盖"); },
            [](const Sheet::ResolveCorrection &) { return QStringLiteral("确认历史快照继续保留"); },
        },
        value);
}

} // namespace calderwick
