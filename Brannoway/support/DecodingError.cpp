#include "DecodingError.h"

#include <utility>

namespace brannoway {

CodingPath CodingPath::key(std::string_view name) const
{
    CodingPath next;
    next.m_text.reserve(m_text.size() + name.size() + 1);
    next.m_text = m_text;
    if (!next.m_text.empty())
        next.m_text += '.';
    next.m_text += name;
    return next;
}

CodingPath CodingPath::index(std::size_t position) const
{
    CodingPath next;
    next.m_text = m_text + '[' + std::to_string(position) + ']';
    return next;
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
    return "unknown";
}

DecodingError::DecodingError(Kind kind, CodingPath path, std::string description)
    : m_kind(kind)
    , m_path(std::move(path))
    , m_description(std::move(description))
{
    m_what = std::string(toString(m_kind)) + " at '" + m_path.str() + "': " + m_description;
}

DecodingError DecodingError::keyNotFound(const CodingPath &path)
{
    return {Kind::KeyNotFound, path, "No value associated with key '" + path.str() + "'."};
}

DecodingError DecodingError::valueNotFound(const CodingPath &path, std::string_view expected)
{
    return {Kind::ValueNotFound, path, "Expected " + std::string(expected) + " value but found null instead."};
}

DecodingError DecodingError::typeMismatch(const CodingPath &path, std::string_view expected)
{
    return {Kind::TypeMismatch, path, "Expected to decode " + std::string(expected) + " but found another type."};
}

DecodingError DecodingError::dataCorrupted(const CodingPath &path, std::string description)
{
    return {Kind::DataCorrupted, path, std::move(description)};
}

} // namespace brannoway
