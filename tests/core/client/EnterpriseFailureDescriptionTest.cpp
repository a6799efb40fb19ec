/*
 * Checks that enterpriseFailureDescription turns any captured failure into a message for the user.
 * Known error types keep their own Chinese text. Decoding errors, plain standard exceptions and
 * non-exception values all fall back to the invalid-response text. A null exception_ptr gives an
 * empty string.
 */
#include "Brannoway/client/EnterpriseFailureDescription.h"

#include "Brannoway/client/EnterpriseAPIError.h"
#include "Brannoway/client/EnterpriseTransportError.h"
#include "Brannoway/diligence/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/support/Cancellation.h"
#include "Brannoway/support/DecodingError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brannoway {
namespace {

// make_exception_ptr hands the function the value exactly as if it had been thrown and caught, so
// E may be any type, even int.
template <typename E> std::string descriptionOf(E error)
{
    return enterpriseFailureDescription(std::make_exception_ptr(std::move(error)));
}

TEST(EnterpriseFailureDescription, EveryFailureReadsInChinese)
{
    // The fallback text comes from invalidResponse itself, so the expectations follow any change
    // to that message.
    const std::string unreadable = EnterpriseAPIError::invalidResponse().description();
    const EnterpriseTransportError timeout(EnterpriseTransportError::Kind::TimedOut, 28,
                                           "Operation timed out after 30000 milliseconds");
    EXPECT_EQ(descriptionOf(EnterpriseAPIError::server(409, "该邮箱已被使用")), "该邮箱已被使用");
    EXPECT_EQ(descriptionOf(EnterpriseAPIError::unauthenticated()), "登录状态已失效，请重新登录。");
    // A transport error is reported by its own description, not by the library message it was
    // built from.
    EXPECT_EQ(descriptionOf(timeout), timeout.description());
    // The English library text ("timed out") must not leak into what the user reads.
    EXPECT_EQ(timeout.description().find("timed out"), std::string::npos);
    EXPECT_EQ(descriptionOf(CancellationError()), "操作已取消。");
    EXPECT_EQ(descriptionOf(EnterpriseEntityDiligenceContractError::invalidPathSegment()),
              "主体资信资源标识无效。");
    EXPECT_EQ(descriptionOf(DecodingError::keyNotFound(CodingPath().key("items").index(2))), unreadable);
    // The what() text of a standard exception is never shown; it maps to the same fallback.
    EXPECT_EQ(descriptionOf(std::runtime_error("basic_string::_M_create")), unreadable);
    EXPECT_EQ(descriptionOf(42), unreadable);
    EXPECT_EQ(enterpriseFailureDescription(nullptr), "");
}

} // namespace
} // namespace brannoway
