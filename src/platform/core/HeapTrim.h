#pragma once
// Handing memory the program has freed back to the system. The allocator keeps freed blocks for
// later use, and a picture's pixels freed in the middle of the heap keep their pages resident
// until it is told otherwise; call this after freeing many large blocks, not every frame.
namespace app {

void TrimHeap();

}  // namespace app
