#include "GenerationLoader.h"

namespace calderwick {

GenerationLoader::Load GenerationLoader::begin()
{
    if (m_source.stop_possible())
        m_source.request_stop();
    m_source = std::stop_source();
    ++m_generation; // wraps after 2^64 - 1 loads: an older load is never current again by then
    m_running = true;
    return {m_generation, m_source.get_token()};
}

void GenerationLoader::finish(std::uint64_t generation)
{
    if (isCurrent(generation))
        m_running = false;
}

void GenerationLoader::stop()
{
    if (m_source.stop_possible())
        m_source.request_stop();
    m_running = false;
}

} // namespace calderwick
