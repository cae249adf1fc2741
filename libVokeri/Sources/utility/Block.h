#pragma once
#include <string>
#include <vector>

namespace Vokeri
{

// A byte vector read from and written to whole files; it carries pictures.
class Block : public std::vector<unsigned char>
{
public:
    // Replaces the file whole (through a temporary file and a rename; mode 0600).
    bool Save(std::string const& path) const;
    // False when the file cannot be opened or reads short; the block is then unchanged.
    bool Load(std::string const& path);
};

}
