#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "LocalizerDatabase.h"
#include "Text.h"

namespace Vokeri
{

// Translates the phrases of a text, each written between "]" and "[", through the text
// database; a phrase the database lacks takes its text from the shipped database (a
// downloaded database may hold fewer keys than the program's own), and one that both
// lack is shown as written and listed as missing.
//
// Threads: the UI thread translates; the engine thread translates too and replaces the
// table at log-in. `lock` makes every operation whole with respect to the other thread:
// a translation sees the whole old table or the whole new one, and a missing line is
// appended whole. GetStr and GetAllStr share one static result and are UI-thread only.
class TextLocalizer
{
public:
    TextLocalizer();
    virtual ~TextLocalizer();
    TextLocalizer(const TextLocalizer&) = delete;
    TextLocalizer& operator=(const TextLocalizer&) = delete;

    void Select(Text language);
    void Load(Text& database);
    // The program's own database, asked for what the loaded one lacks.
    void LoadShipped(Text& database);
    void GetText(char const* text, std::string& out);
    char const* GetStr(char* text);
    char const* GetAllStr(char* text);
    bool Find(Text& id, Text& translation);

    void AddMissing(Text& id, Text& phrase);
    void LoadMissingTranslate(Text& list);
    bool SaveMissingTranslate(Text& out);

private:
    void TranslatePhrase(Text& phrase, std::string& out);
    bool FindLocked(Text& id, Text& translation);
    bool IsMissing(const Text& id) const;
    void AddMissingLocked(Text& id, Text& phrase);

    std::mutex lock;
    Text missing;                                // lines of lookup id, TAB, phrase, CR LF; guarded by lock
    bool missingDirty;                           // guarded by lock
    std::unique_ptr<LocalizerDatabase> database; // guarded by lock
    std::unique_ptr<LocalizerDatabase> shipped;  // guarded by lock
};

} // namespace Vokeri
