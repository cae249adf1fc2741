#pragma once

// What the harness's talks need of the sound path: a way to begin the microphone's
// sound and to learn when it has played out. Both calls come on the UI thread.
class Microphone
{
public:
    virtual ~Microphone() = default;
    virtual void StartMicrophone() = 0;
    virtual bool MicrophoneDone() const = 0;
};
