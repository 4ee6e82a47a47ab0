#pragma once
// Wires the date picker on its own object to one setter of DateSelected, by screen data:
//   { "type": "DatePicker" }, { "type": "DateSelectedSetter", "props": { "setter": "SetHistoryFromDate" } }
// Every date the retailer chooses on that picker (a picked day, Today, a reset) goes to the setter.

#include <string>

#include "engine/Behaviour.h"
#include "services/DateSelected.h"

namespace eng {
class Props;
}

namespace services {

class DateSelectedSetter final : public eng::Behaviour {
public:
    using Setter = void (DateSelected::*)(const DateSelected::Date&);

    /// The setter of that name ("SetHistoryFromDate" ... "SetSingleDate"), or nullptr.
    static Setter Named(const std::string& name);

    void Read(const eng::Props& props);
    void Awake() override;

private:
    std::string m_name;
    Setter m_setter = nullptr;
};

}  // namespace services
