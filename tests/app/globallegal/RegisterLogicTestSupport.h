#pragma once

// A fixture that drives a register description without widgets: its rows, the links an editor
// offers after a load, where a save stops and what it sends.

#include "Calderwick/registers/RegisterKind.h"
#include "tests/app/globallegal/InMemoryRegisterActions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calderwick::registertest {

/// A register description driven without widgets, for project "proj-1". A derived fixture sets
/// `m_description` and `m_sent` from its in-memory actions.
class RegisterLogicTest : public ::testing::Test
{
protected:
    std::shared_ptr<const RegisterDescription> m_description;
    std::shared_ptr<std::vector<Sent>> m_sent;

    const RegisterKind &kind(std::size_t index) const { return m_description->kinds.at(index); }

    RegisterRow row(std::size_t index) const { return kind(index).list("proj-1", {}).front(); }

    /// The records the editor offers, as the register would hold them after a load.
    std::vector<RegisterLink> links(const std::string &source) const
    {
        for (const RegisterLookup &lookup : m_description->lookups) {
            if (lookup.key == source)
                return lookup.list("proj-1", {});
        }
        std::vector<RegisterLink> records;
        for (const RegisterRow &listed : m_description->kind(source)->list("proj-1", {}))
            records.push_back({listed.id, listed.linkLabel});
        return records;
    }

    /// The kind's starting state with `valid`, then `edits`, typed in.
    RegisterFormState typed(std::size_t index, const Edits &valid, const Edits &edits) const
    {
        RegisterFormState state = kind(index).form.defaults();
        for (const Edits *list : {&valid, &edits}) {
            for (const auto &[key, value] : *list)
                state.set(key, value);
        }
        return state;
    }

    RegisterEditorInput input(const RegisterFormState &state, const RegisterRow *record) const
    {
        static const std::string project = "proj-1";
        return {state, record, project, [this](const std::string &source) { return links(source); }};
    }

    /// The message a save stops with before the busy flag (first) or after it (second).
    std::pair<std::optional<std::string>, std::optional<std::string>>
    stops(std::size_t index, const RegisterFormState &state, const RegisterRow *record) const
    {
        const RegisterEditorMode mode =
            record != nullptr ? RegisterEditorMode::Reassess : RegisterEditorMode::Create;
        return {firstFailure(kind(index).checksBeforeBusy, input(state, record), mode),
                firstFailure(kind(index).checksAfterBusy, input(state, record), mode)};
    }

    Sent send(std::size_t index, const RegisterFormState &state, const RegisterRow *record = nullptr)
    {
        kind(index).buildWrite(input(state, record))({});
        return m_sent->back();
    }
};

} // namespace calderwick::registertest
