// Turns its object from the pointer's movement (axes "Mouse X" and "Mouse Y"):
// yaw, pitch or both. Whatever it turns aims the angler's walk and cast.
#pragma once

#include "platform/core/component.h"

class MouseLook : public tl::Component {
public:
    enum RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = MouseXAndY;
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;  // kept for the scene data; yaw is never limited
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float rotationY = 0;

    void Start() override;
    void Update() override;

private:
    void addPitch(float mouseY);
};
