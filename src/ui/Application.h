#pragma once

namespace ui {

// Sets up the application object's look and starts the main window; returns
// the exit code of the event loop.
int RunApplication(int argc, char **argv);

} // namespace ui
