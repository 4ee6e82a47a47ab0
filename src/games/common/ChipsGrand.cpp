/*
 * Looks its label up once, when the object wakes, by the configured path or else among the
 * children; while that handle is empty, SetValue does nothing.
 */
#include "games/common/ChipsGrand.h"

#include "engine/Registry.h"

namespace Common {

void ChipsGrand::Read(const eng::Props& props) { m_textPath = props.Get<std::string>("chipsValueText", ""); }

void ChipsGrand::Awake()
{
    eng::Label* label = m_textPath.empty() ? Object().GetComponentInChildren<eng::Label>(true)
                                           : Object().Find<eng::Label>(m_textPath);
    chipsValueText = eng::Handle<eng::Label>(label);
}

void ChipsGrand::SetValue(const std::string& text)
{
    if (eng::Label* label = chipsValueText.Get()) label->text = text;
}

}  // namespace Common
