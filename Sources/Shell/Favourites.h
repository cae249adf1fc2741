#pragma once
#include <string>
#include <vector>

namespace Vokeri
{
class IClient;
}

namespace VokeriApplication
{
// The user's favourite channels, stored in the setting "ui.favourites" as decimal
// numbers separated by commas ("1000,1001,1002,1003,1004,1005" by default). The first
// kPresets are the main panel's presets; the list never holds fewer, channel 1000
// filling the missing ones. Main thread only.
class Favourites
{
public:
    static constexpr int kPresets = 6;
    static constexpr int kFillChannel = 1000;
    static constexpr const char* kSetting = "ui.favourites";
    static constexpr const char* kDefault = "1000,1001,1002,1003,1004,1005";

    // The stored list (the default when none is stored).
    void Load(Vokeri::IClient& engine);
    void Save(Vokeri::IClient& engine) const;

    int Count() const { return static_cast<int>(channels.size()); }
    // Favourite n; valid for n below Count().
    int At(int n) const { return channels[static_cast<size_t>(n)]; }
    bool Contains(int channel) const;
    void Set(int n, int channel);
    // False when the channel is a favourite already.
    bool Add(int channel);
    // The first favourite equal to the channel goes; the presets stay kPresets.
    void Remove(int channel);

    // The numbers of a stored text, without the zeros (and what is not a number or does
    // not fit an int).
    static std::vector<int> Parse(const std::string& stored);
    static std::string Format(const std::vector<int>& channels);

private:
    void FillPresets();

    std::vector<int> channels;
};
}
