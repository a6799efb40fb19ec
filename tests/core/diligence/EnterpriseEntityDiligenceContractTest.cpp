/*
 * Checks the rules of EnterpriseEntityDiligenceContract with table-driven cases. The rules covered
 * are which timestamp strings isISO8601 accepts, how pathSegment trims and percent-encodes a raw
 * identifier or refuses it, the length and uniqueness limits of validateList, and the sequence and
 * digest links that validateEvents requires of an event chain. Refusals are observed through
 * contractFailureOf, which turns a thrown EnterpriseEntityDiligenceContractError into its case and
 * a normal return into nothing. Each row carries its own label so a failing expectation names the
 * input that broke it.
 */
#include "Brannoway/diligence/EnterpriseEntityDiligenceContract.h"

#include "tests/core/diligence/DiligenceFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brannoway {
namespace {

using DiligenceContract = EnterpriseEntityDiligenceContract;
using ContractCase = EnterpriseEntityDiligenceContractError::Case;

/// The error `check` throws, or nothing when it passes.
std::optional<ContractCase> contractFailureOf(const std::function<void()> &check)
{
    // Only the contract error is caught; any other exception escapes and fails the test, so a
    // wrong error type is never read as a pass.
    try {
        check();
        return std::nullopt;
    } catch (const EnterpriseEntityDiligenceContractError &error) {
        return error.kind();
    }
}

TEST(EnterpriseEntityDiligenceContract, InstantsAreInternetDateTimesOfRealDates)
{
    struct Case
    {
        const char *text;
        bool accepted;
    };
    // Accepted rows need a date, a T, a time and a Z or numeric offset, with optional fractional
    // seconds of any length. Refused rows drop one part, use a space separator or the basic form
    // without dashes, name a date that cannot exist (February 30, month 13, hour 24), add a
    // trailing newline, or are empty. 2024-02-29 passes because 2024 is a leap year.
    const std::vector<Case> cases = {
        {"2026-03-01T08:00:00Z", true},
        {"2026-03-01T08:00:00+08:00", true},
        {"2026-03-01T08:00:00.123Z", true},
        {"2026-03-01T08:00:00.5-05:30", true},
        {"2024-02-29T23:59:59Z", true},
        {"2026-03-01", false},
        {"08:00:00Z", false},
        {"2026-03-01T08:00:00", false},
        {"2026-03-01 08:00:00Z", false},
        {"20260301T080000Z", false},
        {"2026-02-30T08:00:00Z", false},
        {"2026-13-01T08:00:00Z", false},
        {"2026-03-01T24:00:00Z", false},
        {"2026-03-01T08:00:00Z\n", false},
        {"", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DiligenceContract::isISO8601(c.text), c.accepted) << c.text;
    }
}

TEST(EnterpriseEntityDiligenceContract, PathSegmentsAreTrimmedBoundedAndEncodedAsOneSegment)
{
    struct Case
    {
        const char *name;
        std::string raw;
        std::optional<std::string> segment; // nothing: refused
    };
    // Each 主 is three UTF-8 bytes and becomes three percent-escapes, so 128 of them take 384
    // bytes; the 128 row passes and the 129 row is refused on character count alone.
    const std::string cjk128 = testing::repeated("主", 128);
    // Everything but letters, digits and -._~ is escaped, slash included, so the result stays a
    // single segment. The combining-accent row is one e plus four U+0301 marks, nine bytes per
    // repeat, so 128 repeats take 1,152 bytes and are refused although they are 128 characters.
    const std::vector<Case> cases = {
        {"trimmed, slash encoded", "  a/b \n", "a%2Fb"},
        {"per cent sign", "%", "%25"},
        {"inner space", "a b", "a%20b"},
        {"accented letter", "é", "%C3%A9"},
        {"query and fragment marks", "a?b#c", "a%3Fb%23c"},
        {"colon, at sign and sub-delimiters", ":@!$&'()*+,;=", "%3A%40%21%24%26%27%28%29%2A%2B%2C%3B%3D"},
        {"unreserved marks", "a-b.c_d~e", "a-b.c_d~e"},
        {"128 characters", cjk128, testing::repeated("%E4%B8%BB", 128)},
        {"129 characters", cjk128 + "主", std::nullopt},
        {"empty", "", std::nullopt},
        {"blank", " \t\n", std::nullopt},
        {"inner line feed", "a\nb", std::nullopt},
        {"inner carriage return", "a\rb", std::nullopt},
        {"inner NUL", std::string("a\0b", 3), std::nullopt},
        {"inner C0 control", "a\x01b", std::nullopt},
        {"inner tab", "a\tb", std::nullopt},
        {"inner DEL",
         "a\x7f"
         "b",
         std::nullopt},
        {"inner C1 control", "a\u0085b", std::nullopt},
        {"128 characters over 1,024 bytes", testing::repeated("e\u0301\u0301\u0301\u0301", 128),
         std::nullopt},
        {"dot", ".", std::nullopt},
        {"dot dot, padded", " .. ", std::nullopt},
        {"invalid UTF-8", "a\xff", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.segment) {
            EXPECT_EQ(DiligenceContract::pathSegment(c.raw), *c.segment);
            continue;
        }
        // Every refusal must be InvalidPathSegment with the same fixed description, whichever rule
        // the input broke.
        try {
            (void)DiligenceContract::pathSegment(c.raw);
            ADD_FAILURE() << "accepted";
        } catch (const EnterpriseEntityDiligenceContractError &error) {
            EXPECT_EQ(error.kind(), ContractCase::InvalidPathSegment);
            EXPECT_EQ(error.description(), "主体资信资源标识无效。");
        }
    }
}

TEST(EnterpriseEntityDiligenceContract, ListsHoldAtMostTheMaximumOfDistinctIdentifiers)
{
    struct Item
    {
        std::string id;
    };
    const auto items = [](std::size_t count) {
        std::vector<Item> list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back({"item-" + std::to_string(i)});
        return list;
    };
    const auto check = [](std::vector<Item> list) {
        return contractFailureOf([&list] { DiligenceContract::validateList(list, 100); });
    };
    // Empty and exactly 100 pass while 101 fails, so the bound of 100 is inclusive; a repeated id
    // fails even in a list of two.
    EXPECT_EQ(check({}), std::nullopt);
    EXPECT_EQ(check(items(100)), std::nullopt);
    EXPECT_EQ(check(items(101)), ContractCase::InvalidResponse);
    EXPECT_EQ(check({{"a"}, {"a"}}), ContractCase::InvalidResponse);
    // Identifiers compare as exact text: case and canonical forms are distinct.
    EXPECT_EQ(check({{"a"}, {"A"}, {"\xC3\xA9"}, {"e\xCC\x81"}}), std::nullopt);
}

TEST(EnterpriseEntityDiligenceContract, EventsFormOneChainFromSequenceOne)
{
    // A sound chain of three: event n has its own digest of copies of '5' + n.
    const auto chain = [] {
        std::vector<EnterpriseEntityDiligenceEvent> events;
        std::string previous;
        for (std::int64_t sequence = 1; sequence <= 3; ++sequence) {
            // Sequences 1, 2 and 3 get own digests of '6', '7' and '8', and each later event's
            // previous digest is the prior event's own, so the unchanged chain links 6 to 7 to 8.
            const char own = static_cast<char>('5' + sequence);
            nlohmann::json json = testing::eventJson(sequence, own, previous);
            // The chain start is built with no previous digest key, because the first event may
            // not name one.
            if (sequence == 1)
                json.erase("previous_event_sha256");
            events.push_back(EnterpriseEntityDiligenceEvent::decode(json));
            previous = testing::diligenceDigest(own);
        }
        return events;
    };
    using Events = std::vector<EnterpriseEntityDiligenceEvent>;
    struct Case
    {
        const char *name;
        std::function<void(Events &)> change;
        bool accepted;
    };
    // A digest that differs from a valid one only by its upper-case first letter, to show digests
    // must be lower-case.
    const std::string upper = "A" + testing::diligenceDigest('a').substr(1);
    // Each refused row breaks one rule. The first event must be sequence 1 with no link, each
    // later event must link to the prior event's own digest and follow it by exactly one, and
    // every digest must be 64 lower-case hex characters.
    const std::vector<Case> cases = {
        {"sound chain", [](Events &) {}, true},
        {"single first event", [](Events &e) { e.resize(1); }, true},
        {"no events", [](Events &e) { e.clear(); }, true},
        {"first at sequence 0",
         [](Events &e) {
             e.resize(1);
             e[0].sequence = 0;
         },
         false},
        {"first at sequence 2",
         [](Events &e) {
             e.resize(1);
             e[0].sequence = 2;
         },
         false},
        {"first with a previous digest",
         [](Events &e) {
             e.resize(1);
             e[0].previousEventSHA256 = testing::diligenceDigest('0');
         },
         false},
        {"link off by one character", [](Events &e) { (*e[1].previousEventSHA256)[63] = '0'; }, false},
        {"later event without a link", [](Events &e) { e[2].previousEventSHA256.reset(); }, false},
        {"event digest of 63 characters", [](Events &e) { e[2].eventSHA256.pop_back(); }, false},
        {"request digest with upper-case A", [upper](Events &e) { e[1].requestSHA256 = upper; }, false},
        {"payload digest with upper-case A", [upper](Events &e) { e[0].payloadSHA256 = upper; }, false},
        {"sequences 1, 3",
         [](Events &e) {
             e.erase(e.begin() + 1);
             // The link is repaired so that only the gap from 1 to 3 is at fault.
             e[1].previousEventSHA256 = e[0].eventSHA256;
         },
         false},
        {"sequences 2, 1",
         [](Events &e) {
             e.resize(2);
             std::swap(e[0], e[1]);
         },
         false},
        {"repeated sequence", [](Events &e) { e[2].sequence = 2; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh chain, because its change edits the vector in place.
        Events events = chain();
        c.change(events);
        EXPECT_EQ(contractFailureOf([&events] { DiligenceContract::validateEvents(events); }),
                  c.accepted ? std::nullopt : std::optional(ContractCase::InvalidResponse));
    }
}

} // namespace
} // namespace brannoway
