// Template (prefab) files under assets/templates, parsed once and kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/template_ref.h"

namespace tl {

class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // The template of that name; a LoadError naming the file when it is missing or bad.
    TemplateRef get(const std::string& name);
    // Registers a template made in code or by a test.
    void put(const std::string& name, const std::string& jsonText);
    void setDirectory(std::filesystem::path dir) {
        dir_ = std::move(dir);
        ++version_;
    }
    /// Changes whenever a name may come to give another template than before
    /// (what a plan that holds templates by name is checked against).
    uint64_t version() const { return version_; }

private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<const TemplateData>, std::less<>> cache_;
    uint64_t version_ = 0;
};

}  // namespace tl
