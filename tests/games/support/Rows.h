#pragma once
// The rows a panel made under a parent object, and the text of a row's label, as the panels'
// tests read them.

#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "support/GameScreen.h"

namespace games_test {

/// Every live row behaviour `Row` below `path`, in tree order (none when the path is absent).
template <class Row>
std::vector<Row*> RowsUnder(const GameScreen& screen, const std::string& path)
{
    const auto* parent = screen.At<eng::SceneObject>(path);
    std::vector<Row*> rows;
    if (!parent) return rows;
    for (Row* row : parent->GetComponentsInChildren<Row>())
        if (!row->Object().IsDestroying()) rows.push_back(row);
    return rows;
}

/// The label's text, or "<none>" for a row without that label.
inline std::string TextOf(const eng::Handle<eng::Label>& label) { return label ? label->text : std::string("<none>"); }

}  // namespace games_test
