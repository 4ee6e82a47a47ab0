// The scan field of the printer test screen, fed the way a hand-held scanner types: digits as
// keys and text, then Enter.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/ShellWorld.h"
#include "engine/Input.h"
#include "services/ClaimInput.h"
#include "services/RegisterAll.h"

namespace {

// Types into the scan field of the real printer test screen and moves time around the delayed
// clearing. The fixture opens the screen and focuses the field, then Scan feeds characters and
// runs one frame, so their effect is visible when it returns. The tenth character triggers the
// claim and sets hasTriggeredClaim; the flag drops again when the field is cleared or shortened,
// which arms it for the next ticket.
constexpr const char* kField = "Canvas/Panel/ScanField";

std::string ScreenFile(const char* name)
{
    // If the file cannot be opened the result is an empty string, so the mistake shows only when
    // the screen is opened.
    std::ifstream in(std::string(TERMINAL_ASSETS_DIR) + "/screens/" + name + ".json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScanField : public ::testing::Test {
protected:
    ScanField() : world({.screens = {{"PrinterTest", ScreenFile("PrinterTest")}}})
    {
        services::RegisterAll(world.engine->Types());
        world.Open("PrinterTest");
        field = &world.FieldAt(kField);
        claim = world.Get<Corvane::ClaimInput>(kField);
        // Typed characters need a focused field, and no test clicks into it.
        field->ActivateInputField();
    }
    void Scan(std::string_view text)
    {
        eng::Input::Of(*world.engine).Type(text);
        world.Frame();
    }

    shelltest::ShellWorld world;
    eng::InputField* field = nullptr;
    Corvane::ClaimInput* claim = nullptr;
};

TEST_F(ScanField, ATenCharacterScanClearsAfterATenthOfASecondAndKeepsTheFocus)
{
    EXPECT_TRUE(world.log.Contains("🎯 ClaimInput initialized"));
    // The newline is the scanner's Enter. The claim depends on the length alone, as the next test
    // triggers it without one.
    Scan("0529837594\n");
    EXPECT_TRUE(world.log.Contains("✅ Triggering claim for: 0529837594"));
    EXPECT_EQ(field->Text(), "0529837594");
    EXPECT_TRUE(claim->hasTriggeredClaim);
    // Half of the delay: the number must still be there. The next step brings the total to 0.15
    // seconds, past the tenth.
    world.StepFor(0.05);
    EXPECT_EQ(field->Text(), "0529837594");
    world.StepFor(0.1);
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(field->IsFocused());
    EXPECT_FALSE(claim->hasTriggeredClaim);
    EXPECT_TRUE(world.log.Contains("🚀 Attempting to claim ticket with barcode: 0529837594"));
    EXPECT_EQ(world.LabelAt("Canvas/Panel/Scanned").text, "Scanned: 0529837594");  // what the scanner read
    EXPECT_EQ(world.log.Count("✏️ onValueChanged: "), 11u);  // ten digits, then the clearing
    EXPECT_TRUE(world.log.Contains("✏️ onValueChanged: 0529837594"));

    // The same ticket scanned again triggers again.
    Scan("0529837594\n");
    world.StepFor(0.15);
    EXPECT_EQ(world.log.Count("✅ Triggering claim for: 0529837594"), 2u);
    EXPECT_EQ(field->Text(), "");
}

TEST_F(ScanField, AnEleventhCharacterIsRefusedAndNineCharactersReArm)
{
    // All eleven characters arrive in one frame. The last is dropped without a change event, so
    // the field stays at ten and triggers once.
    Scan("12345678901");
    EXPECT_EQ(field->Text(), "1234567890");
    EXPECT_EQ(world.log.Count("✅ Triggering claim for: "), 1u);
    EXPECT_FALSE(world.log.Contains("onValueChanged: 12345678901"));

    // Edited back to nine characters before the clear, then completed: a second trigger.
    eng::Input::Of(*world.engine).Press(eng::Key::Backspace);
    world.Frame();
    EXPECT_EQ(field->Text(), "123456789");
    EXPECT_FALSE(claim->hasTriggeredClaim);
    // Only single frames have passed since the first trigger, so the pending clear has not yet
    // emptied the field and the 7 completes 1234567897.
    Scan("7");
    EXPECT_EQ(world.log.Count("✅ Triggering claim for: "), 2u);
    EXPECT_TRUE(world.log.Contains("✅ Triggering claim for: 1234567897"));
    world.StepFor(0.3);
    EXPECT_EQ(field->Text(), "");
}

}  // namespace
