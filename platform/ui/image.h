// A coloured rectangle or a sprite. A filled image shows only fillAmount of itself,
// cut horizontally, vertically or as a clock hand sweeping round the centre; the
// game keeps fillAmount within 0 to 1 itself.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/asset_ref.h"
#include "platform/core/named_enum.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace tl {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    ImageType type = ImageType::Simple;  // "imageType" in scene data
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom,
    // 1 right, 2 top, 3 left, where the sweep starts.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

template <>
struct EnumNames<ImageType> {
    static constexpr std::array<std::string_view, 3> names{"Simple", "Sliced", "Filled"};
};
template <>
struct FieldTraits<ImageType> : NamedEnumTraits<ImageType> {};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial360"};
};
template <>
struct FieldTraits<FillMethod> : NamedEnumTraits<FillMethod> {};

}  // namespace tl
