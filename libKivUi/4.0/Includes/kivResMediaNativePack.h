#pragma once
#include "kivResMediaPack.h"

// The back end for resources of the platform's own kind, found by number. Linux has no
// such resources: nothing loads through it, so the start-up search passes on.
class kivResMediaNativePack : public kivResMediaPack
{
public:
    bool Load(unsigned long id, long param) override;
    using kivResMediaPack::Load;
};
