#pragma once
// The screen's two small sprite animators. Each starts again from its first step every time its
// object is shown (a frame it updates after one it did not), and stands still while it is hidden.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"

namespace eng {
class Props;
}

/// Shows `sprites` on `targetImage` in turn, one every `changeInterval` seconds of game time,
/// starting with the first at once.
class FireWorkAnim final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "FireWorkAnim";
    void Read(const eng::Props& props);
    void Awake() override;
    void Update() override;

    eng::Handle<eng::Image> targetImage;
    std::vector<std::string> sprites;
    double changeInterval = 1.0;
    std::size_t currentIndex = 0;

private:
    std::string m_imagePath;
    std::uint64_t m_lastFrame = 0;
    double m_next = 0;
};

/// The loader's picture steps through `sprites` every `frameInterval` (the first change one interval
/// after it is shown) and its text reads "Loading.", "Loading..", "Loading..." every `dotInterval`.
class LoadingAnimation final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "LoadingAnimation";
    void Read(const eng::Props& props);
    void Awake() override;
    void Update() override;

    eng::Handle<eng::Image> targetImage;
    eng::Handle<eng::Label> loadingText;
    std::vector<std::string> sprites;
    double frameInterval = 0.3;
    double dotInterval = 0.3;
    std::string loadingLabel = "Loading";
    std::size_t currentIndex = 0;  ///< kept across showings
    int dotCount = 0;              ///< kept across showings

private:
    std::string m_imagePath, m_textPath;
    std::uint64_t m_lastFrame = 0;
    double m_nextFrame = 0, m_nextDot = 0;
};
