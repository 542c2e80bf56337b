#pragma once
// Services that Qt starts on the UI thread the first time the program draws text or shows a
// window. The splash is that first window, and the engine starts only once it stands: started
// early on threads of their own, they are ready by the time the splash asks for them.
#include <future>

namespace sorvek {

// Before the application object exists: reads the font configuration, which the first text
// drawn needs. Wait for it before anything is drawn.
std::future<void> warmUpFonts();

// Once the application object exists: connects to the session bus, which the accessibility
// bridge asks for when the first window shows.
std::future<void> warmUpSessionBus();

} // namespace sorvek
