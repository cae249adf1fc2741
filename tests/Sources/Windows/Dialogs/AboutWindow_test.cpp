/*
 * Opens the About window through the fixture and checks its texts, title and attributes as they
 * stand after opening.
 */
#include "Windows/Dialogs/AboutWindow.h"

#include "Windows/WindowFixture.h"

#include <gtest/gtest.h>

using namespace windowtest;
using VokeriApplication::AboutWindow;

namespace
{
class AboutWindowTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        app.Register<AboutWindow>("abou");
        WindowFixture::SetUp();
        window = Open<AboutWindow>("abou");
        ASSERT_NE(window, nullptr);
    }

    Headless<AboutWindow>* window = nullptr;
};
}

TEST_F(AboutWindowTest, ShowsTheProductTheVersionsAndTheMaker)
{
    const std::string product = Text(window->GetItemNamed(kivCode("abt0")));
    // The address must be everything after the first carriage return. Without one, npos + 1 wraps
    // to 0 and the whole text is compared, which then fails unless it is the bare address.
    EXPECT_EQ(product.substr(product.find('\r') + 1), AboutWindow::kProductWebAddress);
    EXPECT_NE(product.find("Vokeri"), std::string::npos);
    EXPECT_EQ(Text(window->GetItemNamed(kivCode("abin"), kivCode("abt1"))),
              "Client 3.0.2.0 \r(100623 110712)\r\rEngine 3.0.2.0 \r(100623 111458)");
    const std::string maker = Text(window->GetItemNamed(kivCode("abt2")));
    EXPECT_EQ(maker.substr(maker.find('\r') + 1), AboutWindow::kMakerWebAddress);
    // The check above would also pass with an empty first line; this one rules that out.
    EXPECT_NE(maker.find('\r'), 0u) << "a notice line comes first";
}

TEST_F(AboutWindowTest, ItsTitleIsTranslatedAndItCannotBeMinimised)
{
    EXPECT_EQ(Text(window), "About Vokeri");
    EXPECT_FALSE(window->Attributes().Has(kivCode("Mini")));
    EXPECT_FALSE(window->Attributes().Has(kivCode("Modl")));
}
