#pragma once
#include <string>

#include "World.h"

// Seeds a World from a text file, or from the built-in default world.
class WorldFile
{
public:
    // Fills `world` from the seed text; on a bad line the world is left as it was and
    // `error` says which line and why.
    static bool Parse(const std::string& text, World& world, std::string& error);
    static bool Load(const std::string& path, World& world, std::string& error);
    // A few registered accounts with known passwords, a handful of channels including
    // 1000, people present, a message and a notice, two cities and a text database.
    static void LoadDefault(World& world);

    static const char* const kDefaultWorld;
};
