// A template (prefab) named in data: a JSON object tree instantiated on demand.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tl {

class TemplatePlan;

struct TemplateData {
    std::string name;
    std::string file;
    std::shared_ptr<const nlohmann::json> root;  // one object description
    // Read from root after the first instance was made without a fault; null when
    // the template needs the general builder. A cache of root: the data stays const.
    mutable std::shared_ptr<const TemplatePlan> plan;
    mutable bool planRead = false;
};

struct TemplateRef {
    std::shared_ptr<const TemplateData> data;
    explicit operator bool() const { return data != nullptr; }
    const std::string& name() const;
};

}  // namespace tl
