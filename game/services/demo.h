// Shows the first rank banner two seconds after its scene starts.
#pragma once

#include "platform/core/component.h"
#include "platform/core/routine.h"

class Demo : public tl::Component {
public:
    static constexpr float kDelaySeconds = 2.0f;

    void Start() override;
    tl::Routine ShowFirstAchivement();
};
