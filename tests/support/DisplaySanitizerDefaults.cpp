// Sanitizer defaults of every test program that opens a display. CMake compiles this
// file into each program that links vokeri_display_test_support, so a new window test
// program gets them by linking that library; no test file names them itself.

// GTK, GDK, X11, GLib, Cairo, Pango and fontconfig keep caches for the whole process by
// design, and so does WebKit's script engine in a program that shows a web view, and so
// do the ALSA plug-ins that PortAudio's device probing loads (libasound opens them);
// their allocations are suppressed by library.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libfontconfig.so\nleak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\nleak:libpango\nleak:libcairo.so\nleak:libX11.so\n"
           "leak:libjavascriptcoregtk-4.1.so\nleak:libwebkit2gtk-4.1.so\nleak:libasound.so\n";
}

// Some of those allocations are made deep inside libraries built without frame pointers,
// or inside the GL driver that GDK loads for its visuals and unloads again when the
// display closes, so the innermost frames name no library that stays loaded. ASan's
// fast unwinder stops at the first frame without a frame pointer, and whether what is
// left of such a stack matches a suppression depends on the machine. The full unwinder
// records the whole stack (30 frames), down to the GDK call that holds the memory.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
