/*
 * Looks up the widgets once in Start, hooks listeners onto the three controls, and from then on
 * changes texts and colour through the stored handles. Read must come before Start for paths from
 * the screen file to count, since Start resolves each path a single time. Presses, submitted text
 * and the switch arrive as callbacks, while the Escape key is polled in Update.
 */
#include "app/DemoScreen.h"

#include "engine/Controls.h"
#include "engine/Input.h"
#include "engine/Registry.h"
#include "render/AudioApi.h"

namespace app {
namespace {

constexpr eng::Color kGold{0xF2 / 255.0F, 0xB3 / 255.0F, 0x3D / 255.0F, 1.0F};
constexpr eng::Color kInk{0x10 / 255.0F, 0x1A / 255.0F, 0x2E / 255.0F, 1.0F};
const char* const kClick = "sounds/click.wav";

}  // namespace

void DemoScreen::Read(const eng::Props& props)
{
    // The current path is handed in as the fallback, so a screen file names only the paths that
    // differ.
    button = props.Get<std::string>("button", button);
    message = props.Get<std::string>("message", message);
    messageText = props.Get<std::string>("messageText", messageText);
    field = props.Get<std::string>("field", field);
    echo = props.Get<std::string>("echo", echo);
    toggle = props.Get<std::string>("toggle", toggle);
    toggleText = props.Get<std::string>("toggleText", toggleText);
}

void DemoScreen::Start()
{
    m_message = Find<eng::Image>(message);
    m_messageText = Find<eng::Label>(messageText);
    m_echo = Find<eng::Label>(echo);
    m_toggleText = Find<eng::Label>(toggleText);
    // A control that isn't found is skipped after Find has logged it; the others still get their
    // listeners.
    if (auto* b = Find<eng::Button>(button))
        b->onClick.AddListener(*this, [this] { OnPressed(); });
    if (auto* f = Find<eng::InputField>(field)) {
        f->onSubmit.AddListener(*this, [this](const std::string& text) {
            if (auto* e = m_echo.Get())
                e->text = text.empty() ? std::string("Nothing typed") : "Hello, " + text;
            eng::Audio().PlayEffect(kClick);
        });
    }
    if (auto* t = Find<eng::Toggle>(toggle)) {
        t->onValueChanged.AddListener(*this, [this](bool on) {
            // The switch means "sound on" and the call wants "muted", hence the negation: on =
            // true passes false.
            eng::Audio().SetMuted(eng::AudioChannel::Effects, !on);
            if (auto* l = m_toggleText.Get())
                l->text = on ? "Sound on" : "Sound off";
        });
    }
}

void DemoScreen::Update()
{
    if (eng::Input::Of(Eng()).GetKeyDown(eng::Key::Escape)) {
        if (auto* l = m_messageText.Get())
            l->text = "Back key pressed";
    }
}

void DemoScreen::OnPressed()
{
    ++m_presses;
    eng::Audio().PlayEffect(kClick);
    if (auto* l = m_messageText.Get()) {
        // The count was raised above, so the first press reads "1 time" and the second "2 times".
        l->text = "Button pressed " + std::to_string(m_presses) + (m_presses == 1 ? " time" : " times");
        l->color = kInk;
    }
    if (auto* img = m_message.Get())
        img->color = kGold;
}

void RegisterDemo(eng::Registry& registry) { registry.Register<DemoScreen>("App.DemoScreen"); }

}  // namespace app
