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

// Every thread that allocates may get a heap of its own, up to eight per core,
// and what a heap frees stays with it. The media engine starts its threads
// anew for each lesson, and the web view runs many of its own: their buffers
// landed in heap after heap, and a long session grew by megabytes per lesson
// while the memory in use stayed the same. Threads made after this call share
// two heaps, which hand freed memory on to the next thread; each thread's own
// cache of small blocks keeps them from waiting on each other. Called first
// thing at start, before the threads come.
bool limitHeaps();

// Hands the freed heap of every thread back to the system now. Worth it after
// a large reply was read and dropped: the heap kept for the next list would
// otherwise hold that reply's size for good. Takes a few milliseconds, so it
// runs off the UI thread.
void release();

} // namespace heaptuning
