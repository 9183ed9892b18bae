// Releases a bubble under a spawn point every `delaytime` seconds while its object
// is active; each bubble goes `destroyTime` seconds after the next one appears.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/template_ref.h"
#include "platform/core/transform.h"

class BubbleGenerate : public tl::Component {
public:
    tl::Ref<tl::Transform> spawnPoint;
    tl::TemplateRef prefeb;
    float delaytime = 0;
    float destroyTime = 0;
    tl::Vec3 bubbleSize{1.0f};

    void OnEnable() override;

private:
    tl::Routine Generate();
};
