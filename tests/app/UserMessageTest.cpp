/*
 * Checks that userMessage turns each kind of captured failure into the text shown to the user.
 * Server errors keep their own detail, and session, timeout and cancellation errors map to fixed
 * texts. Decoding errors, stray standard exceptions and throws that are not exceptions all
 * collapse to the invalid-response description, and a null pointer yields an empty string.
 */
#include "Calderwick/kit/UserMessage.h"
#include "Brannoway/client/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseTransportError.h"
#include "Brannoway/support/Cancellation.h"
#include "Brannoway/support/DecodingError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace calderwick {
namespace {

// Converts the returned QString to std::string so EXPECT_EQ can compare it with UTF-8 literals.
std::string messageOf(std::exception_ptr error)
{
    return userMessage(std::move(error)).toStdString();
}

TEST(UserMessage, EveryFailureReadsInChinese)
{
    const std::string unreadable = brannoway::EnterpriseAPIError::invalidResponse().description();
    const brannoway::EnterpriseTransportError timeout(brannoway::EnterpriseTransportError::Kind::TimedOut, 28,
                                                      "Operation timed out after 30000 milliseconds");
    EXPECT_EQ(
        messageOf(std::make_exception_ptr(brannoway::EnterpriseAPIError::server(409, "该邮箱已被使用"))),
        "该邮箱已被使用");
    EXPECT_EQ(messageOf(std::make_exception_ptr(brannoway::EnterpriseAPIError::unauthenticated())),
              "登录状态已失效，请重新登录。");
    EXPECT_EQ(messageOf(std::make_exception_ptr(timeout)), timeout.description());
    // The timeout's description must not carry the raw English text given to its constructor;
    // without this check, equality with messageOf alone would not show the message is localized.
    EXPECT_EQ(timeout.description().find("timed out"), std::string::npos);
    EXPECT_EQ(messageOf(std::make_exception_ptr(brannoway::CancellationError())), "操作已取消。");
    EXPECT_EQ(messageOf(std::make_exception_ptr(
                  brannoway::DecodingError::keyNotFound(brannoway::CodingPath().key("items").index(2)))),
              unreadable);
    EXPECT_EQ(messageOf(std::make_exception_ptr(std::runtime_error("basic_string::_M_create"))), unreadable);
    // A thrown int is no exception type at all and still gets the generic text.
    EXPECT_EQ(messageOf(std::make_exception_ptr(42)), unreadable);
    EXPECT_EQ(messageOf(nullptr), "");
}

} // namespace
} // namespace calderwick
