/*
 * Checks canSubmitRegistration against a table of cases. Each row starts from a fully filled form,
 * applies one change to it, pairs it with a confirmation text and states whether submitting should
 * be allowed. A failing row is reported under its name.
 */
#include "Calderwick/login/EnterpriseRegistrationLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace calderwick {
namespace {

// The baseline form meets every requirement, and its password is exactly eight characters, so a
// row can drop one character to reach the lower bound.
brannoway::EnterpriseRegistration filled()
{
    brannoway::EnterpriseRegistration form;
    form.username = "owner";
    form.email = "owner@acme.example";
    form.companyName = "Acme";
    form.password = "Secret12";
    return form;
}

TEST(EnterpriseRegistrationLogic, SubmitNeedsTheRequiredTextsAndAMatchingPassword)
{
    using Change = std::function<void(brannoway::EnterpriseRegistration &)>;
    // The rows pin several rules. A blank counts as filled. The password length counts characters,
    // not bytes: the Chinese row is eight characters but longer in UTF-8. The confirmation must
    // match exactly, including letter case and trailing spaces.
    const std::vector<std::tuple<const char *, Change, std::string, bool>> table{
        {"required texts and an eight-character password", [](auto &) {}, "Secret12", true},
        {"nothing filled", [](auto &form) { form = {}; }, "", false},
        {"no account", [](auto &form) { form.username.clear(); }, "Secret12", false},
        {"no e-mail", [](auto &form) { form.email.clear(); }, "Secret12", false},
        {"no company name", [](auto &form) { form.companyName.clear(); }, "Secret12", false},
        {"blanks count as filled", [](auto &form) { form.username = form.email = form.companyName = " "; },
         "Secret12", true},
        {"seven characters", [](auto &form) { form.password = "Secret1"; }, "Secret1", false},
        {"eight characters, one of them Chinese", [](auto &form) { form.password = "密码Secre1"; },
         "密码Secre1", true},
        {"confirmation in other letter case", [](auto &) {}, "secret12", false},
        {"confirmation with a trailing space", [](auto &) {}, "Secret12 ", false},
    };
    for (const auto &[name, change, confirmation, expected] : table) {
        brannoway::EnterpriseRegistration form = filled();
        change(form);
        // The row name is streamed into the failure message so a failing case can be identified
        // inside the loop.
        EXPECT_EQ(canSubmitRegistration(form, confirmation), expected) << name;
    }
}

} // namespace
} // namespace calderwick
