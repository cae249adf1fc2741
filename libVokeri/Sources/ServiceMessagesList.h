#pragma once
#include "ServiceMessageData.h"
#include "someVector.h"

namespace Vokeri
{

// The server notices of one message fetch, carried from the web API to the engine's
// notice ring on the engine thread; never saved.
class ServiceMessagesList : public someVector<ServiceMessageData*>
{
};

} // namespace Vokeri
