/*
 * Reads the command line in one pass, then checks how the options combine. Parse sorts each
 * argument: desktop options are skipped with their value, others without "--" are ignored, flags
 * are set, and the rest goes to Take with the argument after it. Take stores texts as given and
 * sends numbers through helpers that write their result on success alone. A repeated option keeps
 * its last value.
 */
#include "HarnessOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
bool IsFlag(const std::string& option)
{
    return option == "--info" || option == "--talk" || option == "--device";
}

bool IsDesktopOption(const std::string& argument)
{
    return argument == "-prefspath" || argument == "-user" || argument == "-pass";
}

// A whole decimal number from 1 to `highest`, all of the text.
bool ParseCount(const std::string& text, long highest, int& out)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old value would refuse a good
    // number.
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // With `highest` 65535, "8080" passes while "0", "70000" and "80x" are refused; the upper
    // bound also keeps the cast to int exact.
    if (errno != 0 || *end != '\0' || value < 1 || value > highest)
        return false;
    out = static_cast<int>(value);
    return true;
}

// A finite number above 0, all of the text.
bool ParseSeconds(const std::string& text, double& out)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", hence isfinite.
    if (text.empty() || errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0)
        return false;
    out = value;
    return true;
}

// Returns false in each case, so callers can chain it with || after a failed parse.
bool Malformed(const std::string& option, const std::string& value, const char* wanted, std::string& error)
{
    error = "'" + option + "' takes " + wanted + ", not '" + value + "'";
    return false;
}
}

// `error` must come in empty: nothing here clears it, and Check takes an empty text as success.
bool HarnessOptions::Parse(int argc, char** argv, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (IsDesktopOption(argument))
            ++i;
        else if (argument.compare(0, 2, "--") != 0)
            continue;
        else if (IsFlag(argument))
        {
            info = info || argument == "--info";
            talk = talk || argument == "--talk";
            device = device || argument == "--device";
        }
        else if (!Take(argument, i + 1 < argc ? argv[++i] : nullptr, error))
            return false;
    }
    return Check(error);
}

// An option with its value (null: none followed); false with `error` for an unknown
// option, a missing value or a malformed one.
bool HarnessOptions::Take(const std::string& option, const char* given, std::string& error)
{
    // The two arrays run in parallel: index 2 is `name` and "--name". A new text option needs an
    // entry in both and a higher loop bound.
    std::string* const texts[] = {&mic, &speaker, &name, &input, &output, &ops};
    const char* const textOptions[] = {"--mic", "--speaker", "--name", "--input", "--output", "--ops"};
    const char* const numberOptions[] = {"--channel", "--talks", "--seconds", "--service"};
    int text = -1;
    for (int n = 0; n < 6; ++n)
        text = option == textOptions[n] ? n : text;
    bool number = false;
    for (const char* known : numberOptions)
        number = number || option == known;
    if (text < 0 && !number)
    {
        error = "unknown option '" + option + "'";
        return false;
    }
    // Reached when the command line ends after the option; otherwise the next argument is the
    // value, even one like "--talk".
    if (!given)
    {
        error = "'" + option + "' needs a value";
        return false;
    }
    const std::string value = given;
    if (text >= 0)
        *texts[text] = value;
    else if (option == "--channel")
        return ParseCount(value, INT_MAX, channel) || Malformed(option, value, "a channel number above 0", error);
    else if (option == "--talks")
        return ParseCount(value, INT_MAX, talks) || Malformed(option, value, "a whole number above 0", error);
    else if (option == "--seconds")
        return ParseSeconds(value, seconds) || Malformed(option, value, "a number of seconds above 0", error);
    else
        return TakeService(value) || Malformed(option, value, "HOST:PORT", error);
    return true;
}

bool HarnessOptions::TakeService(const std::string& value)
{
    // No default port: a guessed 80 would reach whatever else listens there.
    const size_t colon = value.rfind(':');
    // The last colon splits, so "::1:8080" gives host "::1" and port 8080; ":8080" and "host" are
    // refused before a port is read.
    if (colon == 0 || colon == std::string::npos || !ParseCount(value.substr(colon + 1), 65535, servicePort))
        return false;
    serviceHost = value.substr(0, colon);
    return true;
}

bool HarnessOptions::Check(std::string& error) const
{
    // Runs after the whole line is read, so the order of the options does not matter.
    if (device && (!mic.empty() || !speaker.empty()))
        error = "'--device' takes no '--mic' and no '--speaker'";
    else if (talk && !device && mic.empty())
        error = "'--talk' needs '--mic' (or '--device')";
    return error.empty();
}
