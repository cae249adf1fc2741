// The facade's side of translation: the language and the text database chosen at
// start-up (UI thread), and the one replacement of the database by the server's newer
// copy at the first log-in of a run (engine thread). The engine's folder is the user's
// application-support folder followed by "Vokeri/":
//
//   VokeriOverrideLocale.txt   optional; its first two characters name the language
//   VokeriLocalization.xml     the engine's copy of the database, without its check
//
// A downloaded database is the database text followed by the eight-hex-digit CRC text
// of it (Checksum::CrcText).
#include "Client.h"

#include "Checksum.h"
#include "Groups.h"
#include "LocalizerDatabase.h"
#include "Manager.h"
#include "PhpRequestes.h"
#include "Settings.h"
#include "TextLocalizer.h"

namespace Vokeri
{
namespace
{
constexpr long kCheckLength = 8;

Text EngineFile(const char* name)
{
    Text path;
    path.SetToDocumentsPath().Add("Vokeri/").Add(name);
    return path;
}

Text ChosenLanguage(const Settings& settings)
{
    Text language;
    if (language.Load(EngineFile("VokeriOverrideLocale.txt")))
        return language;
    if (settings.GetValueFloat("public.prefersenglish") == 0)
        return Versions::LocaleGetLanguage();
    return "en";
}

// The downloaded text's database when its check matches and it holds at least one
// translation; false for anything else, so a damaged download never replaces the
// database in use.
bool CheckedDatabase(const Text& download, Text& database)
{
    if (download.Length() <= kCheckLength)
        return false;
    const Text body = download.Left(download.Length() - kCheckLength);
    Text check;
    Checksum::CrcText(body, check);
    if (!check.IsEqual(download.Right(kCheckLength)))
        return false;
    LocalizerDatabase probe;
    Text copy = body;
    probe.Load(copy);
    if (probe.Count() == 0)
        return false;
    database = body;
    return true;
}
}

void Client::Localize(std::string& text, std::string& out)
{
    textLocalizer->GetText(text.c_str(), out);
}

void Client::LocalizeSetup(std::string& xml)
{
    textLocalizer->Select(ChosenLanguage(*manager->GetSettings()));
    Text shipped(xml);
    textLocalizer->LoadShipped(shipped);
    Text database;
    if (!database.Load(EngineFile("VokeriLocalization.xml")))
        database = xml;
    textLocalizer->Load(database);
    Text noMissing;
    textLocalizer->LoadMissingTranslate(noMissing);
    groups->CompleteDefaults();
}

// Engine thread, during the log-in. Only the first items of the stamps are compared
// ("4711,3" equals "4711,1"). TextLocalizer swaps the table whole, so a translation on
// the UI thread sees the old database or the new one.
void Client::CheckUpdateLocalizationDatabase(Text stamp)
{
    if (!textDatabaseCheckPending || stamp.IsEmpty())
        return;
    textDatabaseCheckPending = false;
    std::string own;
    textLocalizer->GetText("]*VERSIONTIMESTAMP[", own);
    if (Text(own).Item(0, ',').IsEqual(stamp.Item(0, ',')))
        return;
    Text download;
    Text database;
    if (!manager->GetSessionPhp()->ReceiveLocalizationDatabase(download) || !CheckedDatabase(download, database))
        return;
    database.Save(EngineFile("VokeriLocalization.xml"));
    textLocalizer->Load(database);
    Text noMissing;
    textLocalizer->LoadMissingTranslate(noMissing);
}
}
