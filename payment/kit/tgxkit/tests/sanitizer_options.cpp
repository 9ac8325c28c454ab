// Under the address sanitizer, the leak checker's walk over the thread-local storage that
// libraries opened with dlopen take on demand (tgxkit.so, loaded as an outside caller loads it)
// misreads glibc 2.36's records and crashes at exit. Leaks are still checked; thread-local storage
// is not scanned for the pointers that keep blocks alive.
#include "platform/export.h"

extern "C" API_EXPORT const char* __lsan_default_options() { return "use_tls=0"; }
