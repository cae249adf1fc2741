/*
 * Holds data only: one row per layout file, listing the item codes that must be found in it. A
 * window whose content is split over several files has a row for each of them, so its items are
 * spread over the table: tahi.xml holds just "pane", tahipane.xml the "list" and "scro" inside it,
 * and tahirow.xml the items of a row. Codes such as "pane", "list" and "Okay" recur in many files,
 * so a code identifies an item only together with its file.
 */
#pragma once
// The items each window's code looks up by name, by the layout file that holds them: one
// table for the lints of the layouts as kept and as built.
#include <vector>

namespace windowitems
{
// Rows fill this struct by position, so the order of the fields is part of the table's format. The
// first two are both plain strings, and swapping them would still compile.
struct LayoutItems
{
    // The bare file name within the layouts folder. It can't be derived from the window code:
    // registration.xml belongs to "regi", and chli.xml and chde.xml differ from "chLi" and "chDe"
    // in letter case.
    const char* file;
    // Child layouts have an empty string here, not null, so test for emptiness. Compare codes by
    // their text, since equal literals need not share an address.
    const char* window; // the window code whose content the file describes; "" for a child layout
    // The codes are case-sensitive, as "Okay" and "canc" beside "Canc" show. The pointers refer to
    // string literals, which last as long as the program.
    std::vector<const char*> items;
    // Applies to the whole row, not to a single item: true for mainpane.xml, whose long list
    // includes items shown later, yet false for main.xml, which holds just the pane.
    bool shownByItsWindow; // an item hidden until the window fills and shows it
};

// The array takes its length from the rows, so a new layout needs no count to be changed. When a
// window's code starts or stops looking up an item, change the row of the file that really holds
// it, which for a split window is often the child layout. The uspr.xml row, for instance, names
// "med0", "mei0" and "meg0", the codes through which the profile's three modes are read and set.
inline const LayoutItems kLayoutItems[] = {
    {"smsg.xml", "smsg", {"info", "but0", "but1", "but2", "but3"}, true},
    {"usdl.xml", "usdl", {"info", "but0", "but1"}, true},
    {"abou.xml", "abou", {"abt0", "abin", "abt2"}, false},
    {"aboutversions.xml", "", {"abt1"}, false},
    {"tahi.xml", "tahi", {"pane"}, false},
    {"tahipane.xml", "", {"list", "scro"}, false},
    {"tahirow.xml", "", {"star", "dura", "name", "qual", "opco"}, false},
    {"lgin.xml", "lgin", {"unam", "pasw", "mod0", "mod1", "Okay", "Canc", "clea", "Crac", "Reco"}, false},
    {"registration.xml", "regi", {"usna", "pas1", "pas2", "emai", "info", "stts", "prog", "GoRe", "Canc", "Done",
      "clea", "StRe"}, false},
    {"pwch.xml", "pwch", {"pas1", "pas2", "stts", "Okay", "Canc"}, false},
    {"setp.xml", "setp", {"Inps", "Outs", "hotk", "hots", "cbso", "dbsv", "dsup", "flta", "nmau", "enlo", "dxau",
      "inco", "edpo", "Okay", "Canc", "test", "Crac"}, false},
    {"tsta.xml", "tsta", {"run0", "run1", "run2", "run3", "sto0", "sto1", "sto2", "sto3", "lvin", "lvou", "Okay"},
     false},
    {"admr.xml", "admr", {"expl", "Adrq", "Bucr", "Canc"}, false},
    {"admrexpl.xml", "", {"info"}, false},
    {"admi.xml", "admi", {"chin", "chtl", "chti", "doad", "perm", "pero", "advi", "acop", "aco1", "aco2", "aco3",
      "aco4", "aco5", "help", "coat", "coad", "edi1", "reta", "peta", "edi2", "reli", "peli", "edi3", "reex",
      "peex", "edi4", "beco", "beev", "bebr", "adin", "Okay", "Canc", "Rela", "bucr"}, false},
    {"adfc.xml", "adfc", {"chin", "chtl", "chti", "doad", "perm", "pero", "advi", "help", "coat", "coad", "edi1",
      "reta", "peta", "edi2", "beco", "beev", "bebr", "adin", "Okay", "Canc", "Rela", "bucr"}, false},
    {"nume.xml", "nume", {"unam", "icon", "mess", "errs", "send", "canc"}, true},
    {"nuin.xml", "nuin", {"unam", "icon", "send", "canc"}, true},
    {"nuab.xml", "nuab", {"unam", "icon", "send", "canc"}, true},
    {"geow.xml", "geow", {"brow", "name", "auto", "allm", "prev", "next"}, false},
    {"phot.xml", "phot", {"pane"}, false},
    {"photpane.xml", "", {"phim", "cntr", "prev", "next"}, false},
    {"gpss.xml", "gpss", {"gpsu", "city", "lati", "long", "mod0", "gpsd", "Okay", "Canc", "Gmap", "Geob"}, false},
    {"peos.xml", "peos", {"list", "scrl", "Okay", "Canc"}, true},
    {"peosrow.xml", "", {"inde", "name", "onli", "enab", "opco"}, true},
    {"peWi.xml", "peWi", {"pane"}, false},
    {"peWipane.xml", "", {"disp"}, false},
    {"peLi.xml", "peLi", {"pane", "titl", "gogr", "goba"}, true},
    {"peLipane.xml", "", {"grps", "peop", "prof"}, false},
    {"peLigroups.xml", "", {"list", "scro"}, false},
    {"peLipeople.xml", "", {"titl", "sear", "list", "scro", "back", "mesg", "bell"}, false},
    {"peLiprofile.xml", "", {"usna", "usic", "back", "mesg", "bell", "uabu", "qkop", "quik", "grp0", "gna0", "grp5",
      "gna5"}, true},
    {"peLiquick.xml", "", {"titl", "coad", "repi", "lipe", "noad", "aply", "clos"}, false},
    {"peLirow.xml", "", {"sele", "name", "opco", "usic", "acch", "arro", "onli", "bell", "mesg"}, true},
    {"uspr.xml", "uspr", {"usna", "icon", "seic", "emai", "med0", "mei0", "meg0", "Okay", "Canc"}, false},
    {"chli.xml", "chLi", {"pane"}, false},
    {"chlipane.xml", "", {"list", "scro"}, false},
    {"chlirow.xml", "", {"numb", "name", "desc", "usic", "acch", "sele"}, false},
    {"mebx.xml", "mebx", {"pane"}, false},
    {"mebxpane.xml", "", {"list", "scro"}, false},
    {"mebxrow.xml", "", {"meto", "mefr"}, true},
    {"mebxmeto.xml", "", {"mess", "user", "time", "usic", "balo", "mesg", "bell", "hime"}, true},
    {"mebxmefr.xml", "", {"mess", "user", "time", "usic", "balo", "mesg", "bell", "hime"}, true},
    {"chde.xml", "chDe", {"pane"}, false},
    {"chdepane.xml", "", {"name", "desc", "deta", "usic", "chsu"}, false},
    {"chmo.xml", "chmo", {"desc", "des2", "des3", "wurl", "cate", "lang", "hinu", "dkpl", "ippl", "icon", "sedk",
      "seip", "seic", "clea", "Okay", "Canc"}, false},
    {"main.xml", "main", {"pane"}, false},
    {"mainpane.xml", "", {"titl", "inf0", "inft", "infc", "pttT", "onai", "peop", "pein", "chds", "chat", "tilo",
      "tico", "nosd", "talk", "talh", "hold", "fiin", "fidc", "scin", "scdc", "last", "gope", "goch", "nodi",
      "mute", "thru", "atko", "sele", "inpV", "outV", "heim", "chic", "usic", "paDS", "enli", "enta", "yeli",
      "noSV", "noCD", "noCH", "stAD", "stNA", "erSE", "erCE", "mus0", "meti", "meto", "metb", "sign", "disp",
      "vtr1", "riro", "pre0", "pre1", "pre2", "pre3", "pre4", "pre5", "smi0", "smi1", "smi2", "smi3", "smi4",
      "smi5", "smi6", "smi7"}, true},
    {"preset.xml", "", {"freq", "ligh"}, false},
    {"blnd.xml", "blnd", {"disp"}, false},
    {"aupl.xml", "aupl", {"bCho", "bPly", "bStp", "bRew", "scro", "send", "thru", "micl", "tako", "txsw", "loop",
      "titn", "time"}, false},
    {"plut.xml", "plut", {"edmi", "peop", "tile", "bPly", "bStp"}, false},
    {"aure.xml", "aure", {"bCho", "bRec", "bStp", "titn", "time"}, false},
    {"autk.xml", "autk", {"ison", "actr", "acti", "detr", "deti", "lvin"}, false},
    {"spct.xml", "spct", {"spec"}, false},
};
}
