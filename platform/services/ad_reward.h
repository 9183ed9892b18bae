// What a watched rewarded advert grants, as the advertising service configures it.
#pragma once

#include <string>

namespace tl {

struct AdReward {
    std::string type;
    double amount = 0;
};

}  // namespace tl
