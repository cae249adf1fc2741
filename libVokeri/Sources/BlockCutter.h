#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vokeri
{

// Cuts a byte stream into consecutive blocks of one fixed length, whatever the
// stream's segmentation. Used on one thread; nothing allocates after Reset.
class BlockCutter
{
public:
    // A fresh, empty block of `blockLength` bytes (at least 1).
    void Reset(int blockLength);
    // Takes bytes into the current block and returns how many of `data` it used: all of
    // them, or fewer when the block became complete. A complete block stays readable
    // (Complete, Block) until the next Take starts another.
    size_t Take(const uint8_t* data, size_t length);
    bool Complete() const { return position == buffer.size(); }
    uint8_t* Block() { return buffer.data(); }
    int BlockLength() const { return static_cast<int>(buffer.size()); }

private:
    std::vector<uint8_t> buffer = std::vector<uint8_t>(1);
    size_t position = 0; // bytes of the current block already taken
};

} // namespace Vokeri
