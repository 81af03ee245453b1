#pragma once

// Process-wide settings of the C library's heap, applied once the first frame
// is on screen (start-up itself is better served by the defaults).
//
// Lists of thousands of records are read, shown, dropped and read again. With
// the default settings glibc hands the freed heap back to the system after
// every such list and takes it back, page by page, for the next one; those page
// faults cost more than reading the records. The program keeps freed heap up to
// a fixed size instead, and serves blocks up to 32 MiB from the heap.
namespace heaptuning {

// Safe to call more than once; does nothing where the C library has no such
// settings. Returns whether the settings were applied.
bool apply();

// Hands the freed heap of every thread back to the system now. Worth it after
// a large reply was read and dropped: the heap kept for the next list would
// otherwise hold that reply's size for good. Takes a few milliseconds, so it
// runs off the UI thread.
void release();

} // namespace heaptuning
