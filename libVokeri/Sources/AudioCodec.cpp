#include "AudioCodec.h"

#include "AudioCodec_44K_16bit.h"
#include "AudioCodec_Adpcm.h"
#include "AudioCodec_Gsm.h"
#include "AudioCodec_Gsm2.h"
#include "AudioCodec_plain.h"

namespace Vokeri
{

AudioCodec* AudioCodec::NewIndex(unsigned int index)
{
    switch (index)
    {
    case 0:
        return new AudioCodec_plain();
    case 1:
        return new AudioCodec_44K_16bit();
    case 8:
        return new AudioCodec_Adpcm();
    case 9:
        return new AudioCodec_Gsm();
    case 11:
        return new AudioCodec_Gsm2();
    default:
        return nullptr;
    }
}

const char* AudioCodec::GetName(unsigned int index)
{
    switch (index)
    {
    case 0:
        return "Float 44K";
    case 1:
        return "44K 16bit";
    case 8:
        return "8K Adpcm";
    case 9:
        return "Gsm";
    case 11:
        return "Gsm4K";
    default:
        return nullptr;
    }
}

bool AudioCodec::Reject()
{
    ++rejectedFrames;
    return false;
}

}
