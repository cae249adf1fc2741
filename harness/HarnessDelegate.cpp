/*
 * Turns the engine's callbacks into timestamped lines on stdout and records the milestones of a
 * session in the tally. Sounds are fetched in two steps, size first and bytes second, both through
 * ReadSound, which reads the file afresh each time. The audio callbacks leave printing and the
 * tally alone and add to atomic counters, so the audio thread does not wait for the console.
 */
#include "HarnessDelegate.h"

#include "EventLoop.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

HarnessDelegate::HarnessDelegate(std::string name, std::string soundFolder)
    : name(std::move(name)), soundFolder(std::move(soundFolder))
{
}

void HarnessDelegate::Say(const char* format, ...)
{
    // Set by the first call in the process and shared by all instances, so times count from the
    // first line: one printed 2.5 s later shows 2.500.
    static const int64_t start = EventLoop::MonotonicMicroseconds();
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 255 characters is cut off here, which bounds what a long position string can
    // print.
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    std::printf("[%s %7.3f] %s\n", name.c_str(), (EventLoop::MonotonicMicroseconds() - start) / 1e6, line);
    // Flushed line by line, so a log file read while the process still runs holds what was said so
    // far.
    std::fflush(stdout);
}

void HarnessDelegate::OnConnected()
{
    // Stays set after a log-out, as OnDisconnected leaves the tally alone: it tells that a log-in
    // happened, not that it lasts.
    tally.loggedIn = true;
    Say("logged in");
}

void HarnessDelegate::OnDisconnected()
{
    Say("logged out");
}
void HarnessDelegate::OnConnectFailed()
{
    Say("log-in failed: no usable reply");
}
void HarnessDelegate::OnConnectWrongUsernameOrPassword()
{
    tally.logInRefused = true;
    Say("log-in refused: wrong user name or password");
}
void HarnessDelegate::OnAutoConnecting()
{
    Say("reconnecting");
}

void HarnessDelegate::OnChannelChanged(int channel)
{
    tally.channel = channel;
    Say("channel changed to %d", channel);
}

void HarnessDelegate::OnTalkStarts()
{
    tally.talkStarted = true;
    Say("own talk started");
}

void HarnessDelegate::OnTalkEnds()
{
    tally.talkEnded = true;
    Say("own talk ended");
}

void HarnessDelegate::OnTalkStartAck()
{
    tally.talkAcknowledged = true;
    Say("talk acknowledged by the server");
}

void HarnessDelegate::OnTalkEnabled()
{
    Say("talking possible");
}
void HarnessDelegate::OnTalkDisabled()
{
    Say("talking not possible");
}
void HarnessDelegate::OnChannelPeopleChanged()
{
    Say("people on the channel changed");
}
void HarnessDelegate::OnServerDataRunning(bool running)
{
    Say("web request %s", running ? "started" : "ended");
}
void HarnessDelegate::OnChannelDataRunning(bool running)
{
    Say("push data %s", running ? "flowing" : "stopped");
}

void HarnessDelegate::OnChannelConnected(bool connected)
{
    // Unlike the talk flags this follows the latest state, so a closed link clears it.
    tally.channelConnected = connected;
    Say("push link %s", connected ? "confirmed" : "closed");
}

void HarnessDelegate::OnServiceMessage()
{
    Say("server notices wait");
}

int HarnessDelegate::OnGetResourceSize(std::string& resource)
{
    std::string bytes;
    // -1 tells a refused or unreadable name from an empty file, whose size is 0.
    return ReadSound(resource, bytes) ? static_cast<int>(bytes.size()) : -1;
}

bool HarnessDelegate::OnLoadResource(std::string& resource, void* buffer, int size)
{
    std::string bytes;
    // The file may have changed since its size was asked; unless the byte count equals `size`,
    // nothing is copied into the buffer.
    if (!ReadSound(resource, bytes) || static_cast<int>(bytes.size()) != size)
        return false;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return true;
}

// Only plain names: a resource name never reaches outside the sound folder.
bool HarnessDelegate::ReadSound(const std::string& resource, std::string& bytes) const
{
    // Refuses the empty name, "a/b.raw" and names with a leading dot such as "..".
    if (resource.empty() || resource.find('/') != std::string::npos || resource[0] == '.')
        return false;
    std::ifstream file(soundFolder + "/" + resource, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

void HarnessDelegate::OnSignal(float strength)
{
    Say("signal %.2f", strength);
}
void HarnessDelegate::OnChannelInfoChanged()
{
    Say("channel record changed");
}
void HarnessDelegate::OnSessionError()
{
    Say("session error");
}
void HarnessDelegate::OnChannelError()
{
    Say("push link error");
}
void HarnessDelegate::OnChannelFull()
{
    Say("channel full");
}

void HarnessDelegate::OnChannelEvent(Vokeri::ChannelEventInfo& event)
{
    Say("channel event %d of user %d", event.kind, event.userId);
}

void HarnessDelegate::OnReceivedGPSUpdate(int user)
{
    Say("position of user %d", user);
}
void HarnessDelegate::OnReceivedPhotoUpdate(int user)
{
    Say("channel photo from user %d", user);
}
void HarnessDelegate::OnUserMessagesListUpdated()
{
    Say("message history changed");
}
void HarnessDelegate::OnReceivedTalkYield(int user)
{
    Say("user %d asks the talker to yield", user);
}
void HarnessDelegate::OnTalkEnabledByTimeout()
{
    Say("talking possible: the other talker timed out");
}
void HarnessDelegate::OnReadCurrentGpsPosition(std::string&)
{
    Say("position asked (none here)");
}
void HarnessDelegate::OnUpdateUiGpsPosition(std::string& position)
{
    Say("position sent: %s", position.c_str());
}

void HarnessDelegate::OnAudioTransmitting(float*, int count)
{
    // Relaxed order is enough, as the counter guards no other data.
    sentSamples.fetch_add(count, std::memory_order_relaxed);
}

void HarnessDelegate::OnAudioReceiving(float* samples, int count)
{
    receivedSamples.fetch_add(count, std::memory_order_relaxed);
    float peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::fmax(peak, std::fabs(samples[i]));
    // The loudest sample decides for the whole block: with a peak of 0.5 all its samples count as
    // heard, with 0.0005 none do.
    if (peak > 1e-3f)
        heardSamples.fetch_add(count, std::memory_order_relaxed);
}
