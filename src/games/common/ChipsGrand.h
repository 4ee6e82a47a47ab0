#pragma once
// The chip label on a position that holds a stake: a copy of the screen's chip-label template.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"

namespace eng {
class Props;
}

namespace Common {

class ChipsGrand : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "ChipsGrand";
    void Read(const eng::Props& props);
    void Awake() override;
    /// Shows `text` (the stake as plain decimal text).
    void SetValue(const std::string& text);

    eng::Handle<eng::Label> chipsValueText;

private:
    std::string m_textPath;
};

}  // namespace Common
