/*
 * Shows one frame of a film, a bitmap with equally high frames stacked from top to bottom. The
 * value picks the frame, and the frame count gives both the frame height and the behaviour's
 * display range.
 */
#include "kivUiBitmapFilmImage.h"

#include "kivBitmap.h"
#include "kivUiBehaviour.h"

#include <algorithm>

namespace
{
constexpr unsigned long kFrames = kivCode("frms");
}

unsigned long kivUiBitmapFilmImage::GetName() const
{
    return kivCode("iBfi");
}

void kivUiBitmapFilmImage::OnUpdate(const kivRect& area)
{
    if (kivBitmap* film = GetFilm())
    {
        // Integer division: a film 100 high with 3 frames gives 33 rows per frame, and the last
        // row is not shown.
        const long frameHeight = film->GetRect().height() / frameCount;
        const long top = frameHeight * frame;
        DrawImage(film, kivRect(0, top, film->GetRect().width(), top + frameHeight), area);
    }
    kivUbo::OnUpdate(area);
}

kivBitmap* kivUiBitmapFilmImage::GetFilm()
{
    return GetFace(kReleasedOff);
}

void kivUiBitmapFilmImage::SetValue(long value)
{
    // C++ keeps the sign in %, hence the second step: with 4 frames, 5 gives 1, and -1 gives -1 +
    // 4 = 3.
    const long shown = (value % frameCount + frameCount) % frameCount;
    if (shown == frame)
        return;
    frame = shown;
    Invalidate();
}

long kivUiBitmapFilmImage::GetValue()
{
    return frame;
}

// A count below 1 would divide the film's height by nothing.
void kivUiBitmapFilmImage::SetAttribute(unsigned long code, long value)
{
    if (code == kFrames)
    {
        frameCount = std::max(value, 1L);
        // Keeps the current frame inside a shorter film.
        frame %= frameCount;
        if (kivUiBehaviour* behaviour = GetBehaviour())
        {
            behaviour->SetDisplayMin(0);
            behaviour->SetDisplayMax(frameCount - 1);
        }
    }
    kivUiBitmapImage::SetAttribute(code, value);
}

bool kivUiBitmapFilmImage::GetAttribute(unsigned long code, kivText& out)
{
    if (code != kFrames)
        return kivUiBitmapImage::GetAttribute(code, out);
    out.Set(frameCount);
    return true;
}

void kivUiBitmapFilmImage::EnumerateAttributeNames(kivText& out)
{
    out.Set("visi,irOf,frms");
}
