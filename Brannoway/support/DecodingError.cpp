/*
 * Builds coding paths as chains of shared steps, and the decoding error that carries one. Each key
 * or index call allocates one Step pointing at its parent, so paths with a common prefix share its
 * nodes. str walks back to the root and writes the steps out forwards. The error composes its
 * what() text once, at construction, from its kind, path and description.
 */
#include "DecodingError.h"

#include <utility>
#include <vector>

namespace brannoway {

// Either a key or an index, as isIndex tells; a null parent marks the first step.
struct CodingPath::Step
{
    std::shared_ptr<const Step> parent;
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
};

CodingPath CodingPath::key(std::string_view name) const
{
    CodingPath next;
    // The original path is left unchanged, and the new one shares it as its parent.
    next.m_last = std::make_shared<const Step>(Step{m_last, std::string(name), 0, false});
    return next;
}

CodingPath CodingPath::index(std::size_t position) const
{
    CodingPath next;
    next.m_last = std::make_shared<const Step>(Step{m_last, {}, position, true});
    return next;
}

std::string CodingPath::str() const
{
    std::vector<const Step *> steps;
    // Collected from the last step back to the first, so they are written out in reverse below.
    for (const Step *step = m_last.get(); step != nullptr; step = step->parent.get())
        steps.push_back(step);
    std::string text;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        // Indexes are appended without a dot and keys get one unless they come first: items, 2,
        // version gives "items[2].version", and a leading index gives "[0].name".
        if ((*step)->isIndex) {
            text += '[' + std::to_string((*step)->index) + ']';
        } else {
            if (!text.empty())
                text += '.';
            text += (*step)->key;
        }
    }
    return text;
}

std::string_view toString(DecodingError::Kind kind)
{
    switch (kind) {
    case DecodingError::Kind::KeyNotFound:
        return "keyNotFound";
    case DecodingError::Kind::ValueNotFound:
        return "valueNotFound";
    case DecodingError::Kind::TypeMismatch:
        return "typeMismatch";
    case DecodingError::Kind::DataCorrupted:
        return "dataCorrupted";
    }
    // Reached only for a value outside the four named kinds.
    return "unknown";
}

DecodingError::DecodingError(Kind kind, CodingPath path, std::string description)
    : m_kind(kind)
    , m_path(std::move(path))
    , m_description(std::move(description))
{
    // For example, keyNotFound at id gives "keyNotFound at 'id': No value associated with key
    // 'id'."
    m_what = std::string(toString(m_kind)) + " at '" + m_path.str() + "': " + m_description;
}

DecodingError DecodingError::keyNotFound(const CodingPath &path)
{
    return {Kind::KeyNotFound, path, "No value associated with key '" + path.str() + "'."};
}

DecodingError DecodingError::valueNotFound(const CodingPath &path, std::string_view expected)
{
    return {Kind::ValueNotFound, path,
            "Expected " + std::string(expected) + " value but found null instead."};
}

DecodingError DecodingError::typeMismatch(const CodingPath &path, std::string_view expected)
{
    return {Kind::TypeMismatch, path,
            "Expected to decode " + std::string(expected) + " but found another type."};
}

DecodingError DecodingError::dataCorrupted(const CodingPath &path, std::string description)
{
    return {Kind::DataCorrupted, path, std::move(description)};
}

DecodingError DecodingError::contractBreach(const CodingPath &path, std::string description)
{
    DecodingError error(Kind::DataCorrupted, path, std::move(description));
    // This flag makes description() return this text instead of the fixed unreadable-answer text.
    error.m_shownToUser = true;
    return error;
}

DecodingError DecodingError::movedTo(CodingPath path) const
{
    // The kind, description and shown flag carry over, and the what() text is rebuilt for the new
    // path.
    DecodingError moved(m_kind, std::move(path), m_description);
    moved.m_shownToUser = m_shownToUser;
    return moved;
}

} // namespace brannoway
