#pragma once
// The behaviour of the demo screen (assets/screens/Demo.json), which shows the engine's controls
// working until the real start screen exists: a button that changes a message, a text field whose
// submitted text is echoed, a masked field, and a switch that mutes the effects.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace eng {
class Button;
class Image;
class InputField;
class Label;
class Props;
class Registry;
class Toggle;
}  // namespace eng

namespace app {

class DemoScreen final : public eng::Behaviour {
public:
    // Paths below the behaviour's object (screen-file props of the same names).
    std::string button = "Panel/ChangeButton";
    std::string message = "Panel/Message";
    std::string messageText = "Panel/Message/Text";
    std::string field = "Panel/NameField";
    std::string echo = "Panel/Echo";
    std::string toggle = "Panel/SoundToggle";
    std::string toggleText = "Panel/SoundToggle/Text";

    void Read(const eng::Props& props);
    void Start() override;
    void Update() override;

    int Presses() const { return m_presses; }

private:
    void OnPressed();

    eng::Handle<eng::Image> m_message;
    eng::Handle<eng::Label> m_messageText;
    eng::Handle<eng::Label> m_echo;
    eng::Handle<eng::Label> m_toggleText;
    int m_presses = 0;
};

/// Registers DemoScreen as "App.DemoScreen".
void RegisterDemo(eng::Registry& registry);

}  // namespace app
