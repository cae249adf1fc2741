#pragma once

namespace Vokeri
{
// The base of every object that crosses a pointer ring between the facade and the
// engine. The virtual destructor lets the side that frees it destroy it completely.
class BaseObject
{
public:
    virtual ~BaseObject() = default;
};
}
