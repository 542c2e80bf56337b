#include "platform/qt/startupwarmup.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

namespace sorvek {

std::future<void> warmUpFonts()
{
    // The configuration and its caches are read once per process; Qt's own call then finds them.
    return std::async(std::launch::async, [] { FcInit(); });
}

std::future<void> warmUpSessionBus()
{
    // Without a session bus this fails as it would on the UI thread, and the bridge stays off.
    return std::async(std::launch::async, [] { QDBusConnection::sessionBus(); });
}

} // namespace sorvek
