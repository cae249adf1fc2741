#pragma once

// Counts heap allocations (operator new in all its forms) made on the calling thread
// while the counter lives. Real-time code is checked by arming one around the work
// and expecting Count() to stay 0. Other threads are not counted.
//
// Linking this file replaces the global operator new and delete of the test program;
// they forward to malloc and free, so the sanitizers still see every allocation.
class AllocationCounter
{
public:
    AllocationCounter();  // starts counting from 0 on this thread
    ~AllocationCounter(); // stops counting
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long Count() const;
};
