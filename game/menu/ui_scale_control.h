// The settings panel's interface size: two buttons step the interface scale through
// 75%, 100%, 125% and 150% and a label shows the one in use. The choice is the
// engine's (UiScreen), kept in the save, and applies at once to every screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace tl {
class Text;
}

class UiScaleControl : public tl::Component {
public:
    tl::Ref<tl::Text> label;

    void Smaller() { step(-1); }
    void Larger() { step(+1); }
    void OnEnable() override { show(); }

private:
    void step(int direction);
    void show();
};
