// A template (prefab) named in data: a JSON object tree instantiated on demand.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tl {

struct TemplateData {
    std::string name;
    std::string file;
    std::shared_ptr<const nlohmann::json> root;  // one object description
};

struct TemplateRef {
    std::shared_ptr<const TemplateData> data;
    explicit operator bool() const { return data != nullptr; }
    const std::string& name() const;
};

}  // namespace tl
