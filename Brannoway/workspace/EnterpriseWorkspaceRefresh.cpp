#include "EnterpriseWorkspace.h"

namespace brannoway {

void EnterpriseWorkspace::refresh(std::stop_token stop)
{
    RefreshHandler handler = withState([this](const Locked &) { return m_refreshHandler; });
    if (handler)
        handler(stop);
}

void EnterpriseWorkspace::setRefreshHandler(RefreshHandler handler)
{
    withState([&](const Locked &) { m_refreshHandler = std::move(handler); });
}

} // namespace brannoway
