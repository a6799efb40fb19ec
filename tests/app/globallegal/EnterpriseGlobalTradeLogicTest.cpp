#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeLogic.h"
#include "Calderwick/globallegal/trade/EnterpriseGlobalTradeForms.h"
#include "tests/app/globallegal/TradeTestRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ(lineTexts(odd), Strings{"CT-c1 · High · v0"});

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

TEST(TradeScreeningRows, SourceLineSaysWhatTheSourceGives)
{
    struct Case
    {
        json keys;
        std::string line;
    };
    for (const Case &row : std::vector<Case>{
             {{{"data_source_type", "none"}, {"list_version", "2024-06"}, {"screening_performed", true}},
              "信息不足：未登记正式名单来源"},
             {{{"data_source_type", "licensed_official"}}, "名单 未登记版本 · 尚未形成正式筛查"},
             {{{"data_source_type", "enterprise_recorded_external"},
               {"list_version", " 2024-06 "},
               {"screening_performed", true}},
              "名单  2024-06  · 已登记外部筛查结果"},
             {{{"data_source_type", "licensed_official"}, {"list_version", ""}}, "名单  · 尚未形成正式筛查"},
         })
        EXPECT_EQ(screeningSourceText(screeningRecord(row.keys)), row.line) << row.keys.dump();
}

TEST(TradeScreeningRows, SymbolAndTintFollowTheMatchStatus)
{
    struct Case
    {
        std::string status;
        std::string symbol;
        TradeColor tint;
        std::string caption;
    };
    for (const Case &row : std::vector<Case>{
             {"confirmed_match", "exclamationmark.octagon.fill", TradeColor::Red, "确认匹配 · 信息不足 · v1"},
             {"no_match", "checkmark.shield.fill", TradeColor::Accent, "无匹配 · 信息不足 · v1"},
             {"possible_match", "person.text.rectangle", TradeColor::Accent, "可能匹配 · 信息不足 · v1"},
             {"pending", "person.text.rectangle", TradeColor::Accent, "pending · 信息不足 · v1"},
         }) {
        const TradeRowContent content =
            screeningRow(screeningRecord({{"match_status", row.status}}), TradeOffer{});
        EXPECT_EQ(content.symbol, row.symbol) << row.status;
        EXPECT_EQ(content.tint, row.tint) << row.status;
        EXPECT_EQ(content.lines.at(0).text, row.caption) << row.status;
    }
}

TEST(TradeScreeningRows, ParkNoteOnlyForAnUnverifiedSourceAndAlarmOnClearance)
{
    const TradeOffer park{.parkMode = true};
    const std::string note = "正式来源未核验；任何服务请求或外部结果均不构成专业结论。";
    const auto hasNote = [&](const TradeRowContent &row) {
        return std::any_of(row.lines.begin(), row.lines.end(), [&](const TradeRowLine &line) {
            return line.text == note && line.color == TradeColor::Orange;
        });
    };
    EXPECT_TRUE(hasNote(screeningRow(screeningRecord(), park)));
    EXPECT_TRUE(hasNote(screeningRow(screeningRecord({{"formal_source_verified", false}}), park)));
    EXPECT_FALSE(hasNote(screeningRow(screeningRecord({{"formal_source_verified", true}}), park)));
    EXPECT_FALSE(hasNote(screeningRow(screeningRecord({{"formal_source_verified", false}}), TradeOffer{})));
    const TradeRowContent cleared = screeningRow(screeningRecord({{"legal_clearance_granted", true}}), park);
    EXPECT_EQ(cleared.lines.back().text, "异常：企业客户端收到法律放行标记，请停止操作并复核。");
    EXPECT_EQ(cleared.lines.back().color, TradeColor::Red);
}

TEST(TradeScreeningRows, ButtonsFollowPermissionStatusAndMode)
{
    const TradeOffer company{
        .canMutate = true, .canCreateProfessionalAssignment = true, .hasCompanyAssignment = true};
    TradeOffer park = company;
    park.parkMode = true;
    park.hasParkAssignment = true;
    TradeOffer parkWithoutItsWrite = company;
    parkWithoutItsWrite.parkMode = true;
    TradeOffer notOwner = company;
    notOwner.canCreateProfessionalAssignment = false;
    TradeOffer readOnly = park;
    readOnly.canMutate = false;
    struct Case
    {
        const char *name;
        TradeOffer offer;
        std::string status;
        Strings buttons;
    };
    for (const Case &row : std::vector<Case>{
             {"read only", readOnly, "hold", {}},
             {"company", company, "hold", {"企业处置", "建立专业分派"}},
             {"released", company, "released", {"企业处置"}},
             {"rejected", park, "rejected", {"企业处置"}},
             {"Rejected is another code", company, "Rejected", {"企业处置", "建立专业分派"}},
             {"park", park, "hold", {"企业处置", "请求专业服务"}},
             {"park without its write", parkWithoutItsWrite, "hold", {"企业处置", "建立专业分派"}},
             {"not the owner", notOwner, "hold", {"企业处置"}},
         })
        EXPECT_EQ(buttonTitles(screeningRow(screeningRecord({{"status", row.status}}), row.offer)),
                  row.buttons)
            << row.name;
    const EnterpriseProfessionalAssignmentTarget target =
        professionalTarget(screeningRecord({{"version", 4}, {"subject_name", "甲公司"}}));
    EXPECT_EQ(target, (EnterpriseProfessionalAssignmentTarget{"screening", "s1", "甲公司", 4}));
    EXPECT_EQ(target.id(), "screening-s1");
}

/// A screening form with a subject and a formal source that passes every check.
RegisterFormState formalScreening()
{
    RegisterFormState state = screeningCreateForm(transactionRecord(), false).defaults();
    state.set("subjectName", "甲公司");
    state.set("dataSourceType", "licensed_official");
    state.set("listVersion", "2024-06");
    state.set("sourceID", "ofac-sdn");
    state.set("evidenceSHA", kTradeDigest);
    return state;
}

TEST(TradeScreeningForm, ChecksRunInOrder)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<std::string, std::string>> keys;
        std::optional<std::string> message;
    };
    const std::string formal = "正式筛查必须填写名单版本、受控来源编号和有效的外部结果 SHA-256。";
    const std::string https = "名单来源地址必须使用 HTTPS。";
    for (const Case &row : std::vector<Case>{
             {"valid", {}, std::nullopt},
             {"blank subject first", {{"subjectName", "  \n"}, {"evidenceSHA", "g"}}, "请填写筛查主体名称。"},
             {"63 digits", {{"evidenceSHA", kTradeDigest.substr(1)}}, formal},
             {"a g", {{"evidenceSHA", "g" + kTradeDigest.substr(1)}}, formal},
             {"full-width digit", {{"evidenceSHA", "０" + kTradeDigest.substr(1)}}, formal},
             {"no list version", {{"listVersion", " "}}, formal},
             {"no source", {{"sourceID", ""}}, formal},
             {"upper case digest",
              {{"evidenceSHA", " 9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08 "}},
              std::nullopt},
             {"plain HTTP", {{"sourceURL", "http://lists.example/sdn"}}, https},
             {"scheme in capitals", {{"sourceURL", "HTTPS://lists.example/sdn"}}, https},
             {"user information", {{"sourceURL", "https://user:secret@lists.example/sdn"}}, https},
             {"no host", {{"sourceURL", "https:///sdn"}}, https},
             {"HTTPS", {{"sourceURL", " https://lists.example/sdn "}}, std::nullopt},
             {"no formal source",
              {{"dataSourceType", "none"}, {"evidenceSHA", "g"}, {"sourceURL", "ftp://x"}},
              std::nullopt},
         }) {
        RegisterFormState state = formalScreening();
        for (const auto &[key, value] : row.keys)
            state.set(key, value);
        EXPECT_EQ(firstFailure(screeningCreateChecks(), state, RegisterEditorMode::Create), row.message)
            << row.name;
    }
}

TEST(TradeScreeningForm, BodySendsSourcesOnlyForAFormalSource)
{
    RegisterFormState state = formalScreening();
    state.set("evidenceSHA", " 9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08 ");
    state.set("aliases", "甲，乙\n丙, ,");
    state.set("ownership", "  母公司持股 60% \n");
    json body = screeningCreateBody(state).encode();
    EXPECT_EQ(body.at("aliases"), json({"甲", "乙", "丙"}));
    EXPECT_EQ(body.at("ownership_snapshot"), json({{"summary", "母公司持股 60%"}}));
    EXPECT_EQ(body.at("source_refs"), json::array({{{"source_id", "ofac-sdn"}}}));
    EXPECT_EQ(body.at("external_result_evidence"), json({{"sha256", kTradeDigest}}));
    EXPECT_EQ(body.at("match_reasons"), json::array());
    EXPECT_EQ(body.at("subject_type"), "company");
    EXPECT_EQ(body.at("match_status"), "not_screened");

    state.set("dataSourceType", "none");
    state.set("ownership", "   ");
    state.set("aliases", "");
    state.set("listVersion", " 2024-06 ");
    body = screeningCreateBody(state).encode();
    EXPECT_EQ(body.at("source_refs"), json::array());
    EXPECT_FALSE(body.contains("external_result_evidence"));
    EXPECT_EQ(body.at("ownership_snapshot"), json::object());
    EXPECT_EQ(body.at("aliases"), json::array());
    EXPECT_EQ(body.at("list_version"), "2024-06");
}

TEST(TradeDispositionForm, ReasonFirstThenTheOptionalDigest)
{
    const RegisterForm form =
        screeningDispositionForm(screeningRecord({{"match_status", "confirmed_match"}}));
    const RegisterField &targets = form.sections.at(0).fields.at(1);
    EXPECT_EQ(targets.codes, (Strings{"hold", "rejected", "rescreen_required"}));
    EXPECT_EQ(targets.defaultValue, "hold");
    struct Case
    {
        std::string reason;
        std::string digest;
        std::optional<std::string> message;
    };
    for (const Case &row : std::vector<Case>{
             {"ab", "xyz", "处置理由至少 3 个字符。"},
             {"  审核 \n", "", "处置理由至少 3 个字符。"},
             {" 需复核 ", "", std::nullopt},
             {"需复核", kTradeDigest + "a", "证据摘要必须是 64 位 SHA-256。"},
             {"需复核", kTradeDigest, std::nullopt},
         }) {
        RegisterFormState state = form.defaults();
        state.set("reason", row.reason);
        state.set("evidenceSHA", row.digest);
        EXPECT_EQ(firstFailure(screeningDispositionChecks(), state, RegisterEditorMode::Create), row.message)
            << row.reason << row.digest;
    }
    RegisterFormState state = form.defaults();
    state.set("reason", " 需复核 ");
    json body = screeningDispositionBody(state, 7).encode();
    EXPECT_EQ(body, json({{"expected_version", 7},
                          {"target_status", "hold"},
                          {"evidence_refs", json::array()},
                          {"decision_reason", "需复核"}}));
    state.set("evidenceSHA", " 9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");
    EXPECT_EQ(screeningDispositionBody(state, 7).encode().at("evidence_refs"),
              json::array({{{"sha256", kTradeDigest}}}));
}

TEST(TradeAssignmentForms, CompanyIdentifiersAreThirtySixCharacters)
{
    const EnterpriseProfessionalAssignmentTarget target{"screening", "s1", "甲公司", 3};
    const std::string id36(36, 'x');
    struct Case
    {
        std::string lawFirm;
        std::string reviewer;
        bool passes;
    };
    for (const Case &row : std::vector<Case>{
             {"  " + id36 + " ", id36, true},
             {std::string(35, 'x'), id36, false},
             {std::string(37, 'x'), id36, false},
             {id36, "  ", false},
             {std::string(36, '-'), std::string(12, 'x') + std::string(24, 'y'), true},
             {std::string(35, 'x') + "甲", id36, true},
         }) {
        RegisterFormState state = companyAssignmentForm(target, "2025-01-08T09:30:00Z").defaults();
        state.set("lawFirmID", row.lawFirm);
        state.set("reviewerID", row.reviewer);
        const std::optional<std::string> refusal =
            firstFailure(companyAssignmentChecks(), state, RegisterEditorMode::Create);
        EXPECT_EQ(refusal.has_value(), !row.passes) << row.lawFirm << "/" << row.reviewer;
        if (refusal) {
            EXPECT_EQ(*refusal, "律所 ID 与复核人用户 ID 必须是 36 位服务器标识。");
        }
    }
    RegisterFormState state = companyAssignmentForm(target, "2025-01-08T09:30:00Z").defaults();
    state.set("lawFirmID", " " + id36 + " ");
    state.set("reviewerID", id36 + "\n");
    EXPECT_EQ(companyAssignmentBody(state, target).encode(), json({{"resource_type", "screening"},
                                                                   {"resource_id", "s1"},
                                                                   {"law_firm_id", id36},
                                                                   {"assigned_reviewer_user_id", id36},
                                                                   {"valid_until", "2025-01-08T09:30:00Z"}}));
}

TEST(TradeAssignmentForms, ServiceOrderSheetsSendTheVersionTheRowHad)
{
    for (const auto &[order, passes] :
         std::vector<std::pair<std::string, bool>>{{std::string(36, 'o'), true},
                                                   {" " + std::string(36, 'o') + " ", true},
                                                   {std::string(37, 'o'), false},
                                                   {"   ", false},
                                                   {"", false}}) {
        RegisterFormState state;
        state.set("serviceOrderID", order);
        const std::optional<std::string> refusal =
            firstFailure(serviceOrderChecks(), state, RegisterEditorMode::Create);
        EXPECT_EQ(refusal.has_value(), !passes) << order;
        if (refusal) {
            EXPECT_EQ(*refusal, "请填写不超过 36 个字符的真实服务订单 ID。");
        }
    }
    RegisterFormState state;
    state.set("serviceOrderID", " so-8 ");
    EXPECT_EQ(parkAssignmentBody(state, {"contract", "c1", "合同 c1", 5}).encode(),
              json({{"resource_type", "contract"},
                    {"resource_id", "c1"},
                    {"service_order_id", "so-8"},
                    {"expected_resource_version", 5}}));
    EXPECT_EQ(contractReviewBody(state, 6).encode(),
              json({{"expected_version", 6}, {"service_order_id", "so-8"}}));
}

TEST(TradeAssignmentRows, ShowCodesAsTheyCameAndAlarmOnlyOnTrue)
{
    const TradeRowContent plain = assignmentRow(assignmentRecord());
    EXPECT_EQ(plain.title, "分派 a1");
    EXPECT_EQ(plain.trailing, "进行中");
    EXPECT_TRUE(plain.card);
    EXPECT_TRUE(plain.buttons.empty());
    EXPECT_EQ(lineTexts(plain),
              (Strings{"assignment.id a1 · contract · v2",
                       "复核人 user-9 · 冲突状态 律所已登记无冲突 · 有效至 2024-12-31T23:59:59Z"}));
    const TradeRowContent odd =
        assignmentRow(assignmentRecord({{"status", "paused"}, {"conflict_status", ""}}));
    EXPECT_EQ(odd.trailing, "paused");
    EXPECT_EQ(odd.lines.at(1).text, "复核人 user-9 · 冲突状态  · 有效至 2024-12-31T23:59:59Z");
    EXPECT_EQ(assignmentRow(assignmentRecord({{"legal_clearance_granted", false}})).lines.size(), 2u);
    const TradeRowContent cleared = assignmentRow(assignmentRecord({{"legal_clearance_granted", true}}));
    ASSERT_EQ(cleared.lines.size(), 3u);
    EXPECT_EQ(cleared.lines.back().text, "异常：服务端返回 legal_clearance_granted=true，请停止操作并复核。");
}

} // namespace calderwick::tradelogictest
