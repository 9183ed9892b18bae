/*
 * Builds generated meshes from names by looking the kind up in two tables of functions. data()
 * splits the name, tries the single-mesh table, then the models; make() wraps its result in a
 * Mesh. The argument reaches the function as text, which the MeshArg helpers can turn into a
 * number.
 */
#include "platform/render/mesh_kinds.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.h"

namespace tl {
namespace {

struct MeshName {
    std::string kind;
    std::string arg;
    std::string part;
};

// The '#' is cut first, so a ':' after it stays in the part: "a:2#b" gives kind "a", arg "2", part
// "b".
MeshName ParseMeshName(const std::string& rest) {
    MeshName n;
    std::string s = rest;
    if (auto hash = s.find('#'); hash != std::string::npos) {
        n.part = s.substr(hash + 1);
        s.resize(hash);
    }
    if (auto colon = s.find(':'); colon != std::string::npos) {
        n.arg = s.substr(colon + 1);
        s.resize(colon);
    }
    n.kind = s;
    return n;
}

}  // namespace

float MeshArgNumber(const std::string& arg, float fallback) {
    if (arg.empty()) return fallback;
    // As std::from_chars reads a float (which the web build's library lacks): no sign
    // or space in front, the whole text, in range.
    const char first = arg[0];
    if (first == '+' || std::isspace(static_cast<unsigned char>(first))) return fallback;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(arg.c_str(), &end);
    // "2.5x" stops before the end and "1e99" sets errno, so both give the fallback.
    return errno == 0 && end == arg.c_str() + arg.size() ? v : fallback;
}

uint32_t MeshArgSeed(const std::string& arg) {
    // The fraction is dropped: "7.9" gives 7.
    return static_cast<uint32_t>(MeshArgNumber(arg, 1.0f));
}

std::shared_ptr<MeshData> MeshKinds::data(const std::string& name) const {
    if (name.rfind("mesh:", 0) != 0) return nullptr;
    const MeshName n = ParseMeshName(name.substr(5));
    auto out = std::make_shared<MeshData>();
    // A name with a part skips this table even when the kind is in it.
    if (auto it = meshes.find(n.kind); n.part.empty() && it != meshes.end()) {
        *out = it->second(n.arg);
    } else if (auto model = models.find(n.kind); model != models.end()) {
        const auto parts = model->second(n.arg);
        const ColoredPart* part = n.part.empty() ? nullptr : findPart(parts, n.part);
        if (n.part.empty())
            *out = mergeParts(parts);
        else if (part)
            out->append(mergeParts({*part}), glm::translate(glm::mat4(1.0f), -part->pivot));
    }
    return out->positions.empty() ? nullptr : out;
}

std::shared_ptr<Mesh> MeshKinds::make(const std::string& name) const {
    auto vertices = data(name);
    if (!vertices) return nullptr;
    return std::make_shared<Mesh>(std::move(*vertices), name);
}

}  // namespace tl
