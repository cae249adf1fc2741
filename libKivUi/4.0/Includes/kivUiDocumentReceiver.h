#pragma once

class kivPath;

// What the application needs of a window to hand it a document to open (a file named
// on the command line). Windows implement it; the application gives each document to
// the front non-floating window. Event-loop thread only.
class kivUiDocumentReceiver
{
public:
    virtual ~kivUiDocumentReceiver() = default;
    virtual void OnOpenDocument(kivPath& path) = 0;
};
