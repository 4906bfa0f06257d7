/*
 * Asks glibc to return free heap pages to the system; without glibc it does nothing.
 */
#include "platform/core/HeapTrim.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

void TrimHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace app
