/*
 * Gives the font kinds their shared loading steps: building a file name from prefix, id and
 * extension, fetching the data from the resources, and turning it into text or an image. Each step
 * reports failure by returning false, and Refuse prints why a file was turned down.
 */
#include "kivFont.h"

#include "kivBitmap.h"
#include "kivFileDump.h"
#include "kivResources.h"
#include "kivText.h"

#include <cstdio>

long kivFont::GetLineHeight()
{
    return 0;
}

kivText kivFont::FileName(const char* prefix, unsigned long id, const char* extension)
{
    kivText name(prefix);
    name.AddAsSignature(id, false);
    name.Add(extension);
    return name;
}

bool kivFont::ReadFile(kivResources* resources, const kivText& name, kivFileDump& data)
{
    return resources && resources->GetDataFile(name, kivResources::kFonts, data);
}

bool kivFont::ReadText(kivResources* resources, const kivText& name, kivText& text)
{
    kivFileDump data;
    if (!ReadFile(resources, name, data))
        return false;
    text.SetRaw(static_cast<long>(data.GetLength()), static_cast<const char*>(data.GetData()));
    return true;
}

bool kivFont::ReadImage(kivResources* resources, const kivText& name, std::unique_ptr<kivBitmap>& image)
{
    kivFileDump data;
    // ReadFile fails on null resources, so DecodeImage, which uses them unchecked, is not reached
    // then.
    return ReadFile(resources, name, data) && DecodeImage(resources, data, image);
}

bool kivFont::DecodeImage(kivResources* resources, const kivFileDump& data, std::unique_ptr<kivBitmap>& image)
{
    // An existing bitmap is reused and loaded anew; otherwise the caller's pointer takes ownership
    // of a fresh one, which stays there even if loading fails.
    if (!image)
        image.reset(resources->CreateNewBitmap());
    return image && image->Load(&data, nullptr);
}

void kivFont::Refuse(const kivText& name, const kivText& reason)
{
    std::printf("Font file 'fonts/%s' refused: %s\n", name.c_text(), reason.c_text());
}
