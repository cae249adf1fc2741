// The framework's formatter over arbitrary format strings. A C argument list cannot
// say how many arguments it holds, so the formats run against an argument source that
// never runs out: each read takes the next value of a fixed, safe table of its type.
#include "kivText.h"
#include "kivTextFormatter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
class EndlessArguments : public kivFormatArguments
{
public:
    int Int() override
    {
        static const int kValues[] = {0, 1, -1, 42, 2147483647, -2147483647 - 1, 4096, -4096, 0x41420043};
        return kValues[next++ % (sizeof kValues / sizeof kValues[0])];
    }
    long Long() override
    {
        static const long kValues[] = {0L, -1L, 5000000000L, -9223372036854775807L - 1};
        return kValues[next++ % (sizeof kValues / sizeof kValues[0])];
    }
    const void* Pointer() override { return reinterpret_cast<const void*>(static_cast<uintptr_t>(next++ * 0x1000)); }
    const char* String() override
    {
        static const char* const kValues[] = {"", "abc", nullptr, "a much longer string with spaces"};
        return kValues[next++ % (sizeof kValues / sizeof kValues[0])];
    }
    const kivText* Text() override
    {
        static const kivText kEmpty;
        static const kivText kShort("text");
        const kivText* values[] = {&kShort, nullptr, &kEmpty};
        return values[next++ % 3];
    }
    double Double() override
    {
        static const double kValues[] = {0.0, -1.5, 1e300, 3.25};
        return kValues[next++ % (sizeof kValues / sizeof kValues[0])];
    }

private:
    size_t next = 0;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string format(reinterpret_cast<const char*>(data), size);
    std::string out;
    EndlessArguments arguments;
    kivTextFormatter::Append(out, format.c_str(), arguments);
    // Each format character gives at most one padded piece.
    const size_t bound = (format.size() + 1) * (kivTextFormatter::kMaxWidth + 64);
    if (out.size() > bound)
        std::abort();
    return 0;
}
