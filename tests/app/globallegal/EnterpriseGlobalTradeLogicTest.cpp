#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeLogic.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeForms.h"
#include "tests/app/globallegal/TradeTestRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace calderwick::tradelogictest {

using namespace tradetest;
using Strings = std::vector<std::string>;

std::vector<std::string> lineTexts(const TradeRowContent &row)
{
    std::vector<std::string> texts;
    for (const TradeRowLine &line : row.lines)
        texts.push_back(line.text);
    return texts;
}

std::vector<std::string> buttonTitles(const TradeRowContent &row)
{
    std::vector<std::string> titles;
    for (const TradeRowButton &button : row.buttons)
        titles.push_back(button.title);
    return titles;
}

TEST(TradeLabels, TranslateExactCodesAndShowOthersAsTheyCame)
{
    struct Case
    {
        const std::string &(*lookup)(const std::string &);
        std::string code;
        std::string shown;
    };
    for (const Case &row : std::vector<Case>{{&tradeRiskLabel, "unassessed", "待评估"},
                                             {&tradeRiskLabel, "critical", "重大"},
                                             {&tradeRiskLabel, "LOW", "LOW"},
                                             {&tradeRiskLabel, "", ""},
                                             {&tradeRiskLabel, "draft", "draft"},
                                             {&tradeStatusLabel, "review_requested", "已请求专业服务"},
                                             {&tradeStatusLabel, "screened", "已登记筛查"},
                                             {&tradeStatusLabel, "Draft", "Draft"},
                                             {&tradeStatusLabel, "released", "released"},
                                             {&tradeStatusLabel, "", ""}})
        EXPECT_EQ(row.lookup(row.code), row.shown) << row.code;
}

TEST(TradeRows, ContractRowJoinsItsFactsThenTheNoteThenTheAlarm)
{
    const TradeOffer offer{.canMutate = true};
    const TradeRowContent plain =
        contractRow(contractRecord({{"contract_reference", "REF"}, {"version", 3}}), offer);
    EXPECT_EQ(lineTexts(plain), Strings{"REF · 待评估 · 草稿 · v3"});
    EXPECT_EQ(plain.symbol, "doc.text.magnifyingglass");
    EXPECT_EQ(plain.tint, TradeColor::Accent);
    EXPECT_TRUE(plain.buttons.empty());

    const TradeRowContent odd =
        contractRow(contractRecord({{"risk_level", "High"}, {"status", ""}, {"version", 0}}), offer);
    EXPECT_EQ(lineTexts(odd), Strings{"CT-c1 · High ·  · v0"});

    const TradeRowContent flagged =
        contractRow(contractRecord({{"review_required", true}, {"legal_clearance_granted", true}}), offer);
    ASSERT_EQ(flagged.lines.size(), 3u);
    EXPECT_EQ(flagged.lines[1].text, "必须由有效授权的已核验律所复核；企业端不能自行通过。");
    EXPECT_EQ(flagged.lines[1].color, TradeColor::Orange);
    EXPECT_EQ(flagged.lines[2].text, "异常：服务端返回了企业法律放行，请停止操作并复核。");
    EXPECT_EQ(flagged.lines[2].color, TradeColor::Red);
}

TEST(TradeRows, TransactionAlarmIsRaisedByAnyFlagOutOfItsPlace)
{
    for (int flags = 0; flags < 8; ++flags) {
        const bool customs = (flags & 1) != 0;
        const bool clearance = (flags & 2) != 0;
        const bool assistanceOnly = (flags & 4) != 0;
        const TradeRowContent row =
            transactionRow(transactionRecord({{"customs_declaration_performed", customs},
                                              {"legal_clearance_granted", clearance},
                                              {"classification_assistance_only", assistanceOnly}}),
                           TradeOffer{});
        const bool alarm = customs || clearance || !assistanceOnly;
        Strings expected{"TR-t1 · CN → VN · 低", "HS/出口管制编码均为候选辅助；未执行海关申报。"};
        if (alarm)
            expected.push_back("异常：服务端越过交易决策边界，请停止操作并复核。");
        EXPECT_EQ(lineTexts(row), expected) << flags;
        EXPECT_EQ(transactionAlarm(transactionRecord({{"customs_declaration_performed", customs},
                                                      {"legal_clearance_granted", clearance},
                                                      {"classification_assistance_only", assistanceOnly}})),
                  alarm);
    }
}

TEST(TradeRows, OnlyAWritableRegisterOffersScreening)
{
    EXPECT_EQ(buttonTitles(transactionRow(transactionRecord(), TradeOffer{.canMutate = true})),
              Strings{"筛查交易方"});
    EXPECT_TRUE(transactionRow(transactionRecord(), TradeOffer{.canMutate = false}).buttons.empty());
}

TEST(TradeRouting, ContractServiceButtonFollowsModeAndClosures)
{
    const TradeOffer company{
        .canMutate = true, .canCreateProfessionalAssignment = true, .hasCompanyAssignment = true};
    TradeOffer park = company;
    park.parkMode = true;
    park.hasParkAssignment = true;
    park.hasContractReview = true;
    TradeOffer parkWithoutReview = park;
    parkWithoutReview.hasContractReview = false;
    TradeOffer notOwner = company;
    notOwner.canCreateProfessionalAssignment = false;
    TradeOffer readOnly = park;
    readOnly.canMutate = false;
    TradeOffer reviewOutsidePark = notOwner;
    reviewOutsidePark.hasContractReview = true;

    struct Case
    {
        const char *name;
        TradeOffer offer;
        bool reviewRequired;
        Strings buttons;
    };
    for (const Case &row : std::vector<Case>{
             {"company", company, true, {"建立专业分派"}},
             {"company, no review needed", company, false, {}},
             {"company, not the owner", notOwner, true, {}},
             {"park", park, true, {"发起专业服务请求"}},
             {"park without the review write", parkWithoutReview, true, {"建立专业分派"}},
             {"review write outside park mode", reviewOutsidePark, true, {}},
             {"read only", readOnly, true, {}},
         }) {
        const TradeRowContent content =
            contractRow(contractRecord({{"review_required", row.reviewRequired}}), row.offer);
        EXPECT_EQ(buttonTitles(content), row.buttons) << row.name;
    }
    EXPECT_EQ(contractServiceAction(contractRecord({{"review_required", true}}), park),
              TradeRowAction::RequestContractReview);
}

TEST(TradeRouting, AssignmentAndReviewSheetsNeedTheirWrites)
{
    struct Case
    {
        const char *name;
        TradeOffer offer;
        TradeAssignmentSheet sheet;
        bool review;
    };
    for (const Case &row : std::vector<Case>{
             {"park with every write",
              {.parkMode = true,
              .hasCompanyAssignment = true,
              .hasParkAssignment = true,
              .hasContractReview = true},
              TradeAssignmentSheet::Park,
              true},
             {"park write outside park mode",
              {.hasCompanyAssignment = true, .hasParkAssignment = true},
              TradeAssignmentSheet::Company,
              false},
             {"park mode without the park write",
              {.parkMode = true, .hasCompanyAssignment = true},
              TradeAssignmentSheet::Company,
              false},
             {"park write alone outside park mode",
              {.hasParkAssignment = true},
              TradeAssignmentSheet::Empty,
              false},
             {"no write", {}, TradeAssignmentSheet::Empty, false},
         }) {
        EXPECT_EQ(assignmentSheet(row.offer), row.sheet) << row.name;
        EXPECT_EQ(reviewSheetAvailable(row.offer), row.review) << row.name;
    }
}

TEST(TradeRouting, ParkModeAddsTheThirdNoticeLine)
{
    EXPECT_EQ(tradeBoundaryNotice(false).size(), 1u);
    const Strings park = tradeBoundaryNotice(true);
    ASSERT_EQ(park.size(), 2u);
    EXPECT_EQ(park[1],
              "园区服务请求号仅用于登记协作，不代表律所专业结论；正式名单来源当前不会被客户端标记为已核验。");
}

TEST(TradeText, SplitCutsAtCommasAndLineBreaksOnly)
{
    struct Case
    {
        std::string text;
        Strings values;
    };
    for (const Case &row : std::vector<Case>{
             {"zh-CN, en", {"zh-CN", "en"}},
             {"zh-CN，en", {"zh-CN", "en"}},
             {"zh-CN\nen", {"zh-CN", "en"}},
             {"zh-CN\r\nen", {"zh-CN", "en"}},
             {"en\u2028fr\u0085de", {"en", "fr", "de"}},
             {"en, en", {"en", "en"}},
             {"zh-CN;en", {"zh-CN;en"}},
             {"zh-CN；en、fr", {"zh-CN；en、fr"}},
             {"zh CN", {"zh CN"}},
             {" ,，\n \r\n, ", {}},
             {"", {}},
         })
        EXPECT_EQ(splitTradeValues(row.text), row.values) << row.text;
    EXPECT_EQ(f05NilIfEmpty("  SIAC \n"), std::optional<std::string>("SIAC"));
    EXPECT_EQ(f05NilIfEmpty(" \t\u3000\n"), std::nullopt);
}

/// The contract form with every required text filled and the rest as it starts.
RegisterFormState filledContract()
{
    RegisterFormState state = contractCreateForm().defaults();
    for (const char *key : {"reference", "title", "applicableLaw", "disputeResolution", "taxTerms",
                            "paymentTerms", "deliveryTerms", "sanctionsTerms", "exportControlTerms",
                            "dataTerms", "ipTerms", "terminationTerms"})
        state.set(key, std::string("x-") + key);
    return state;
}

std::optional<std::string> contractRefusal(const RegisterFormState &state)
{
    return firstFailure(contractCreateChecks(), state, RegisterEditorMode::Create);
}

TEST(TradeContractForm, RequiredTextsComeBeforeTheLanguages)
{
    RegisterFormState state = filledContract();
    EXPECT_EQ(contractRefusal(state), std::nullopt);

    RegisterFormState blankClause = state;
    blankClause.set("dataTerms", " \n\t ");
    blankClause.set("languages", ",，\n");
    EXPECT_EQ(contractRefusal(blankClause), "请补齐所有必填合同字段。");
    RegisterFormState blankLanguage = state;
    blankLanguage.set("governingLanguage", "  ");
    EXPECT_EQ(contractRefusal(blankLanguage), "请补齐所有必填合同字段。");

    RegisterFormState noLanguage = state;
    noLanguage.set("languages", " , ，\r\n ");
    EXPECT_EQ(contractRefusal(noLanguage), "请至少填写一种合同语言。");
}

TEST(TradeContractForm, BodyTakesTheDefaultsAndTrimsEveryText)
{
    RegisterFormState state = filledContract();
    const brannoway::EnterpriseCrossBorderContractCreate plain = contractCreateBody(state);
    EXPECT_EQ(plain.contractType, "sales");
    EXPECT_EQ(plain.riskLevel, "unassessed");
    EXPECT_EQ(plain.languages, (Strings{"zh-CN", "en"}));
    EXPECT_EQ(plain.governingLanguage, "zh-CN");
    EXPECT_EQ(plain.arbitrationInstitution, std::nullopt);
    EXPECT_FALSE(plain.encode().contains("arbitration_institution"));
    EXPECT_EQ(plain.terminationTerms, "x-terminationTerms");

    state.set("reference", "  ct-ä1 \n");
    state.set("title", " 经销协议 ");
    state.set("arbitrationInstitution", " SIAC ");
    state.set("paymentTerms", "\n 60 天 \n");
    state.set("contractType", "nda");
    state.set("riskLevel", "high");
    const brannoway::EnterpriseCrossBorderContractCreate typed = contractCreateBody(state);
    EXPECT_EQ(typed.contractReference, "CT-Ä1");
    EXPECT_EQ(typed.title, "经销协议");
    EXPECT_EQ(typed.arbitrationInstitution, std::optional<std::string>("SIAC"));
    EXPECT_EQ(typed.paymentTerms, "60 天");
    EXPECT_EQ(typed.contractType, "nda");
    EXPECT_EQ(typed.riskLevel, "high");
}

TEST(TradeTransactionForm, RefusesAMissingTextAndNormalisesTheCodes)
{
    RegisterFormState state = transactionCreateForm().defaults();
    EXPECT_EQ(state.text("origin"), "CN");
    for (const char *key : {"reference", "title", "goods", "endUser", "endUse"})
        state.set(key, std::string("x-") + key);
    EXPECT_EQ(firstFailure(transactionCreateChecks(), state, RegisterEditorMode::Create),
              "请补齐交易编号、名称、货物/服务、国家代码、最终用户和用途。");

    state.set("destination", " vn ");
    state.set("origin", " cn\n");
    state.set("reference", " tr-9 ");
    state.set("hsCode", " 8501.52a ");
    state.set("exportCode", " ear99 ");
    state.set("basis", "   ");
    EXPECT_EQ(firstFailure(transactionCreateChecks(), state, RegisterEditorMode::Create), std::nullopt);
    const brannoway::EnterpriseTradeTransactionCreate body = transactionCreateBody(state);
    EXPECT_EQ(body.transactionReference, "TR-9");
    EXPECT_EQ(body.originCountry, "CN");
    EXPECT_EQ(body.destinationCountry, "VN");
    EXPECT_EQ(body.hsCodeCandidate, std::optional<std::string>("8501.52a"));
    EXPECT_EQ(body.exportControlCodeCandidate, std::optional<std::string>("ear99"));
    EXPECT_EQ(body.classificationBasis, std::nullopt);
    EXPECT_EQ(body.riskLevel, "unassessed");
}

} // namespace calderwick::tradelogictest
