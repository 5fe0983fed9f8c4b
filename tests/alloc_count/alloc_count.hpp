// tests/alloc_count: counts the heap allocations of a test program, for the tests that show
// frames at rest allocate nothing. Linking the library replaces every form of operator new
// and delete, all on malloc and free, so sanitizers see matching pairs.
#pragma once

namespace alloc_count {

// Allocations made through operator new since the program started.
long varauksia();

}  // namespace alloc_count
