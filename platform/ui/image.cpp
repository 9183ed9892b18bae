#include "platform/ui/image.h"

#include "platform/core/registry.h"

namespace tl {

TL_REGISTER_AS(Image, "Image") {
    ReflectGraphicFields(c);
    c.field("sprite", &Image::sprite);
    // "type" names the component class in scene data.
    c.field("imageType", &Image::type);
    c.field("fillMethod", &Image::fillMethod);
    c.field("fillAmount", &Image::fillAmount);
    c.field("fillOrigin", &Image::fillOrigin);
    c.field("fillClockwise", &Image::fillClockwise);
    c.field("preserveAspect", &Image::preserveAspect);
}

}  // namespace tl
