/*
 * Checks that enterpriseFailureDescription turns each error type into the text a user reads. It
 * also checks that enterpriseKeptFailure captures a failure that can be rethrown on another thread
 * with its dynamic type intact. everyErrorType supplies one instance per type with its expected
 * text, and both tests walk the same rows. A value outside the EnterpriseError base reads as the
 * invalid-response text in release builds and aborts in debug builds.
 */
#include "Brannoway/errors/EnterpriseFailureDescription.h"

#include "Brannoway/errors/EnterpriseAPIError.h"
#include "Brannoway/errors/EnterpriseEntityDiligenceContractError.h"
#include "Brannoway/errors/EnterpriseMultipartError.h"
#include "Brannoway/errors/EnterpriseTransportError.h"
#include "Brannoway/support/Cancellation.h"
#include "Brannoway/support/DecodingError.h"
#include "Brannoway/workspace/EnterpriseWorkspaceTask.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <typeinfo>

namespace brannoway {
namespace {

// Wraps any value, including a non-exception such as an int, in an exception_ptr before describing
// it.
template <typename E> std::string descriptionOf(E error)
{
    return enterpriseFailureDescription(std::make_exception_ptr(std::move(error)));
}

/// One instance of every error type of the tree and the text the user reads for it.
struct ErrorText
{
    const char *name;
    std::exception_ptr error;
    std::string text;
};

// The user texts hide internal detail: the transport error's numeric code and raw message, and the
// decoding error's coding path, do not appear. The multipart limit of 52'428'800 bytes is shown as
// 50 MB.
std::vector<ErrorText> everyErrorType()
{
    return {
        {"EnterpriseAPIError", std::make_exception_ptr(EnterpriseAPIError::server(409, "该邮箱已被使用")),
         "该邮箱已被使用"},
        {"EnterpriseTransportError",
         std::make_exception_ptr(EnterpriseTransportError(EnterpriseTransportError::Kind::TimedOut, 28,
                                                          "Operation timed out after 30000 milliseconds")),
         "连接线上企业服务超时，请稍后重试。"},
        {"EnterpriseMultipartError",
         std::make_exception_ptr(EnterpriseMultipartError::fileTooLarge(52'428'800)),
         "文件超过服务端允许的 50 MB。"},
        {"EnterpriseEntityDiligenceContractError",
         std::make_exception_ptr(EnterpriseEntityDiligenceContractError::invalidPathSegment()),
         "主体资信资源标识无效。"},
        {"DecodingError",
         std::make_exception_ptr(DecodingError::keyNotFound(CodingPath().key("items").index(2))),
         "服务端返回了无法识别的数据。"},
        {"CancellationError", std::make_exception_ptr(CancellationError()), "操作已取消。"},
    };
}

TEST(EnterpriseFailureDescription, EveryErrorTypeReadsAsItsOwnText)
{
    for (const ErrorText &row : everyErrorType())
        EXPECT_EQ(enterpriseFailureDescription(row.error), row.text) << row.name;
    EXPECT_EQ(descriptionOf(EnterpriseAPIError::unauthenticated()), "登录状态已失效，请重新登录。");
    // A null exception_ptr describes as an empty string.
    EXPECT_EQ(enterpriseFailureDescription(nullptr), "");
}

TEST(EnterpriseFailureDescription, AKeptFailureIsThrownAgainAsItsOwnTypeOnAnotherThread)
{
    for (const ErrorText &row : everyErrorType()) {
        // kept is a callable that throws the captured failure when invoked.
        const EnterpriseKeptFailure kept = enterpriseKeptFailure(row.error);
        std::exception_ptr thrown;
        // Joining before reading thrown means the other thread's write is complete when it is
        // checked.
        std::thread([&] {
            try {
                kept();
            } catch (...) {
                thrown = std::current_exception();
            }
        }).join();
        ASSERT_NE(thrown, nullptr) << row.name;
        EXPECT_EQ(enterpriseFailureDescription(thrown), row.text) << row.name;
        // Rethrowing both pointers and comparing typeid through the base references checks that
        // the dynamic type is kept, not just the text.
        try {
            std::rethrow_exception(thrown);
        } catch (const EnterpriseError &error) {
            try {
                std::rethrow_exception(row.error);
            } catch (const EnterpriseError &original) {
                EXPECT_EQ(typeid(error), typeid(original)) << row.name;
            }
        }
    }
}

TEST(EnterpriseFailureDescription, AFailureOutsideTheErrorBaseIsAProgrammingError)
{
#ifdef NDEBUG
    const std::string unreadable = EnterpriseAPIError::invalidResponse().description();
    EXPECT_EQ(descriptionOf(std::runtime_error("basic_string::_M_create")), unreadable);
    EXPECT_EQ(descriptionOf(42), unreadable);
#else
    // The threadsafe death-test style re-runs the test in the child process before dying, which
    // keeps the check reliable when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(descriptionOf(std::runtime_error("basic_string::_M_create")),
                 "does not derive from EnterpriseError");
    EXPECT_DEATH(descriptionOf(42), "does not derive from EnterpriseError");
#endif
}

} // namespace
} // namespace brannoway
