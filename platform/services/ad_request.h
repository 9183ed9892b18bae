// What a load asks the advertising service for. Extras are the service's key-value
// options, such as "npa" = "1" for non-personalised adverts.
#pragma once

#include <map>
#include <string>

namespace tl {

struct AdRequest {
    std::map<std::string, std::string> extras;

    AdRequest& addExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
    bool nonPersonalised() const {
        auto it = extras.find("npa");
        return it != extras.end() && it->second == "1";
    }
};

}  // namespace tl
