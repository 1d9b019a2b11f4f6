/// Keeps the graphics and sound drivers loaded to the end. Once one is unloaded, the leak check takes all that its
/// globals pointed at for lost.
extern "C" int dlclose(void* /*library*/) { return 0; }

/// The leak check guesses at the size of a driver's thread-local storage, and crashes when it guesses wrong.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

/// The window system's message bus, which the desktop's window opens on a real display, keeps a buffer of its own
/// to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
