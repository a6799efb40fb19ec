#include "EnterpriseGlobalProjectSections.h"

#include "Calderwick/globallegal/EnterpriseGlobalProjectActions.h"
#include "Calderwick/globallegal/assistant/EnterpriseGlobalAssistantView.h"
#include "Calderwick/globallegal/dataai/EnterpriseGlobalDataAIView.h"
#include "Calderwick/globallegal/disputes/EnterpriseGlobalDisputeCrisisExitView.h"
#include "Calderwick/globallegal/esg/EnterpriseGlobalESGSupplyChainView.h"
#include "Calderwick/globallegal/filedelivery/EnterpriseGlobalFileDeliveryView.h"
#include "Calderwick/globallegal/integration/EnterpriseGlobalIntegrationCommercialView.h"
#include "Calderwick/globallegal/integrity/EnterpriseGlobalIntegrityCompetitionView.h"
#include "Calderwick/globallegal/investment/EnterpriseGlobalInvestmentView.h"
#include "Calderwick/globallegal/ip/EnterpriseGlobalIPView.h"
#include "Calderwick/globallegal/legalknowledge/EnterpriseGlobalLegalKnowledgeView.h"
#include "Calderwick/globallegal/lifecycle/EnterpriseEntityLicenseLifecycleView.h"
#include "Calderwick/globallegal/lifecycle/EnterprisePreflightLifecycleView.h"
#include "Calderwick/globallegal/localcounsel/EnterpriseGlobalLocalCounselView.h"
#include "Calderwick/globallegal/privacy/EnterprisePrivacyGovernanceLifecycleView.h"
#include "Calderwick/globallegal/productconsumer/EnterpriseGlobalProductConsumerView.h"
#include "Calderwick/globallegal/structureddiff/EnterpriseStructuredLegalDiffLifecycleView.h"
#include "Calderwick/globallegal/taxfinance/EnterpriseGlobalTaxFinanceView.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeView.h"
#include "Calderwick/globallegal/workforce/EnterpriseGlobalWorkforceView.h"

#include <QVBoxLayout>

namespace calderwick {

namespace {

/// The data and AI, privacy governance and structured diff views, one after another.
QWidget *dataPrivacyViews(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    auto *views = new QWidget(parent);
    auto *column = new QVBoxLayout(views);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new EnterpriseGlobalDataAIView(context.projectID, context.permissions.canMutate,
                                                     context.actions->dataAI, views));
    column->addWidget(new EnterprisePrivacyGovernanceLifecycleView(
        context.projectID, context.permissions.privacyGovernanceCanMutate, context.actions->privacyGovernance,
        views));
    column->addWidget(new EnterpriseStructuredLegalDiffLifecycleView(
        context.projectID, context.permissions.structuredDiffCanMutate, context.actions->structuredDiff,
        views));
    return views;
}

/// Hands each of the three views its new permissions.
void updateDataPrivacyViews(QWidget *views, const EnterpriseGlobalProjectContext &context)
{
    views->findChild<EnterpriseGlobalDataAIView *>(QString(), Qt::FindDirectChildrenOnly)
        ->setPermissions(true, context.permissions.canMutate);
    views->findChild<EnterprisePrivacyGovernanceLifecycleView *>(QString(), Qt::FindDirectChildrenOnly)
        ->setPermissions(true, context.permissions.privacyGovernanceCanMutate);
    views->findChild<EnterpriseStructuredLegalDiffLifecycleView *>(QString(), Qt::FindDirectChildrenOnly)
        ->setCanMutate(context.permissions.structuredDiffCanMutate);
}

QWidget *preflightView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterprisePreflightLifecycleView(context.projectID, context.permissions.canMutate,
                                                context.actions->lifecycle, parent);
}

void updatePreflightView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterprisePreflightLifecycleView *>(view)->setCanMutate(context.permissions.canMutate);
}

QWidget *entityLicenseView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseEntityLicenseLifecycleView(context.projectID, context.l0Jurisdictions,
                                                    context.permissions.canMutate, context.actions->lifecycle,
                                                    parent);
}

void updateEntityLicenseView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    auto *entities = static_cast<EnterpriseEntityLicenseLifecycleView *>(view);
    entities->setL0Jurisdictions(context.l0Jurisdictions);
    entities->setCanMutate(context.permissions.canMutate);
}

QWidget *tradeView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalTradeView(context.projectID, context.permissions.canMutate,
                                         context.actions->trade, parent);
}

void updateTradeView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalTradeView *>(view)->setPermissions(
        context.permissions.canMutate, context.permissions.canCreateProfessionalAssignment);
}

QWidget *workforceView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalWorkforceView(context.projectID, context.permissions.workforceCanRead,
                                             context.permissions.workforceCanWrite,
                                             context.actions->workforce, parent);
}

void updateWorkforceView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalWorkforceView *>(view)->setPermissions(context.permissions.workforceCanRead,
                                                                       context.permissions.workforceCanWrite);
}

QWidget *taxFinanceView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalTaxFinanceView(context.projectID, context.permissions.taxFinanceCanRead,
                                              context.permissions.taxFinanceCanWrite,
                                              context.actions->taxFinance, parent);
}

void updateTaxFinanceView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalTaxFinanceView *>(view)->setPermissions(
        context.permissions.taxFinanceCanRead, context.permissions.taxFinanceCanWrite);
}

QWidget *esgSupplyChainView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalESGSupplyChainView(
        context.projectID, context.permissions.esgSupplyChainCanRead,
        context.permissions.esgSupplyChainCanWrite, context.actions->esgSupplyChain, parent);
}

void updateESGSupplyChainView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalESGSupplyChainView *>(view)->setPermissions(
        context.permissions.esgSupplyChainCanRead, context.permissions.esgSupplyChainCanWrite);
}

QWidget *disputeCrisisExitView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalDisputeCrisisExitView(
        context.projectID, context.permissions.disputeCrisisExitCanRead,
        context.permissions.disputeCrisisExitCanWrite, context.actions->disputeCrisisExit, parent);
}

void updateDisputeCrisisExitView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalDisputeCrisisExitView *>(view)->setPermissions(
        context.permissions.disputeCrisisExitCanRead, context.permissions.disputeCrisisExitCanWrite);
}

QWidget *localCounselView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalLocalCounselView(context.projectID, context.permissions.localCounselCanRead,
                                                context.permissions.localCounselCanWrite,
                                                context.actions->localCounsel, parent);
}

void updateLocalCounselView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalLocalCounselView *>(view)->setPermissions(
        context.permissions.localCounselCanRead, context.permissions.localCounselCanWrite);
}

QWidget *legalKnowledgeView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalLegalKnowledgeView(
        context.projectID, context.permissions.legalKnowledgeCanRead,
        context.permissions.legalKnowledgeCanWrite, context.actions->legalKnowledge, parent);
}

void updateLegalKnowledgeView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalLegalKnowledgeView *>(view)->setPermissions(
        context.permissions.legalKnowledgeCanRead, context.permissions.legalKnowledgeCanWrite);
}

QWidget *assistantView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalAssistantView(context.projectID, context.permissions.assistantCanRead,
                                             context.permissions.assistantCanWrite,
                                             context.actions->assistant, parent);
}

void updateAssistantView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalAssistantView *>(view)->setPermissions(context.permissions.assistantCanRead,
                                                                       context.permissions.assistantCanWrite);
}

QWidget *ipView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalIPView(context.projectID, context.permissions.ipCanRead,
                                      context.permissions.ipCanWrite, context.actions->ip, parent);
}

void updateIPView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalIPView *>(view)->setPermissions(context.permissions.ipCanRead,
                                                                context.permissions.ipCanWrite);
}

QWidget *integrityView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalIntegrityCompetitionView(
        context.projectID, context.permissions.integrityCompetitionCanRead,
        context.permissions.integrityCompetitionCanWrite, context.actions->integrityCompetition, parent);
}

void updateIntegrityView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalIntegrityCompetitionView *>(view)->setPermissions(
        context.permissions.integrityCompetitionCanRead, context.permissions.integrityCompetitionCanWrite);
}

QWidget *investmentView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalInvestmentView(context.projectID, context.permissions.investmentCanRead,
                                              context.permissions.investmentCanWrite,
                                              context.actions->investment, parent);
}

void updateInvestmentView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalInvestmentView *>(view)->setPermissions(
        context.permissions.investmentCanRead, context.permissions.investmentCanWrite);
}

QWidget *integrationCommercialView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalIntegrationCommercialView(
        context.projectID, context.permissions.integrationCommercialCanRead,
        context.permissions.integrationCommercialCanWrite, context.actions->integrationCommercial, parent);
}

void updateIntegrationCommercialView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalIntegrationCommercialView *>(view)->setPermissions(
        context.permissions.integrationCommercialCanRead, context.permissions.integrationCommercialCanWrite);
}

QWidget *productConsumerView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalProductConsumerView(
        context.projectID, context.permissions.productConsumerCanRead,
        context.permissions.productConsumerCanWrite, context.actions->productConsumer, parent);
}

void updateProductConsumerView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalProductConsumerView *>(view)->setPermissions(
        context.permissions.productConsumerCanRead, context.permissions.productConsumerCanWrite);
}

QWidget *fileDeliveryView(const EnterpriseGlobalProjectContext &context, QWidget *parent)
{
    return new EnterpriseGlobalFileDeliveryView(context.projectID, context.permissions.fileDeliveryCanRead,
                                                context.permissions.fileDeliveryCanWrite,
                                                context.actions->fileDelivery, parent);
}

void updateFileDeliveryView(QWidget *view, const EnterpriseGlobalProjectContext &context)
{
    static_cast<EnterpriseGlobalFileDeliveryView *>(view)->setPermissions(
        context.permissions.fileDeliveryCanRead, context.permissions.fileDeliveryCanWrite);
}

} // namespace

const std::vector<EnterpriseGlobalProjectSection> &enterpriseGlobalProjectSections()
{
    static const std::vector<EnterpriseGlobalProjectSection> sections{
        {"F03 · 中国出海前置", &preflightView, &updatePreflightView},
        {"F04 · 海外实体与许可证", &entityLicenseView, &updateEntityLicenseView},
        {"F05/F06 · 跨境合同、贸易与制裁控制", &tradeView, &updateTradeView},
        {"F07 · 数据隐私与 AI 治理", &dataPrivacyViews, &updateDataPrivacyViews},
        {"F08 · 全球用工、移民与人员安全", &workforceView, &updateWorkforceView},
        {"F09 · 全球财税、转让定价与资金流", &taxFinanceView, &updateTaxFinanceView},
        {"F10 · 全球知识产权治理", &ipView, &updateIPView},
        {"F11 · 全球产品与消费者治理", &productConsumerView, &updateProductConsumerView},
        {"F12 · 第三方诚信、反贿赂与竞争治理", &integrityView, &updateIntegrityView},
        {"F13 · ESG 与供应链治理", &esgSupplyChainView, &updateESGSupplyChainView},
        {"F14 · 跨境投资与并购", &investmentView, &updateInvestmentView},
        {"F15 · 争议、监管危机、执行追偿与退出清算", &disputeCrisisExitView, &updateDisputeCrisisExitView},
        {"F16 · 当地律师网络", &localCounselView, &updateLocalCounselView},
        {"F17 · 法律更新、知识与培训", &legalKnowledgeView, &updateLegalKnowledgeView},
        {"F18 · 翻译与文件交付", &fileDeliveryView, &updateFileDeliveryView},
        {"F20 · AI 全球法律助手（受控路由）", &assistantView, &updateAssistantView},
        {"F22 · 集成、开放 API 与商业控制面", &integrationCommercialView, &updateIntegrationCommercialView},
    };
    return sections;
}

} // namespace calderwick
