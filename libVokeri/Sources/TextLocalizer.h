#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "LocalizerDatabase.h"
#include "Text.h"

namespace Vokeri
{

// Translates the phrases of a text, each written between "]" and "[", through the text
// database; phrases the database lacks are shown as written and listed as missing.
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
    void GetText(char const* text, std::string& out);
    char const* GetStr(char* text);
    char const* GetAllStr(char* text);
    bool Find(Text& id, Text& translation);

    void AddMissing(Text& id, Text& phrase);
    void LoadMissingTranslate(Text& list);
    bool SaveMissingTranslate(Text& out);

private:
    void TranslatePhrase(Text& phrase, std::string& out);
    bool IsMissing(const Text& id) const;
    void AddMissingLocked(Text& id, Text& phrase);

    std::mutex lock;
    Text missing;       // lines of lookup id, TAB, phrase, CR LF; guarded by lock
    bool missingDirty;  // guarded by lock
    std::unique_ptr<LocalizerDatabase> database; // guarded by lock
};

} // namespace Vokeri
