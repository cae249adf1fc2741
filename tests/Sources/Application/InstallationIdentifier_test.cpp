/*
 * Pins down the text that identifies an installation, from its parts up to what the client sends.
 * A token of 16 hex digits, made from the time and a random number, is joined with a scrambled
 * network address and a check byte. The token is stored in the engine's settings on the first
 * build and read back later, so the identifier depends on that setting surviving. RecordingClient
 * stands in for the engine, holding the settings and recording the calls, and the address reader
 * can be pointed at a folder of made-up interfaces.
 */
#include "Application/InstallationIdentifier.h"

#include "Application/ClientIdentity.h"
#include "RecordingClient.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

using VokeriApplication::ClientIdentity;
using VokeriApplication::InstallationIdentifier;

// Worked out by hand from the format: the machine digits are the low four bits of the
// running sum of the complements of the address digits; the check byte is the
// complement of the seed plus every byte before it.
TEST(InstallationIdentifierTest, GoldenIdentifiers)
{
    // In the first row the address starts 1, 7: the complement of 1 is 14, giving E, and adding 8,
    // the complement of 7, makes 22, whose low four bits give 6.
    const struct
    {
        const char* token;
        const char* address;
        const char* identifier;
    } cases[] = {
        {"5F3A1C2B0A0B0C0D", "178432995477", "5F3A1C2B0A0B0C0D.E6D8417D72A2.38"},
        {"0000000000000000", "000000000000", "0000000000000000.FEDCBA987654.B0"},
        {"FFFFFFFFFFFFFFFF", "0A1B2C3D4E5F", "FFFFFFFFFFFFFFFF.FDB851D83D70.68"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallationIdentifier::Compose(c.token, c.address), c.identifier) << c.address;
}

TEST(InstallationIdentifierTest, TheTokenIsTheTimeAndItsProductWithTheRandomNumber)
{
    // The product keeps its low 32 bits: 0x5F3A1C2B times 3 is 0x11DAE5481, so the leading 1 is
    // dropped.
    EXPECT_EQ(InstallationIdentifier::MakeToken(0x5F3A1C2B, 3), "5F3A1C2B1DAE5481");
    EXPECT_EQ(InstallationIdentifier::MakeToken(0x5F3A1C2B, 0x10000), "5F3A1C2B1C2B0000") << "the product wraps";
    // Two equal draws in a row are possible by chance, so up to eight more are tried before the
    // test fails.
    const uint32_t first = InstallationIdentifier::RandomNumber();
    bool differs = false;
    for (int i = 0; i < 8 && !differs; ++i)
        differs = InstallationIdentifier::RandomNumber() != first;
    EXPECT_TRUE(differs) << "random numbers from the system, not an unseeded generator";
}

TEST(InstallationIdentifierTest, TheTokenIsMadeOnceAndTheIdentifierStaysTheSame)
{
    RecordingClient engine;
    const std::string first = InstallationIdentifier::Build(engine);
    const std::string token = engine.settings[InstallationIdentifier::kTokenSetting];
    ASSERT_EQ(token.size(), 16u);
    EXPECT_EQ(InstallationIdentifier::Build(engine), first);
    EXPECT_EQ(engine.Count("WriteSetting"), 1);
    // 16 token digits, a dot, 12 address digits, a dot and 2 check digits make 32, which puts the
    // dots at 16 and 29.
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first[16], '.');
    EXPECT_EQ(first[29], '.');
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{16}\\.[0-9A-F]{12}\\.[0-9A-F]{2}")));
    EXPECT_EQ(first.substr(0, 16), token);
    engine.settings[InstallationIdentifier::kTokenSetting] = "";
    InstallationIdentifier::Build(engine);
    EXPECT_EQ(engine.Count("WriteSetting"), 2) << "a cleared token is made anew";
}

TEST(InstallationIdentifierTest, TheClientSendsItsNameVersionAndIdentifier)
{
    RecordingClient engine;
    engine.settings["session_last"] = "5F3A1C2B0A0B0C0D";
    ClientIdentity::Send(engine);
    // The address is read from the machine running the test, so the expected text has to be
    // composed here and cannot be a constant.
    const std::string expected =
        InstallationIdentifier::Compose("5F3A1C2B0A0B0C0D", InstallationIdentifier::ReadMACAddress());
    EXPECT_TRUE(engine.Called("SetVersions(VokeriClient, 3.0.2.0-100623-110712-release, " + expected + ")"));
}

// Interfaces as the system lists them, in a folder of the test's own.
TEST(InstallationIdentifierTest, TheAddressIsThatOfTheFirstEthernetDevice)
{
    TempFolder folder;
    auto add = [&](const char* name, const char* type, const char* address, bool device) {
        const std::filesystem::path at = folder / name;
        std::filesystem::create_directories(at);
        TempFolder::WriteFile(at / "type", std::string(type) + "\n");
        TempFolder::WriteFile(at / "address", std::string(address) + "\n");
        if (device)
            std::filesystem::create_directories(at / "device");
    };
    const std::string root = folder / "";
    EXPECT_EQ(InstallationIdentifier::ReadMACAddress(root), "178432995477") << "no interfaces";
    EXPECT_EQ(InstallationIdentifier::ReadMACAddress(root + "missing"), "178432995477");
    // Each of these three fails for its own reason: lo has another type and no device folder, br0
    // has no device folder, and wlan0 has an all-zero address.
    add("lo", "772", "00:00:00:00:00:00", false);
    add("br0", "1", "02:42:ac:11:00:01", false);
    add("wlan0", "1", "00:00:00:00:00:00", true);
    EXPECT_EQ(InstallationIdentifier::ReadMACAddress(root), "178432995477") << "no device with an address";
    // Created out of order on purpose: enp0 sorts first but has no valid address, and eth0 wins
    // over eth1 by name although it was added later.
    add("eth1", "1", "a4:bb:6d:01:02:03", true);
    add("eth0", "1", "3c:7c:3f:aa:bb:cc", true);
    add("enp0", "1", "garbage", true);
    EXPECT_EQ(InstallationIdentifier::ReadMACAddress(root), "3C7C3FAABBCC");
}
