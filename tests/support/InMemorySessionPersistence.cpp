/*
 * Holds one optional session identifier in memory behind a mutex, so loads, saves and clears from
 * any thread see one consistent value. setSavesFail switches saves into the failing mode of a
 * refused store.
 */
#include "InMemorySessionPersistence.h"

#include "Brannoway/client/EnterpriseKeychainPersistence.h"
#include "Brannoway/errors/EnterpriseAPIError.h"

namespace brannoway::testing {

InMemorySessionPersistence::InMemorySessionPersistence(std::string stored)
    : m_stored(std::move(stored))
{
}

std::optional<std::string> InMemorySessionPersistence::loadSessionJTI()
{
    const std::lock_guard lock(m_mutex);
    // Returns a copy, which is nullopt when nothing is stored or after a clear.
    return m_stored;
}

void InMemorySessionPersistence::saveSessionJTI(const std::string &sessionJTI)
{
    // Validation runs before the lock and before any change, so a rejected value throws and leaves
    // m_stored untouched.
    std::string value = EnterpriseKeychainPolicy::validatedOpaque(sessionJTI);
    const std::lock_guard lock(m_mutex);
    if (m_savesFail) {
        // A refused add happens after the delete: nothing remains stored.
        m_stored.reset();
        throw EnterpriseAPIError::invalidResponse();
    }
    m_stored = std::move(value);
}

void InMemorySessionPersistence::clearSessionJTI() noexcept
{
    const std::lock_guard lock(m_mutex);
    m_stored.reset();
}

void InMemorySessionPersistence::setSavesFail(bool fail)
{
    const std::lock_guard lock(m_mutex);
    m_savesFail = fail;
}

} // namespace brannoway::testing
