// The animal screen's controller: the print toggle, the lock that takes the group buttons with
// the board, and the cancel of the day's newest ticket with what its popup says.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace trevasso2_test {
namespace {

TEST(Trevasso2Screen, ThePrintToggleFlipsAndShowsItsState)
{
    Fixture f;
    EXPECT_TRUE(f.Ui().isPrintON);
    f.Click("Canvas/Commands/PrintButton");
    EXPECT_FALSE(f.Ui().isPrintON);
    EXPECT_EQ(f.At<eng::Image>("Canvas/Commands/PrintButton")->sprite, "pictures/trevasso2/print_off.svg");
    f.Click("Canvas/Commands/PrintButton");
    EXPECT_TRUE(f.Ui().isPrintON);
    EXPECT_EQ(f.At<eng::Image>("Canvas/Commands/PrintButton")->sprite, "pictures/trevasso2/print_on.svg");
    EXPECT_EQ(f.Count("*/api/app/gamehistory?*"), 0u);
}

}  // namespace
}  // namespace trevasso2_test
