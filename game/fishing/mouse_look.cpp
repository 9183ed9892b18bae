/*
 * Turns pointer movement into rotation once per frame. Pitch builds up in rotationY and is written
 * as an absolute angle, while yaw continues from the transform's current value, so other code may
 * turn the object sideways but not tilt it for long.
 */
#include "game/fishing/mouse_look.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody.h"

TL_REGISTER_COMPONENT(MouseLook) {
    c.field("axes", &MouseLook::axes);
    c.field("sensitivityX", &MouseLook::sensitivityX);
    c.field("sensitivityY", &MouseLook::sensitivityY);
    c.field("minimumX", &MouseLook::minimumX);
    c.field("maximumX", &MouseLook::maximumX);
    c.field("minimumY", &MouseLook::minimumY);
    c.field("maximumY", &MouseLook::maximumY);
    c.field("rotationY", &MouseLook::rotationY);
}

void MouseLook::Start() {
    // Nothing else may turn a body this component aims.
    if (auto* body = gameObject().GetComponent<tl::Rigidbody>()) body->freezeRotation = true;
}

void MouseLook::addPitch(float mouseY) {
    // The clamped value is what gets stored: at the defaults, a movement of 5 from level asks for
    // 75 and keeps 60, so moving back responds at once.
    rotationY = std::clamp(rotationY + mouseY * sensitivityY, minimumY, maximumY);
}

void MouseLook::Update() {
    const tl::Input& in = engine().input;
    tl::Transform& t = transform();
    switch (axes) {
        case MouseXAndY: {
            const float yaw = t.localEulerAngles().y + in.GetAxis("Mouse X") * sensitivityX;
            addPitch(in.GetAxis("Mouse Y"));
            t.setLocalEulerAngles({-rotationY, yaw, 0});
            break;
        }
        case MouseX:
            // A relative turn, so rotationY and its limits play no part.
            t.Rotate({0, in.GetAxis("Mouse X") * sensitivityX, 0});
            break;
        case MouseY:
            addPitch(in.GetAxis("Mouse Y"));
            t.setLocalEulerAngles({-rotationY, t.localEulerAngles().y, 0});
            break;
    }
}
