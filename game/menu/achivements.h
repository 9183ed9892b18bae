// One rank the player can earn, as the banner and the results screen show it.
#pragma once

#include <string>

#include "platform/core/asset_ref.h"
#include "platform/ui/sprite.h"

struct Achivements {
    std::string achivementName;  // the rank as an achievement; not shown on the banner
    std::string rankName;
    tl::AssetRef<tl::Sprite> rankImage;
};
