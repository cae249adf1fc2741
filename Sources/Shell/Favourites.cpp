/*
 * Keeps an ordered list of channel numbers in memory and converts it to and from one
 * comma-separated setting. Load parses the stored text and then pads the list. Set, Add and Remove
 * change memory only, so a change is stored only by a later Save. Duplicates can occur, since
 * padding repeats channel 1000 and Set does not look for them.
 */
#include "Shell/Favourites.h"

#include "IClient.h"
#include "kivText.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace VokeriApplication
{
void Favourites::Load(Vokeri::IClient& engine)
{
    std::string stored = kDefault;
    engine.WriteDefaultSetting(kSetting, stored);
    engine.ReadSetting(kSetting, stored);
    channels = Parse(stored);
    FillPresets();
}

void Favourites::Save(Vokeri::IClient& engine) const
{
    std::string stored = Format(channels);
    engine.WriteSetting(kSetting, stored);
}

bool Favourites::Contains(int channel) const
{
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
}

void Favourites::Set(int n, int channel)
{
    // n must lie from 0 to Count() - 1.
    channels[static_cast<size_t>(n)] = channel;
}

bool Favourites::Add(int channel)
{
    if (Contains(channel))
        return false;
    channels.push_back(channel);
    return true;
}

void Favourites::Remove(int channel)
{
    auto found = std::find(channels.begin(), channels.end(), channel);
    if (found != channels.end())
        channels.erase(found);
    // Later entries move up one place and the padding goes to the end: taking 1002 from the
    // default list leaves 1000,1001,1003,1004,1005,1000.
    FillPresets();
}

std::vector<int> Favourites::Parse(const std::string& stored)
{
    const kivText text(stored.c_str());
    std::vector<int> numbers;
    for (long i = 0; i < text.ItemsCount(','); ++i)
    {
        // strtol saturates where atol's overflow is undefined; what does not fit an int
        // is no channel (cast, it could even turn into a 0).
        const long number = std::strtol(text.Item(i, ',').c_text(), nullptr, 10);
        if (number != 0 && number >= INT_MIN && number <= INT_MAX)
            numbers.push_back(static_cast<int>(number));
    }
    return numbers;
}

std::string Favourites::Format(const std::vector<int>& numbers)
{
    std::string stored;
    for (int number : numbers)
        stored += std::to_string(number) + ",";
    // Drops the comma after the last number; pop_back on an empty string is undefined, hence the
    // test.
    if (!stored.empty())
        stored.pop_back();
    return stored;
}

void Favourites::FillPresets()
{
    while (Count() < kPresets)
        channels.push_back(kFillChannel);
}
}
