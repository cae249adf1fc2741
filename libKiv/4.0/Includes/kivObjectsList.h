#pragma once
#include "kivObject.h"

#include <list>

// Object pointers in insertion order. The list owns none of the objects: its destructor
// frees its nodes only.
class kivObjectsList : public kivObject, public std::list<kivObject*>
{
public:
    ~kivObjectsList() override = default;
};
