// Sanitizer defaults of every test program. CMake compiles this file into each program
// that links vokeri_test_support.

// GLib is not built for ThreadSanitizer. Its GRWLock makes its pthread lock on first
// use with an atomic exchange TSan cannot see, so a thread that takes the lock later
// looks as if it raced the one that made it (seen with the dconf worker thread GIO
// starts for its settings).
extern "C" const char* __tsan_default_suppressions()
{
    return "race:g_rw_lock_reader_lock\nrace:g_rw_lock_writer_lock\n";
}
