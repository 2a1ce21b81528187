/*
 * Returns free heap memory to the system under glibc, trims the process's working set on Windows,
 * and elsewhere does nothing.
 */
#include "store/platform/WorkingSet.h"

#if defined(__GLIBC__)
#include <malloc.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace gondar::store {

void releaseWorkingSet() {
#if defined(__GLIBC__)
    malloc_trim(0);
#elif defined(_WIN32)
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
#endif
}

} // namespace gondar::store
