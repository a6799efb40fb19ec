#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace brannoway {

/// What the user reads for an answer the client cannot use: a decoding failure, the
/// service client's `invalidResponse`, and any failure that has no text of its own.
inline constexpr std::string_view kEnterpriseUnreadableAnswerText = "服务端返回了无法识别的数据。";

/// The base of every error the tree throws. A failure becomes user text through one catch of
/// this base, so a new error type needs no list of types edited anywhere; anything thrown that
/// does not derive from it is a programming error.
class EnterpriseError : public std::exception
{
public:
    /// The text the user is shown: Chinese, never a library's own message.
    [[nodiscard]] virtual std::string description() const = 0;
    /// A copy of the same dynamic type.
    [[nodiscard]] virtual std::unique_ptr<EnterpriseError> clone() const = 0;
    /// Throws a copy of this error as its own type, so a failure kept on one thread can be
    /// thrown on another without sharing the exception object.
    [[noreturn]] virtual void raise() const = 0;
};

/// Gives `Derived` the copying members of the base; every concrete error derives through it.
template <typename Derived> class EnterpriseErrorOf : public EnterpriseError
{
public:
    [[nodiscard]] std::unique_ptr<EnterpriseError> clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived &>(*this));
    }
    [[noreturn]] void raise() const override { throw static_cast<const Derived &>(*this); }
};

} // namespace brannoway
