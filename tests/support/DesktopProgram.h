#pragma once
// Drives desktop programs from outside, as a user would: runs them with their output in
// a file, waits on conditions, and clicks and types through xdotool (XTest) at the
// places the skin's layouts give. Works on the display DISPLAY names.
#include "ChildProcess.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace desktop
{
using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::string& path);
// A setting's value in the text of a preferences file, "(none)" when it holds none.
std::string Setting(const std::string& preferences, const std::string& key);
// What a shell command printed on its standard output.
std::string OutputOf(const std::string& command);

// Waits, with a generous limit, until the condition holds.
template <typename Condition>
bool WaitFor(Condition condition, int seconds = 60)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!condition())
    {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// A program running with its standard output and error in a file; killed at
// destruction unless it has ended.
class Program
{
public:
    Program(std::vector<std::string> arguments, std::string logPath);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return child.Started(); }
    pid_t Pid() const { return child.Pid(); }
    std::string Output() const { return ReadAll(log); }
    bool Printed(const std::string& text) const { return Output().find(text) != std::string::npos; }
    // How many times a text was printed.
    int Count(const std::string& text) const;
    bool WaitForLine(const std::string& text, int seconds = 60) const;
    // Waits for the end; true when it ended with status 0. A program still running
    // then gets the stacks of its threads (gdb) added to its output.
    bool Exited(int seconds);

private:
    static ChildProcess::Options OptionsFor(std::vector<std::string> arguments, const std::string& logPath);
    void AppendStacks() const;

    std::string log;
    ChildProcess child;
};

struct Rect
{
    int x = 0, y = 0, width = 0, height = 0;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};

void Xdotool(const std::string& arguments);
// The first window whose title matches the pattern (a regular expression), "" when
// there is none.
std::string WindowNamed(const std::string& pattern);
// Waits until a window with a matching title is mapped and returns it ("" on time-out).
std::string WaitForWindow(const std::string& pattern, int seconds = 60);
// Gives the window the keyboard, once it can take it (it must be on screen).
bool Focus(const std::string& window);
// The window's frame on screen.
Rect Geometry(const std::string& window);

// A layout file's own size and one of its items' rectangles, read from the source
// tree's Resources/Vokeri.frs/layouts; false when the file or item is not there.
bool LayoutSize(const std::string& layoutFile, int& width, int& height);
bool LayoutItem(const std::string& layoutFile, const std::string& item, Rect& rect);
// Where a layout's content lies on screen in the window that shows it: at the window's
// bottom left, under the menu bar when the window holds it. `scale`: the screen's device
// pixels to a layout pixel (GDK_SCALE).
Rect ContentOnScreen(const std::string& window, const std::string& layoutFile, int scale = 1);
// The on-screen rectangle of an item reached through nested layouts: each step names
// an item of the layout before it, the last the item wanted, e.g.
// {"chli.xml", "pane"}, {"chlipane.xml", "list"}. Empty width when a step is missing.
struct LayoutStep
{
    std::string layoutFile;
    std::string item;
};
Rect ItemOnScreen(const std::string& window, const std::vector<LayoutStep>& path, int scale = 1);

void MoveTo(int x, int y);
void ClickAt(int x, int y);
void ClickAt(const Rect& rect);

// Runs a menu command of the main menu (Resources/Vokeri.frs/menus/main.xml) by its
// code through the keyboard, in the window that holds the menu bar: F10, arrows to
// its menu and item, Return. False when the menu has no such command.
bool ChooseMenuItem(const std::string& window, const std::string& code);
} // namespace desktop
