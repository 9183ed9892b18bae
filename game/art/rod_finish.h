// Finishes for the rod blank (u around the rod, v along it); also fine as shop swatches.
#pragma once

#include "platform/core/texture_data.h"

namespace tl {

enum class RodFinish { Carbon, Camo, Stripes, Flames, Chrome, Wood, Checker, Stars };
constexpr int kRodFinishCount = 8;
TextureData rodFinish(RodFinish finish, int size = 128);

}  // namespace tl
