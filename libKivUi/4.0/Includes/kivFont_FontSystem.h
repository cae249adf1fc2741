#pragma once
#include "kivFont.h"
#include "kivText.h"

#include <memory>

class kivUiTextPainter;
class kivXmlChunk;

// A font of the system, named by a description (fonts/fontsystem_<id>.xml):
//   <kiv><content>
//     <allplatforms> <family>name</family> <size>points</size> <bold>0|1</bold>
//                    <italic>0|1</italic> <kerning>n</kerning> </allplatforms>
//     <macho> the same fields, each one given replacing the one above </macho>
//   </content></kiv>
// Every field is optional: Arial, 12 points, regular, kerning 0 (read, not used). Into
// bitmaps texts wrap inside the box; onto objects they are one line whose baseline lies
// at box top + size, unless the box holds two lines or more and the text needs them
// (a line break, or wider than the box): then they wrap inside it from that baseline.
// Main thread only.
class kivFont_FontSystem : public kivFont
{
public:
    kivFont_FontSystem();
    ~kivFont_FontSystem() override;

    bool Load(kivResources* resources, unsigned long id) override;
    // Applies the description; false, with the reason, when its size is not 1 to 1000.
    bool Parse(const kivText& description, kivText& error);

    // On the Cairo context the object hands out during a draw; nothing outside one.
    void DrawTextBox(kivUbo* target, unsigned long flags, const kivRect& box, const kivRect& clip, const kivText& text,
                     const kivColor& colour) override;
    void DrawTextBox(kivBitmap* target, unsigned long flags, const kivRect& box, const kivRect& clip,
                     const kivText& text, const kivColor& colour) override;
    // Both measure the text as one line.
    long GetTextWidth(kivUbo* target, unsigned long flags, const kivText& text) override;
    long GetTextWidth(kivBitmap* target, unsigned long flags, const kivText& text) override;
    long GetLineHeight() override;
    // Nothing: system fonts keep their own spacing.
    void SetFixedWidth(int width) override;
    void SetKerning(int kerning) override;

    const kivText& GetFamily() const { return family; }
    long GetSize() const { return size; }
    bool IsBold() const { return bold; }
    bool IsItalic() const { return italic; }
    long GetKerning() const { return kerning; }

private:
    void ApplySection(const kivXmlChunk& section);
    kivUiTextPainter& Painter();

    kivText family{"Arial"};
    long size = 12;
    bool bold = false;
    bool italic = false;
    long kerning = 0;
    std::unique_ptr<kivUiTextPainter> painter; // made for the fields on first use
};
