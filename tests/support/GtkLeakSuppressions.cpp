// GTK, GDK, X11, GLib, Cairo, Pango and fontconfig keep caches for the whole process by
// design, and so does WebKit's script engine in a program that shows a web view. A
// program that uses GtkDisplayTest links this object, and this definition then takes the
// place of any weak one its other test files give. (No GTK header here: the support
// library is built without GTK.)

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libfontconfig.so\nleak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\nleak:libpango\nleak:libcairo.so\nleak:libX11.so\n"
           "leak:libjavascriptcoregtk-4.1.so\nleak:libwebkit2gtk-4.1.so\n";
}

namespace windowtest
{
void UseGtkLeakSuppressions();

void UseGtkLeakSuppressions()
{
}
}
