// Gives a decorated container or a painted widget attributes from arbitrary bytes, the
// way layouts bring them, then a value, a press, a drag and a release, and paints it in
// a bitmap view. Input: byte 0 the kind, bytes 1 and 2 the widget's size, byte 3 the
// value, bytes 4 and 5 the drag, then lines "code=value" (four-character codes). The
// widget must never paint outside its own bounds, whatever it was given.
#include "FuzzInput.h"
#include "kivBitmap.h"
#include "kivUiBitmapViewContainer.h"
#include "kivWindowApplication.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
constexpr long kViewSize = 80;
constexpr long kPlace = 8; // the widget's top-left in the view
const char* const kKinds[] = {"iBde", "iDim", "iDbt", "iDck", "iDlv", "iDkn"};

void ApplyAttributes(kivUbo& widget, const uint8_t* data, size_t size)
{
    kivText lines;
    lines.SetRaw(static_cast<long>(size), reinterpret_cast<const char*>(data));
    for (long i = 0; i < lines.LinesCount(); ++i)
    {
        const kivText line = lines.Line(i);
        widget.SetAttribute(line.Item(0, '=').ToSignature(), line.Items(1, 1000, '='));
    }
}

bool Background(kivBitmap& bitmap, long x, long y, const kivColor& background)
{
    kivColor seen;
    bitmap.GetPixel(x, y, &seen);
    return seen.red == background.red && seen.green == background.green && seen.blue == background.blue &&
           seen.alpha == background.alpha;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refusals are reported on standard output; libFuzzer reports on standard error.
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6)
        return 0;
    static kivWindowApplication app;
    auto* view = new kivUiBitmapViewContainer;
    view->Dynamic();
    view->SetApplication(&app);
    view->SetBounds(0, 0, kViewSize, kViewSize);
    view->SetVisible(true, false);
    view->Create();
    const long width = data[1] % 64, height = data[2] % 64;
    kivUbo* widget = view->CreateAndAdd(kivText(kKinds[data[0] % 6]).ToSignature(), kivCode("widg"), kPlace, kPlace,
                                        width, height, 0, 0, "", true);
    FuzzCheck(widget != view->GetDummy());
    ApplyAttributes(*widget, data + 6, size - 6);
    widget->SetBounds(kPlace, kPlace, kPlace + width, kPlace + height);
    widget->SetValue(static_cast<int8_t>(data[3]));
    const kivPoint press(kPlace + width / 2, kPlace + height / 2);
    view->OnMouseDown(press);
    view->OnMouseDragged(kivPoint(press.h + static_cast<int8_t>(data[4]), press.v + static_cast<int8_t>(data[5])));
    view->OnMouseUp(press);
    view->DoUpdate();

    kivBitmap* bitmap = view->getViewBitmap();
    FuzzCheck(bitmap != nullptr);
    kivColor background;
    bitmap->GetPixel(0, 0, &background);
    const kivRect bounds(kPlace, kPlace, kPlace + width, kPlace + height);
    for (long y = 0; y < kViewSize; ++y)
        for (long x = 0; x < kViewSize; ++x)
            if (!bounds.contains(kivRect(x, y, x + 1, y + 1)))
                FuzzCheck(Background(*bitmap, x, y, background));
    view->Exit();
    app.EmptyTrash();
    return 0;
}
