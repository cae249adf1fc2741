/*
 * Passes a block's bytes to and from WholeFile, which does the file work.
 */
#include "Block.h"

#include "WholeFile.h"

namespace Vokeri
{

bool Block::Save(std::string const& path) const
{
    return WholeFile::Replace(path, data(), size());
}

bool Block::Load(std::string const& path)
{
    return WholeFile::Read(path, *this);
}

}
