/*
 * Tests the request bodies of entity diligence. Each Arguments struct holds sound defaults for one
 * body's make factory, and a table of Rules changes one argument per row and states whether make
 * still succeeds. checkRules builds each row from new defaults, so rows never affect each other,
 * and expects every refusal to be an InvalidCommand error with that body's own description.
 * addDigestAndConfirmationRules adds the same bad-digest rows and an unconfirmed row to any table
 * that has digests. Further tests pin which texts are trimmed, deduplicated or passed through
 * unchecked, the exact JSON keys each body sends with optional fields present or absent, and body
 * equality.
 */
#include "Brannoway/diligence/EnterpriseEntityDiligenceCommands.h"

#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "tests/core/diligence/DiligenceFixtures.h"
#include "tests/core/support/FieldRulesDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using testing::diligenceDigest;

// A complete UTC instant with seconds and a Z zone, the form that every timestamp rule below
// accepts.
const std::string kInstant = "2026-03-01T08:00:00Z";

/// One change to a body's sound arguments, and whether the body is still made.
template <typename Arguments> struct Rule
{
    const char *name;
    // Applied to default arguments; the "sound" rows pass an empty change.
    std::function<void(Arguments &)> change;
    // True when make must still succeed after the change.
    bool accepted;
};

/// Each row's body is made, or refused with `invalidCommand` carrying `refusal`.
template <typename Arguments>
void checkRules(const std::vector<Rule<Arguments>> &rules, const std::string &refusal)
{
    for (const Rule<Arguments> &rule : rules) {
        SCOPED_TRACE(rule.name);
        // Built new for each row so that no earlier change leaks into it.
        Arguments arguments;
        rule.change(arguments);
        try {
            (void)arguments.make();
            // Reaching this line means make returned a body, which fails a row that expected a
            // refusal.
            EXPECT_TRUE(rule.accepted) << "made";
        } catch (const EnterpriseEntityDiligenceContractError &error) {
            EXPECT_FALSE(rule.accepted) << "refused";
            EXPECT_EQ(error.kind(), EnterpriseEntityDiligenceContractError::Case::InvalidCommand);
            EXPECT_EQ(error.description(), refusal);
        }
    }
}

/// Rows that break each digest argument the same three ways, and one that breaks `confirm`.
template <typename Arguments>
void addDigestAndConfirmationRules(std::vector<Rule<Arguments>> &rules,
                                   const std::vector<std::string Arguments::*> &digests,
                                   bool Arguments::*confirm)
{
    for (std::string Arguments::*digest : digests) {
        // Each row breaks an otherwise valid 64-character lower-case hex digest in one way: an
        // upper-case letter, one character too few, one too many, or a non-hex g. Together they
        // show that a digest must be exactly 64 lower-case hex digits.
        rules.push_back({"digest with upper-case A",
                         [digest](Arguments &a) { a.*digest = "A" + diligenceDigest('a').substr(1); },
                         false});
        rules.push_back({"digest of 63 characters",
                         [digest](Arguments &a) { a.*digest = diligenceDigest('a').substr(1); }, false});
        rules.push_back({"digest of 65 characters",
                         [digest](Arguments &a) { a.*digest = diligenceDigest('a') + "a"; }, false});
        rules.push_back({"digest with a g",
                         [digest](Arguments &a) { a.*digest = "g" + diligenceDigest('a').substr(1); },
                         false});
    }
    // Added once per table, however many digest fields the body has.
    rules.push_back({"confirmation false", [confirm](Arguments &a) { a.*confirm = false; }, false});
}

struct SubjectArguments
{
    std::string entityType = "company";
    std::string legalName = "上海示例有限公司";
    std::string jurisdictionCode = "CN";
    std::string identifierDigest = diligenceDigest('a');
    std::string masked = "9131****0001";
    // Empty by default; the golden test shows that an empty list is still sent as an empty array.
    std::vector<std::string> aliases;
    bool confirm = true;

    [[nodiscard]] EnterpriseEntitySubjectCreate make() const
    {
        return EnterpriseEntitySubjectCreate::make(entityType, legalName, jurisdictionCode, identifierDigest,
                                                   masked, aliases, confirm);
    }
};

struct AuthorizationArguments
{
    std::vector<std::string> categories = {"litigation"};
    std::string description = "签约前核验";
    std::string evidence = diligenceDigest('b');
    std::string validFrom = kInstant;
    std::string expiresAt = "2026-09-01T00:00:00Z";
    // An offset of +08:00 instead of Z is accepted and sent as given; the golden authorization
    // body keeps it.
    std::string retentionUntil = "2027-03-01T00:00:00+08:00";
    bool confirm = true;

    [[nodiscard]] EnterpriseEntityAuthorizationCreate make() const
    {
        // Purpose, legal basis and notice state are fixed literals, so no rule in this file varies
        // them.
        return EnterpriseEntityAuthorizationCreate::make("counterparty_due_diligence", "contract_necessity",
                                                         description, categories, evidence, "notified",
                                                         validFrom, expiresAt, retentionUntil, confirm);
    }
};

struct RevokeArguments
{
    std::int64_t version = 2;
    std::string reason = "项目终止";
    std::string evidence = diligenceDigest('c');
    bool confirm = true;

    [[nodiscard]] EnterpriseEntityAuthorizationRevoke make() const
    {
        return EnterpriseEntityAuthorizationRevoke::make(version, reason, evidence, confirm);
    }
};

struct SnapshotArguments
{
    std::string authorizationID = "authorization-1";
    std::string publisher = "市场监管部门";
    std::string reference = diligenceDigest('d');
    std::string receipt = diligenceDigest('e');
    std::string payload = diligenceDigest('f');
    std::string capturedAt = kInstant;
    // Absent by default. When it is given it must be a valid instant, and an empty string is
    // refused.
    std::optional<std::string> effectiveAt;
    std::string expiresAt = "2026-06-01T00:00:00Z";
    std::string note = "客户提供的登记摘录";
    bool confirm = true;

    [[nodiscard]] EnterpriseEntitySnapshotCreate make() const
    {
        // Category, source type and verification state are fixed literals here.
        return EnterpriseEntitySnapshotCreate::make(
            authorizationID, "corporate_registry", "official_register_extract", publisher, reference, receipt,
            payload, capturedAt, effectiveAt, expiresAt, "verified", note, confirm);
    }
};

struct RelationshipArguments
{
    std::string authorizationID = "authorization-1";
    std::string snapshotID = "snapshot-1";
    // Defaults name the related party by subject id only and leave the reference and ownership
    // out, which gives the minimal relationship body.
    std::optional<std::string> relatedSubjectID = "subject-2";
    std::optional<std::string> reference;
    std::string displayName = "示例控股";
    std::optional<std::int64_t> ownership;
    bool confirm = true;

    [[nodiscard]] EnterpriseEntityRelationshipCreate make() const
    {
        // The two nullopt arguments leave the validity start and end out of the body.
        return EnterpriseEntityRelationshipCreate::make(authorizationID, snapshotID, relatedSubjectID,
                                                        reference, displayName, "shareholder", ownership,
                                                        std::nullopt, std::nullopt, confirm);
    }
};

struct CorrectionArguments
{
    std::string snapshotID = "snapshot-1";
    std::string statement = "登记地址已于二月变更。";
    std::string evidence = diligenceDigest('1');
    bool confirm = true;

    [[nodiscard]] EnterpriseEntityCorrectionCreate make() const
    {
        return EnterpriseEntityCorrectionCreate::make(snapshotID, "inaccurate", statement, evidence, confirm);
    }
};

struct ResolveArguments
{
    std::int64_t version = 3;
    std::string decision = "accept";
    std::string note = "已核实";
    std::string evidence = diligenceDigest('2');
    // Absent by default. An empty string is treated as absent too, as the golden test shows.
    std::optional<std::string> replacement;
    bool confirm = true;

    [[nodiscard]] EnterpriseEntityCorrectionResolve make() const
    {
        return EnterpriseEntityCorrectionResolve::make(version, decision, note, evidence, replacement,
                                                       confirm);
    }
};

TEST(EnterpriseEntityDiligenceCommands, SubjectRules)
{
    using A = SubjectArguments;
    // Entity types must match exactly and in lower case. The legal name is trimmed before its
    // length is counted in characters, not bytes, so 2 to 200 CJK characters pass even though each
    // one takes three UTF-8 bytes. Jurisdictions take 2 to 32 upper-case letters, digits or
    // hyphens and must start with a letter. Masked identifiers take 4 to 64 characters. Up to 20
    // aliases pass, including empty or repeated ones, but each must be valid UTF-8.
    std::vector<Rule<A>> rules = {
        {"sound", [](A &) {}, true},
        {"each entity type", [](A &a) { a.entityType = "other_organization"; }, true},
        {"entity type in capitals", [](A &a) { a.entityType = "Company"; }, false},
        {"legal name of 1 character", [](A &a) { a.legalName = " 甲 "; }, false},
        {"legal name of 2 characters, spaced", [](A &a) { a.legalName = "  甲乙\n"; }, true},
        {"legal name of 200 characters", [](A &a) { a.legalName = testing::repeated("甲", 200); }, true},
        {"legal name of 201 characters", [](A &a) { a.legalName = testing::repeated("甲", 201); }, false},
        {"jurisdiction CN-SH", [](A &a) { a.jurisdictionCode = "CN-SH"; }, true},
        {"jurisdiction with a digit", [](A &a) { a.jurisdictionCode = "GB2"; }, true},
        {"jurisdiction of 32 characters", [](A &a) { a.jurisdictionCode = testing::repeated("A", 32); },
         true},
        {"jurisdiction of 33 characters", [](A &a) { a.jurisdictionCode = testing::repeated("A", 33); },
         false},
        {"jurisdiction in lower case", [](A &a) { a.jurisdictionCode = "cn"; }, false},
        {"jurisdiction starting with a hyphen", [](A &a) { a.jurisdictionCode = "-CN"; }, false},
        {"jurisdiction starting with a digit", [](A &a) { a.jurisdictionCode = "1CN"; }, false},
        {"jurisdiction with an underscore", [](A &a) { a.jurisdictionCode = "C_N"; }, false},
        {"jurisdiction of 1 character", [](A &a) { a.jurisdictionCode = "C"; }, false},
        {"masked identifier of 3 characters", [](A &a) { a.masked = "9**"; }, false},
        {"masked identifier of 4 characters", [](A &a) { a.masked = "9**1"; }, true},
        {"masked identifier of 64 characters", [](A &a) { a.masked = testing::repeated("*", 64); }, true},
        {"masked identifier of 65 characters", [](A &a) { a.masked = testing::repeated("*", 65); }, false},
        {"20 aliases, empty and repeated", [](A &a) { a.aliases.assign(20, ""); }, true},
        {"21 aliases", [](A &a) { a.aliases.assign(21, "x"); }, false},
        {"alias that is not UTF-8", [](A &a) { a.aliases = {"\xff"}; }, false},
    };
    // The subject has a single digest field, the registration identifier digest.
    addDigestAndConfirmationRules<A>(rules, {&A::identifierDigest}, &A::confirm);
    checkRules(rules, "请完整填写主体并确认仅作人工登记。");

    A spaced;
    spaced.legalName = "  甲乙\n";
    // Trimming changes the stored name too, not only the length check: the leading spaces and the
    // trailing newline are gone from the body.
    EXPECT_EQ(spaced.make().legalName(), "甲乙");
}

TEST(EnterpriseEntityDiligenceCommands, AuthorizationRules)
{
    using A = AuthorizationArguments;
    // Categories must be non-empty and the description non-blank. Every instant needs a date, a
    // time and a zone; a fraction of a second is fine, and a day that does not exist in its month
    // is refused. The order of the start and expiry is not checked, so an expiry before the start
    // is made.
    std::vector<Rule<A>> rules = {
        {"sound", [](A &) {}, true},
        {"no category", [](A &a) { a.categories.clear(); }, false},
        {"blank description", [](A &a) { a.description = " \n "; }, false},
        {"start as a date alone", [](A &a) { a.validFrom = "2026-03-01"; }, false},
        {"expiry without a zone", [](A &a) { a.expiresAt = "2026-09-01T00:00:00"; }, false},
        {"retention with a fraction", [](A &a) { a.retentionUntil = "2027-03-01T00:00:00.250Z"; }, true},
        {"retention on 30 February", [](A &a) { a.retentionUntil = "2027-02-30T00:00:00Z"; }, false},
        {"expiry before the start", [](A &a) { a.expiresAt = "2020-01-01T00:00:00Z"; }, true},
    };
    addDigestAndConfirmationRules<A>(rules, {&A::evidence}, &A::confirm);
    checkRules(rules, "请补齐授权依据、期限和最小化确认。");

    A given;
    given.description = "  签约前核验 ";
    // "\xC3\xA9" is e-acute as a single precomposed code point and "e\xCC\x81" is e followed by a
    // combining acute accent. The two are canonically equivalent, so {b, a, b, precomposed,
    // combining} becomes {a, b, precomposed}: sorted, with the repeated b and the second form of
    // e-acute dropped.
    given.categories = {"b", "a", "b", "\xC3\xA9", "e\xCC\x81"};
    const EnterpriseEntityAuthorizationCreate body = given.make();
    EXPECT_EQ(body.purposeDescription(), "签约前核验");
    // Canonically equal texts are one category; the first form given is the one sent.
    EXPECT_EQ(body.allowedCategories(), (std::vector<std::string>{"a", "b", "\xC3\xA9"}));
}

TEST(EnterpriseEntityDiligenceCommands, RevocationRules)
{
    using A = RevokeArguments;
    // Version must be at least 1. The reason's length is counted after trimming and must be at
    // least 2.
    std::vector<Rule<A>> rules = {
        {"sound", [](A &) {}, true},
        {"version 0", [](A &a) { a.version = 0; }, false},
        {"version 1", [](A &a) { a.version = 1; }, true},
        {"reason of one letter between spaces", [](A &a) { a.reason = " a "; }, false},
        {"reason of two letters between spaces", [](A &a) { a.reason = " ab "; }, true},
    };
    addDigestAndConfirmationRules<A>(rules, {&A::evidence}, &A::confirm);
    checkRules(rules, "撤销授权需要当前版本、原因、证据摘要与无外部副作用确认。");

    A spaced;
    spaced.reason = " ab ";
    // The reason is trimmed only for the check and is sent with its spaces, unlike the subject's
    // legal name.
    EXPECT_EQ(spaced.make().encode().at("revocation_reason"), " ab ");
}

TEST(EnterpriseEntityDiligenceCommands, SnapshotRules)
{
    using A = SnapshotArguments;
    // The authorization id must only be non-empty, so a single space passes and is not trimmed for
    // the check. The publisher needs at least 2 characters and the note at least 8. An instant
    // with a space where the T belongs is refused.
    std::vector<Rule<A>> rules = {
        {"sound", [](A &) {}, true},
        {"empty authorization", [](A &a) { a.authorizationID = ""; }, false},
        {"authorization of a space", [](A &a) { a.authorizationID = " "; }, true},
        {"publisher of 1 character", [](A &a) { a.publisher = "甲"; }, false},
        {"capture as a date alone", [](A &a) { a.capturedAt = "2026-03-01"; }, false},
        {"effective instant given", [](A &a) { a.effectiveAt = kInstant; }, true},
        {"effective instant empty", [](A &a) { a.effectiveAt = ""; }, false},
        {"expiry with a space for T", [](A &a) { a.expiresAt = "2026-06-01 00:00:00Z"; }, false},
        {"note of 7 characters", [](A &a) { a.note = "一二三四五六七"; }, false},
        {"note of 8 characters", [](A &a) { a.note = "一二三四五六七八"; }, true},
    };
    // All three document digests get the full set of bad-digest rows.
    addDigestAndConfirmationRules<A>(rules, {&A::reference, &A::receipt, &A::payload}, &A::confirm);
    checkRules(rules, "来源快照必须绑定有效授权、受控文档摘要和溯源说明。");
}

TEST(EnterpriseEntityDiligenceCommands, RelationshipNamesExactlyOneParty)
{
    using A = RelationshipArguments;
    const std::string digest = diligenceDigest('0');
    struct Case
    {
        const char *name;
        std::optional<std::string> subject;
        std::optional<std::string> reference;
        std::optional<std::string> sentKey; // nothing: refused
    };
    // Exactly one usable way of naming the party is required. An empty subject id, or a malformed
    // reference, counts as not given, so such a pair falls back to the other one. With both valid,
    // or neither, the body is refused. When a valid subject id comes with a bad reference, the
    // reference is dropped and no refusal is raised.
    const std::vector<Case> cases = {
        {"both", "subject-2", digest, std::nullopt},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
        {"empty subject and a bad reference", "", "A" + digest.substr(1), std::nullopt},
        {"subject alone", "subject-2", std::nullopt, "related_subject_id"},
        {"reference alone", std::nullopt, digest, "related_party_reference_sha256"},
        {"empty subject and a valid reference", "", digest, "related_party_reference_sha256"},
        {"subject and a bad reference", "subject-2", digest.substr(1), "related_subject_id"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        A arguments;
        arguments.relatedSubjectID = c.subject;
        arguments.reference = c.reference;
        try {
            const nlohmann::json sent = arguments.make().encode();
            ASSERT_TRUE(c.sentKey.has_value()) << "made";
            // Whichever key is sent, the other must be missing from the body, and the sent value
            // is the argument unchanged.
            const bool subjectSent = *c.sentKey == "related_subject_id";
            EXPECT_EQ(sent.contains("related_subject_id"), subjectSent);
            EXPECT_EQ(sent.contains("related_party_reference_sha256"), !subjectSent);
            EXPECT_EQ(sent.at(*c.sentKey), subjectSent ? *c.subject : *c.reference);
        } catch (const EnterpriseEntityDiligenceContractError &error) {
            EXPECT_FALSE(c.sentKey.has_value()) << "refused";
            EXPECT_EQ(error.description(),
                      "关系必须绑定授权、来源快照和唯一的关联主体标识，且不得由系统推断。");
        }
    }
}

TEST(EnterpriseEntityDiligenceCommands, RelationshipRules)
{
    using A = RelationshipArguments;
    // Both ids must be non-empty and the display name needs at least 2 characters. Ownership is
    // not range-checked: -5, and 20000 (twice the 10000 basis points of a whole), are both made.
    // There are no digest rows because this body has no digest argument, so confirmation is tested
    // here directly.
    const std::vector<Rule<A>> rules = {
        {"sound", [](A &) {}, true},
        {"empty authorization", [](A &a) { a.authorizationID = ""; }, false},
        {"empty snapshot", [](A &a) { a.snapshotID = ""; }, false},
        {"display name of 1 character", [](A &a) { a.displayName = "甲"; }, false},
        {"negative share", [](A &a) { a.ownership = -5; }, true},
        {"share above the whole", [](A &a) { a.ownership = 20000; }, true},
        {"confirmation false", [](A &a) { a.confirm = false; }, false},
    };
    checkRules(rules, "关系必须绑定授权、来源快照和唯一的关联主体标识，且不得由系统推断。");

    for (const std::int64_t share : {-5, 20000}) {
        A arguments;
        arguments.ownership = share;
        // Out-of-range shares go out in the body unchanged.
        EXPECT_EQ(arguments.make().encode().at("ownership_basis_points"), share);
    }
}

TEST(EnterpriseEntityDiligenceCommands, CorrectionRules)
{
    using A = CorrectionArguments;
    // The statement's length is counted before trimming: 8 spaces pass while 7 letters are
    // refused, unlike the subject's legal name.
    std::vector<Rule<A>> rules = {
        {"sound", [](A &) {}, true},
        {"empty snapshot", [](A &a) { a.snapshotID = ""; }, false},
        {"statement of 7 characters", [](A &a) { a.statement = "abcdefg"; }, false},
        {"statement of 8 spaces", [](A &a) { a.statement = testing::repeated(" ", 8); }, true},
    };
    addDigestAndConfirmationRules<A>(rules, {&A::evidence}, &A::confirm);
    checkRules(rules, "更正申请必须绑定来源、说明、证据摘要并确认不静默覆盖。");
}

TEST(EnterpriseEntityDiligenceCommands, ResolutionRules)
{
    using A = ResolveArguments;
    // Version must be at least 1 and the decision must match in lower case. A reject that carries
    // a replacement snapshot is still made, so the replacement is not tied to an accept. The note
    // needs at least 2 characters.
    std::vector<Rule<A>> rules = {
        {"sound", [](A &) {}, true},
        {"version 0", [](A &a) { a.version = 0; }, false},
        {"decision Accept", [](A &a) { a.decision = "Accept"; }, false},
        {"decision reject with a replacement",
         [](A &a) {
             a.decision = "reject";
             a.replacement = "snapshot-2";
         },
         true},
        {"note of 1 character", [](A &a) { a.note = "可"; }, false},
    };
    addDigestAndConfirmationRules<A>(rules, {&A::evidence}, &A::confirm);
    checkRules(rules, "更正复核需要当前版本、决定、证据摘要与历史保留确认。");
}

TEST(EnterpriseEntityDiligenceCommands, BodiesSendTheirKeysAndNoNull)
{
    SubjectArguments subject;
    subject.aliases = {"示例"};
    // checkGoldenBody compares a full body with its expected keys, then a minimal body with its
    // own. For the subject, the minimal body differs only by aliases being an empty array, so that
    // key is always sent.
    testing::checkGoldenBody(subject.make(),
                             {{"entity_type", "company"},
                              {"legal_name", "上海示例有限公司"},
                              {"jurisdiction_code", "CN"},
                              {"registration_identifier_sha256", diligenceDigest('a')},
                              {"registration_identifier_masked", "9131****0001"},
                              {"aliases", {"示例"}},
                              {"confirm_manual_record_only", true}},
                             SubjectArguments{}.make(),
                             testing::withKey(subject.make().encode(), "aliases", nlohmann::json::array()));

    const nlohmann::json authorization = {{"lawful_purpose", "counterparty_due_diligence"},
                                          {"legal_basis_code", "contract_necessity"},
                                          {"purpose_description", "签约前核验"},
                                          {"allowed_categories", {"litigation"}},
                                          {"authorization_evidence_sha256", diligenceDigest('b')},
                                          {"data_subject_notice_state", "notified"},
                                          {"valid_from", kInstant},
                                          {"expires_at", "2026-09-01T00:00:00Z"},
                                          {"retention_until", "2027-03-01T00:00:00+08:00"},
                                          {"confirm_scope_and_minimization", true}};
    // The authorization has no optional argument, so the same body serves as both the full and the
    // minimal case.
    testing::checkGoldenBody(AuthorizationArguments{}.make(), authorization, AuthorizationArguments{}.make(),
                             authorization);

    const nlohmann::json revoke = {{"expected_version", 2},
                                   {"revocation_reason", "项目终止"},
                                   {"revocation_evidence_sha256", diligenceDigest('c')},
                                   {"confirm_no_external_revocation_side_effect", true}};
    testing::checkGoldenBody(RevokeArguments{}.make(), revoke, RevokeArguments{}.make(), revoke);

    SnapshotArguments fullSnapshot;
    fullSnapshot.effectiveAt = kInstant;
    const nlohmann::json minimalSnapshot = {{"authorization_id", "authorization-1"},
                                            {"category", "corporate_registry"},
                                            {"source_type", "official_register_extract"},
                                            {"source_publisher", "市场监管部门"},
                                            {"source_reference_sha256", diligenceDigest('d')},
                                            {"source_receipt_sha256", diligenceDigest('e')},
                                            {"payload_sha256", diligenceDigest('f')},
                                            {"captured_at", kInstant},
                                            {"expires_at", "2026-06-01T00:00:00Z"},
                                            {"verification_state", "verified"},
                                            {"provenance_note", "客户提供的登记摘录"},
                                            {"confirm_document_import_only", true}};
    // effective_at is sent only when it was given; otherwise the key is left out, not set to null.
    testing::checkGoldenBody(fullSnapshot.make(), testing::withKey(minimalSnapshot, "effective_at", kInstant),
                             SnapshotArguments{}.make(), minimalSnapshot);

    // The relationship's full body can hold only one way of naming the party; the other key
    // is the reference case of RelationshipNamesExactlyOneParty.
    const EnterpriseEntityRelationshipCreate fullRelationship = EnterpriseEntityRelationshipCreate::make(
        "authorization-1", "snapshot-1", "subject-2", std::nullopt, "示例控股", "shareholder", 2550,
        "2020-01-01T00:00:00Z", "2030-01-01", true);
    // The validity end "2030-01-01" is a date alone, which the authorization's instants refuse.
    // Here it is accepted and sent as given, so relationship validity values are not held to the
    // instant rule.
    EXPECT_EQ(fullRelationship.encode(), nlohmann::json({{"authorization_id", "authorization-1"},
                                                         {"source_snapshot_id", "snapshot-1"},
                                                         {"related_subject_id", "subject-2"},
                                                         {"related_party_display_name", "示例控股"},
                                                         {"relationship_type", "shareholder"},
                                                         {"ownership_basis_points", 2550},
                                                         {"valid_from", "2020-01-01T00:00:00Z"},
                                                         {"valid_until", "2030-01-01"},
                                                         {"confirm_no_inference", true}}));
    // With ownership and validity absent, their keys are left out of the body entirely.
    EXPECT_EQ(RelationshipArguments{}.make().encode(),
              nlohmann::json({{"authorization_id", "authorization-1"},
                              {"source_snapshot_id", "snapshot-1"},
                              {"related_subject_id", "subject-2"},
                              {"related_party_display_name", "示例控股"},
                              {"relationship_type", "shareholder"},
                              {"confirm_no_inference", true}}));

    const nlohmann::json correction = {{"source_snapshot_id", "snapshot-1"},
                                       {"reason_category", "inaccurate"},
                                       {"statement", "登记地址已于二月变更。"},
                                       {"evidence_sha256", diligenceDigest('1')},
                                       {"confirm_no_silent_overwrite", true}};
    testing::checkGoldenBody(CorrectionArguments{}.make(), correction, CorrectionArguments{}.make(),
                             correction);

    ResolveArguments fullResolve;
    fullResolve.replacement = "snapshot-2";
    ResolveArguments emptyReplacement;
    emptyReplacement.replacement = "";
    const nlohmann::json minimalResolve = {{"expected_version", 3},
                                           {"decision", "accept"},
                                           {"resolution_note", "已核实"},
                                           {"resolution_evidence_sha256", diligenceDigest('2')},
                                           {"confirm_historical_snapshot_preserved", true}};
    testing::checkGoldenBody(fullResolve.make(),
                             testing::withKey(minimalResolve, "replacement_snapshot_id", "snapshot-2"),
                             emptyReplacement.make(), minimalResolve);
    // An empty replacement is treated as absent: the key is left out of the body and the accessor
    // returns nullopt.
    EXPECT_EQ(emptyReplacement.make().replacementSnapshotID(), std::nullopt);
}

TEST(EnterpriseEntityDiligenceCommands, BodiesAreEqualWhenEveryFieldIs)
{
    // Two bodies made from the same defaults compare equal; changing only the aliases makes them
    // unequal.
    EXPECT_TRUE(SubjectArguments{}.make() == SubjectArguments{}.make());
    SubjectArguments other;
    other.aliases = {"示例"};
    EXPECT_FALSE(other.make() == SubjectArguments{}.make());
    // Trimming happens when the body is made, so padded and plain names make one body.
    SubjectArguments padded;
    padded.legalName = " 上海示例有限公司 ";
    // Equality compares the made fields, and the legal name is trimmed at make time, so a padded
    // name and a plain one give equal bodies.
    EXPECT_TRUE(padded.make() == SubjectArguments{}.make());
}

} // namespace
} // namespace brannoway
