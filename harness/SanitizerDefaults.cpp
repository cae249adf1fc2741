// Sanitizer defaults of the harness program, read only by a sanitizer build's runtime.
// The ALSA plug-ins that PortAudio's device probing loads (through libasound) keep
// allocations for the whole process; the full unwinder records the stack down to
// libasound, which the suppression names (the fast one stops inside the plug-in).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libasound.so\n";
}

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
