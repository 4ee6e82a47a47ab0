/*
 * Turns a setter name from the screen data into a member function pointer and calls it on the
 * DateSelected instance whenever the picker reports a date. Read has to run before Awake, because
 * Awake copies the resolved setter into the listener.
 */
#include "services/DateSelectedSetter.h"

#include <array>
#include <utility>

#include "engine/Controls.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"

namespace services {

// The name is compared as text with each key, so spelling and case must match exactly. A setter
// added to DateSelected needs a row here, and a larger array size, before screen data can name it.
DateSelectedSetter::Setter DateSelectedSetter::Named(const std::string& name)
{
    static const std::array<std::pair<const char*, Setter>, 7> kSetters{{
        {"SetHistoryFromDate", &DateSelected::SetHistoryFromDate},
        {"SetHistoryToDate", &DateSelected::SetHistoryToDate},
        {"SetReportFromDate", &DateSelected::SetReportFromDate},
        {"SetReportToDate", &DateSelected::SetReportToDate},
        {"SetMenuInfoFromDate", &DateSelected::SetMenuInfoFromDate},
        {"SetMenuInfoToDate", &DateSelected::SetMenuInfoToDate},
        {"SetSingleDate", &DateSelected::SetSingleDate},
    }};
    for (const auto& [key, setter] : kSetters) {
        if (name == key)
            return setter;
    }
    return nullptr;
}

void DateSelectedSetter::Read(const eng::Props& props)
{
    m_name = props.Get<std::string>("setter", "");
    m_setter = Named(m_name);
    if (!m_setter)
        Log::Error("{}: \"setter\" is \"{}\", expected one of DateSelected's seven setters", props.Context(), m_name);
}

void DateSelectedSetter::Awake()
{
    auto* picker = Object().GetComponent<eng::DatePicker>();
    if (!picker) {
        Log::Error("DateSelectedSetter on {}: no DatePicker on the object", Object().Path());
        return;
    }
    // Read has already logged the unknown name; calling through a null member pointer would be
    // undefined.
    if (!m_setter)
        return;
    // Setter and name are captured by value, so the callback reads no member of this object. The
    // store is looked up on each change, not once in Awake, so an instance that appears after
    // Awake is still found.
    picker->onValueChanged.AddListener(*this, [setter = m_setter, name = m_name](const eng::DatePicker::Date& date) {
        DateSelected* store = DateSelected::Instance();
        if (!store) {
            Log::Error("DateSelected missing: the date picked for {} is lost", name);
            return;
        }
        (store->*setter)(date);
    });
}

}  // namespace services
