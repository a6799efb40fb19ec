#pragma once

#include <cstdint>
#include <stop_token>

namespace calderwick {

/// Numbers the loads of a screen so that only the newest one publishes. Each load gets the
/// next number of a wrapping 64-bit counter and a stop source of its own; starting a load
/// requests stop on the one before, and `stop()` leaves no load current. A load that is not
/// current anymore publishes nothing: not its lists, not its error, not the end of the spinner.
/// Used on one thread (the GUI's).
class GenerationLoader
{
public:
    struct Load
    {
        std::uint64_t generation = 0;
        std::stop_token stop;
    };

    /// `start` is the number before the first load's.
    explicit GenerationLoader(std::uint64_t start = 0)
        : m_generation(start)
    {
    }
    ~GenerationLoader() { stop(); }
    GenerationLoader(const GenerationLoader &) = delete;
    GenerationLoader &operator=(const GenerationLoader &) = delete;

    /// Starts a load, superseding the current one.
    Load begin();
    [[nodiscard]] bool isCurrent(std::uint64_t generation) const
    {
        return m_running && generation == m_generation;
    }
    /// Marks the load `generation` ended, when it is the current one.
    void finish(std::uint64_t generation);
    /// Stops the current load, if any: it shows nothing more.
    void stop();
    [[nodiscard]] bool isRunning() const { return m_running; }

private:
    std::uint64_t m_generation;
    std::stop_source m_source{std::nostopstate};
    bool m_running = false;
};

} // namespace calderwick
