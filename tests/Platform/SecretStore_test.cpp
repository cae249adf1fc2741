/*
 * Checks that a secret store without a usable service reports itself unavailable and fails to
 * store or look up, leaving the caller's string alone. Each case sets two environment variables
 * through scope guards, asks for the store and makes the same calls. The guards put the
 * environment back before the next case.
 */
#include "SecretStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Sets or clears an environment variable for one scope.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : name(name)
    {
        const char* old = std::getenv(name);
        hadOld = old != nullptr;
        // Copied, because changing the variable may invalidate the text getenv returned.
        if (old)
            oldValue = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        // The flag tells a variable that was unset from one that was set but empty.
        if (hadOld)
            setenv(name, oldValue.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* name;
    bool hadOld = false;
    std::string oldValue;
};
}

TEST(SecretStore, WithoutAServiceEveryOperationFailsQuietly)
{
    struct Case
    {
        const char* label;
        const char* bus;
        const char* disabled;
    } cases[] = {
        {"no session bus", nullptr, nullptr},
        {"disabled by the environment", "unix:path=/nonexistent/bus", "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", c.bus);
        ScopedVariable disabled("VOKERI_NO_SECRET_SERVICE", c.disabled);
        SecretStore& store = SecretStore::Session();
        EXPECT_FALSE(store.Available());
        EXPECT_FALSE(store.Store("profile", "secret"));
        std::string secret = "untouched";
        EXPECT_FALSE(store.Lookup("profile", secret));
        EXPECT_EQ(secret, "untouched");
    }
}
