#pragma once
#include <string>

// The desktop's Secret Service (through libsecret), where one answers. Each secret is
// kept under one key. Every operation fails fast and quietly when no service runs:
// without a session bus, when nobody owns the service's bus name, or when the
// environment sets VOKERI_NO_SECRET_SERVICE (tests use that).
class SecretStore
{
public:
    virtual ~SecretStore() = default;

    // The session's store, shared by the whole process.
    static SecretStore& Session();

    virtual bool Available();
    virtual bool Store(const std::string& key, const std::string& secret);
    // False when the service is not there or holds nothing under the key.
    virtual bool Lookup(const std::string& key, std::string& secret);

private:
    static bool ServiceAnswers();
};
