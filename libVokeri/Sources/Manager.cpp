#include "Manager.h"

#include "AudioBuffer.h"
#include "AudioCodec.h"
#include "AudioLevel.h"
#include "ChannelEvents.h"
#include "ChannelsList.h"
#include "Documents.h"
#include "EnginePushHost.h"
#include "PhpRequestes.h"
#include "PushServerConnection.h"
#include "Settings.h"
#include "User.h"

namespace Vokeri
{
namespace
{
constexpr int kStreamRate = 8000;

// Written by the first Get (UI thread, before any other thread runs) and by
// ResetForTests; read by every thread afterwards.
Manager* instance = nullptr;
} // namespace

Manager* Manager::Get()
{
    if (instance == nullptr)
        instance = new Manager;
    return instance;
}

void Manager::ResetForTests()
{
    delete instance;
    instance = nullptr;
}

Manager::Manager()
    : settings(new Settings), streamIn(new AudioBuffer), streamOut(new AudioBufferTrigStream), meterIn(new AudioLevel),
      meterOut(new AudioLevel), pushHost(new EnginePushHost(*this)),
      pushConnection(new PushServerConnection(*pushHost)), userData(new User), responseQueue(new ResponseMessages),
      commandQueue(new RequestMessages), toAudioQueue(new ToAudioMessages),
      mainPhp(new PhpRequestes(responseQueue.get())), sessionPhp(new PhpRequestes(responseQueue.get())),
      channelEvents(new ChannelEvents(*userData, *responseQueue, channelEventRecord)), documents(new Documents),
      channelsList(new ChannelsList)
{
    streamIn->SetSampleRate(kStreamRate);
    streamOut->SetSampleRate(kStreamRate);
}

// The push connection goes first: closing it still reaches its host and the response
// queue. The other members go in reverse order, channel events before the user data.
Manager::~Manager()
{
    pushConnection.reset();
}

void Manager::SetCodec(AudioCodec* newCodec)
{
    codec.Replace(newCodec);
}
} // namespace Vokeri
