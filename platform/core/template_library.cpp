/*
 * Answers template names from a cache, reading and parsing the file on first use, and hands the
 * data out as shared pointers, so what a user holds stays alive when put gives its name to
 * another.
 */
#include "platform/core/template_library.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/json_error.h"
#include "platform/core/registry.h"

namespace tl {

const std::string& TemplateRef::name() const {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string empty;
    return data ? data->name : empty;
}

static std::shared_ptr<const TemplateData> Parse(const std::string& name, const std::string& file,
                                                 const std::string& text) {
    auto data = std::make_shared<TemplateData>();
    data->name = name;
    data->file = file;
    try {
        auto j = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
        if (!j->is_object()) throw LoadError(file + ": a template file holds one object");
        data->root = j;
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(file + ": " + DescribeJsonError(e, text));
    }
    return data;
}

TemplateRef TemplateLibrary::get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return {it->second};
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw LoadError("bad template name '" + name + "'");
    auto file = dir_ / (name + ".json");
    std::ifstream in(file);
    if (!in) throw LoadError(file.string() + ": no such template '" + name + "'");
    std::stringstream ss;
    ss << in.rdbuf();
    auto data = Parse(name, file.string(), ss.str());
    // Stored only once parsed: a file that failed is read again at the next request.
    cache_[name] = data;
    return {data};
}

void TemplateLibrary::put(const std::string& name, const std::string& jsonText) {
    cache_[name] = Parse(name, "<template " + name + ">", jsonText);
    // Raised even for a new name; scene plans read before this count as out of date.
    ++version_;
}

}  // namespace tl
