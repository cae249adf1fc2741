#pragma once
#include <type_traits>
#include <vector>

// A vector of pointers that owns what they point to: EraseAll and the destructor delete
// every element. The base of the engine's lists; owners use the vector's members
// directly. Not copyable, since two owners would delete the same elements.
template <typename Pointer>
class someVector : public std::vector<Pointer>
{
    static_assert(std::is_pointer<Pointer>::value, "someVector owns pointers");

public:
    someVector() = default;
    someVector(const someVector&) = delete;
    someVector& operator=(const someVector&) = delete;
    virtual ~someVector() { DeleteAll(); }

    // Deletes every non-null element, then empties the vector.
    virtual void EraseAll() { DeleteAll(); }

private:
    void DeleteAll()
    {
        for (Pointer element : *this)
            delete element;
        this->clear();
    }
};
