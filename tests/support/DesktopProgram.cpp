/*
 * Runs a program as a child process and acts as its user through shell tools: xdotool finds
 * windows and sends keys and clicks, and gdb shows where a hanging program waits. Places to click
 * are worked out from the layout files, which are searched as text, and from the window's geometry
 * on screen. Nearly everything goes through OutputOf, which waits for its command to finish, and
 * conditions are polled with WaitFor.
 */
#include "DesktopProgram.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace desktop
{
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Setting(const std::string& preferences, const std::string& key)
{
    // The key becomes part of the expression, so characters special to a regex keep their meaning.
    // The white space allowed between the two elements covers files that put each on its own line.
    const std::regex item("<name>" + key + "</name>\\s*<data>([^<]*)</data>");
    std::smatch found;
    return std::regex_search(preferences, found, item) ? found[1].str() : std::string("(none)");
}

std::string OutputOf(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        // A line longer than 255 characters arrives in several chunks, which join up again in the
        // output.
        char chunk[256];
        while (fgets(chunk, sizeof chunk, pipe))
            output += chunk;
        pclose(pipe);
    }
    return output;
}

// The child's options are built from the log member, so log must stay declared before child in the
// class: members are initialised in the order of their declaration.
Program::Program(std::vector<std::string> arguments, std::string logPath)
    : log(std::move(logPath)), child(OptionsFor(std::move(arguments), log))
{
}

// Killed at once at destruction: a test that gives up on a program wants it gone.
ChildProcess::Options Program::OptionsFor(std::vector<std::string> arguments, const std::string& logPath)
{
    ChildProcess::Options options;
    options.arguments = std::move(arguments);
    options.outputFile = logPath;
    options.stopGraceSeconds = 0;
    return options;
}

int Program::Count(const std::string& text) const
{
    const std::string output = Output();
    int count = 0;
    // The search goes on after the end of each hit, so overlapping ones count once: "aa" occurs
    // once in "aaa". The text must not be empty, or the position would never advance.
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

bool Program::WaitForLine(const std::string& text, int seconds) const
{
    // Each poll reads the whole log again, so a line printed before the call counts too.
    return WaitFor([&] { return Printed(text); }, seconds);
}

bool Program::Exited(int seconds)
{
    const bool ended = child.WaitForExit(seconds);
    // The stacks are taken while the program still runs, as gdb needs a live process to attach to.
    // It is not stopped here; that is left to the destructor.
    if (!ended)
        AppendStacks();
    return ended && child.ExitedCleanly();
}

// Where a program that does not end waits: every thread's stack, after its output.
void Program::AppendStacks() const
{
    const std::string stacks =
        OutputOf("gdb -p " + std::to_string(child.Pid()) + " -batch -ex 'thread apply all bt' 2>&1 </dev/null");
    // Opened for appending, so that the program's own output stays in front of the stacks.
    std::ofstream(log, std::ios::app) << "\n--- not ended after the wait; its threads:\n" << stacks;
}

void Xdotool(const std::string& arguments)
{
    OutputOf("xdotool " + arguments + " 2>&1");
}

std::string WindowNamed(const std::string& pattern)
{
    // The pattern stands in single quotes in a shell command, so it must not contain one itself.
    std::string id = OutputOf("xdotool search --onlyvisible --name '" + pattern + "' 2>/dev/null | head -1");
    // The id is pasted into later commands and compared with xdotool's output, so its line end has
    // to go.
    while (!id.empty() && id.back() == '\n')
        id.pop_back();
    return id;
}

std::string WaitForWindow(const std::string& pattern, int seconds)
{
    std::string window;
    WaitFor([&] { return !(window = WindowNamed(pattern)).empty(); }, seconds);
    return window;
}

bool Focus(const std::string& window)
{
    // The request is repeated at each poll, because a window that has just appeared may not take
    // the first one. Success is judged by asking which window has the focus, not by the commands
    // having run.
    return WaitFor([&] {
        Xdotool("windowactivate --sync " + window);
        Xdotool("windowfocus --sync " + window);
        return OutputOf("xdotool getwindowfocus").find(window) == 0;
    });
}

Rect Geometry(const std::string& window)
{
    const std::string shell = OutputOf("xdotool getwindowgeometry --shell " + window);
    std::smatch at;
    Rect rect;
    // Window positions can be negative, sizes cannot. When the window is gone nothing matches and
    // the rectangle stays all zeros.
    if (std::regex_search(shell, at, std::regex("X=(-?\\d+)\\s+Y=(-?\\d+)\\s+WIDTH=(\\d+)\\s+HEIGHT=(\\d+)")))
        rect = {std::stoi(at[1]), std::stoi(at[2]), std::stoi(at[3]), std::stoi(at[4])};
    return rect;
}

namespace
{
std::string Layout(const std::string& file)
{
    return ReadAll(std::string(VOKERI_RESOURCES_SOURCE) + "/Vokeri.frs/layouts/" + file);
}
} // namespace

bool LayoutSize(const std::string& layoutFile, int& width, int& height)
{
    // The content's own size comes before its items.
    const std::string layout = Layout(layoutFile);
    const std::string head = layout.substr(0, layout.find("<itemslist>"));
    std::smatch found;
    if (!std::regex_search(head, found, std::regex("<size>(\\d+),(\\d+)</size>")))
        return false;
    width = std::stoi(found[1]), height = std::stoi(found[2]);
    return true;
}

bool LayoutItem(const std::string& layoutFile, const std::string& item, Rect& rect)
{
    const std::string layout = Layout(layoutFile);
    // The elements must follow each other in this order, name, kind, position, size, with nothing
    // but white space between them.
    const std::regex named(
        "<name>" + item +
        "</name>\\s*<kind>[^<]*</kind>\\s*<position>(-?\\d+),(-?\\d+)</position>\\s*<size>(\\d+),(\\d+)");
    std::smatch found;
    if (!std::regex_search(layout, found, named))
        return false;
    rect = {std::stoi(found[1]), std::stoi(found[2]), std::stoi(found[3]), std::stoi(found[4])};
    return true;
}

Rect ContentOnScreen(const std::string& window, const std::string& layoutFile, int scale)
{
    const Rect frame = Geometry(window);
    int width = 0, height = 0;
    if (!LayoutSize(layoutFile, width, height))
        return {};
    // Measured up from the bottom edge, which leaves out a menu bar at the top: a frame at y 20 of
    // height 330 with a layout of height 300 at scale 1 puts the content at 20 + 330 - 300 = 50.
    return {frame.x, frame.y + frame.height - scale * height, scale * width, scale * height};
}

Rect ItemOnScreen(const std::string& window, const std::vector<LayoutStep>& path, int scale)
{
    if (path.empty())
        return {};
    Rect at = ContentOnScreen(window, path.front().layoutFile, scale);
    for (const LayoutStep& step : path)
    {
        Rect item;
        if (!LayoutItem(step.layoutFile, step.item, item))
            return {};
        // An item's position is relative to the rectangle found so far. From 100,50 at scale 2, an
        // item at 10,5 of size 30,20 lies at 120,60 and measures 60 by 40; the next step starts
        // from there.
        at = {at.x + scale * item.x, at.y + scale * item.y, scale * item.width, scale * item.height};
    }
    return at;
}

void MoveTo(int x, int y)
{
    Xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
}

void ClickAt(int x, int y)
{
    MoveTo(x, y);
    Xdotool("click 1");
}

void ClickAt(const Rect& rect)
{
    ClickAt(rect.CentreX(), rect.CentreY());
}

namespace
{
// Which menu of the bar holds the command, and its place among that menu's items
// (separators are not items to the keyboard).
bool FindInMenu(const std::string& code, int& menu, int& item)
{
    const std::string text = ReadAll(std::string(VOKERI_RESOURCES_SOURCE) + "/Vokeri.frs/menus/main.xml");
    const std::string outer = "</text><menulist>";
    menu = -1;
    // Each marker opens one menu of the bar, counted from 0, and its items are the lines up to the
    // closing tag. An item's tags must therefore share one line with its name. Both results mean
    // something only when true is returned.
    for (size_t at = text.find(outer); at != std::string::npos; at = text.find(outer, at + 1))
    {
        ++menu;
        const size_t end = text.find("</menulist>", at + outer.size());
        const std::string body = text.substr(at + outer.size(), end - at - outer.size());
        std::istringstream lines(body);
        std::string line;
        item = -1;
        while (std::getline(lines, line))
        {
            if (line.find("<item>") == std::string::npos || line.find("<isseparator>") != std::string::npos)
                continue;
            ++item;
            if (line.find("<name>" + code + "</name>") != std::string::npos)
                return true;
        }
    }
    return false;
}
} // namespace

bool ChooseMenuItem(const std::string& window, const std::string& code)
{
    int menu = 0, item = 0;
    // The command is looked up first, so an unknown code returns before the focus is moved or a
    // key is sent.
    if (!FindInMenu(code, menu, item) || !Focus(window))
        return false;
    Xdotool("key --delay 150 F10");
    for (int step = 0; step < menu; ++step)
        Xdotool("key --delay 150 Right");
    // One press more than the index, since the first Down reaches item 0. Menu 2 and item 1 take
    // two presses of Right and two of Down. The result tells that the keys were sent, not that the
    // command has run.
    for (int step = 0; step <= item; ++step)
        Xdotool("key --delay 150 Down");
    Xdotool("key --delay 150 Return");
    return true;
}
} // namespace desktop
