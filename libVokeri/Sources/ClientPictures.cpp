// The facade's pictures: the current channel's header picture, the uploads of the
// user's and the channel's pictures, and the channel photo. UI thread; the uploads
// block for their web requests.
#include "Client.h"

#include "CurrentChannel.h"
#include "Documents.h"
#include "Manager.h"
#include "MessageCodes.h"
#include "PhpRequestes.h"
#include "User.h"

namespace Vokeri
{
namespace
{
constexpr int kUserPicture = 2;
constexpr int kPhotoService = 1;
}

// No server script hands out header pictures, so nothing is asked of the engine: the
// picture is shown once something has put it in the cache.
bool Client::GetChannelImagePath(std::string& path)
{
    Text file;
    file.SetToDocumentsPath().Add("Vokeri/Cache/");
    file.AddStdFormat("header_%04d.jpg", CurrentChannel::Number());
    path = file;
    return file.PathExists();
}

bool Client::SendImageForUser(std::string& file)
{
    return manager->GetSessionPhp()->PostImage(kUserPicture, GetUserID(), file);
}

bool Client::SendImageForChannel(int kind, std::string& file)
{
    return manager->GetSessionPhp()->PostImage(kind, CurrentChannel::Number(), file);
}

// The engine thread uploads the photo and sends the notice on the push link.
bool Client::PostChannelPhoto(std::string& file)
{
    if (!IsServiceEnabled(kPhotoService))
        return false;
    channelPhotoPath.Set(file);
    QueueCommand(Command::PostChannelPhoto);
    return true;
}

bool Client::ReadChannelPhoto(std::string& file)
{
    const Text path = channelPhotoPath.Get();
    if (path.IsEmpty())
        return false;
    file = path;
    return true;
}

void Client::ReadSystemTemporaryFolder(std::string& folder)
{
    folder = manager->GetDocuments()->BasePath();
}
}
