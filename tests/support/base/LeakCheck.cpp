/// Keeps the graphics and sound drivers loaded to the end. Once one is unloaded, the leak check takes all that its
/// globals pointed at for lost.
extern "C" int dlclose(void* /*library*/) { return 0; }

/// The leak check guesses at the size of a driver's thread-local storage, and crashes when it guesses wrong.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
