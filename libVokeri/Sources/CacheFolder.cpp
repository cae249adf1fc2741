/*
 * Builds the cache path and requests the folder's creation before handing the path out.
 */
#include "CacheFolder.h"

#include "SystemFolders.h"

namespace Vokeri
{

Text CacheFolder::Make()
{
    const std::string folder = SystemFolders::ApplicationSupportFolder() + "/Vokeri/Cache";
    SystemFolders::EnsureFolder(folder);
    return Text(folder + "/");
}

} // namespace Vokeri
