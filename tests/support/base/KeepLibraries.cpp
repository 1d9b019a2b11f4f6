/// Keeps the graphics and sound drivers loaded to the end. Once one is unloaded, the leak check takes all that its
/// globals pointed at for lost.
extern "C" int dlclose(void* /*library*/) { return 0; }
