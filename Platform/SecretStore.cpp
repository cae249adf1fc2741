/*
 * Keeps passwords in the desktop's secret service through libsecret, filed under a "profile"
 * attribute that holds the caller's key. Store and Lookup both ask Available first and return
 * false when there is no service, so a caller sees an absent service and a failed call alike.
 */
#include "SecretStore.h"

#include <cstdlib>
#include <gio/gio.h>
#include <libsecret/secret.h>
#include <mutex>

namespace
{
const char* const kServiceName = "org.freedesktop.secrets";
// How long to wait for the bus to say whether the service runs, in milliseconds.
const int kProbeTimeout = 500;

const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "org.vokeri.Password",
        SECRET_SCHEMA_NONE,
        {{"profile", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}
}

SecretStore& SecretStore::Session()
{
    static SecretStore store;
    return store;
}

// Asks the bus whether the service's name has an owner, without starting anything.
bool SecretStore::ServiceAnswers()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus)
    {
        g_clear_error(&error);
        return false;
    }
    // The no-auto-start flag and the short time-out keep this a mere question, one that neither
    // launches the service nor waits long for a reply.
    GVariant* reply =
        g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "NameHasOwner", g_variant_new("(s)", kServiceName), G_VARIANT_TYPE("(b)"),
                                    G_DBUS_CALL_FLAGS_NO_AUTO_START, kProbeTimeout, nullptr, &error);
    gboolean owned = FALSE;
    if (reply)
    {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_clear_error(&error);
    g_object_unref(bus);
    return owned;
}

bool SecretStore::Available()
{
    // The environment is read on each call, but the bus is asked only once per process: a service
    // that appears after the first probe stays unnoticed.
    if (std::getenv("VOKERI_NO_SECRET_SERVICE") || !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    static std::once_flag once;
    static bool answers = false;
    std::call_once(once, [] { answers = ServiceAnswers(); });
    return answers;
}

bool SecretStore::Store(const std::string& key, const std::string& secret)
{
    if (!Available())
        return false;
    GError* error = nullptr;
    // An item already stored under the same key is updated, not duplicated.
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "Vokeri password", secret.c_str(), nullptr,
                                   &error, "profile", key.c_str(), nullptr);
    g_clear_error(&error);
    return stored;
}

bool SecretStore::Lookup(const std::string& key, std::string& secret)
{
    if (!Available())
        return false;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "profile", key.c_str(), nullptr);
    g_clear_error(&error);
    // Null means either no such item or an error; in both cases `secret` keeps its old value.
    if (!found)
        return false;
    secret.assign(found);
    // libsecret's own free function clears the password's memory before releasing it, but the copy
    // in `secret` is left to the caller.
    secret_password_free(found);
    return true;
}
