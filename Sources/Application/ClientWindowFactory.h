#pragma once
#include <vector>

class kivObject;

namespace VokeriApplication
{
// The client's windows by four-character window code. Every code of the client is in
// the table; a code whose window class is not built yet makes nothing here, so the
// framework's plain window stands in for it.
class ClientWindowFactory
{
public:
    // A new window of the code's class, owned by the caller; null for a code without one.
    static kivObject* NewWindow(unsigned long code);
    // The codes whose windows have a class of their own, in table order.
    static std::vector<unsigned long> CodesWithClass();
};
}
