#pragma once
#include <string>

namespace VokeriApplication
{
// The one rule for addresses that come from outside (service notices, messages, web
// pages) before the client opens them: only http and https addresses in valid UTF-8.
bool IsWebAddress(const std::string& address);
}
