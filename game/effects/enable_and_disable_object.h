// Switches a list of objects on and off together with its own object.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class EnableAndDisableObject : public tl::Component {
public:
    std::vector<tl::Ref<tl::GameObject>> obj;

    void OnEnable() override;
    void OnDisable() override;
};
