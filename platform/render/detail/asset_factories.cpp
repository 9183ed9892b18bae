// Makes meshes, textures, materials and skies by name from the content library (see
// asset_names.h for the names). A game adds factories of its own for its art.
#include <algorithm>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/content/meshes.h"
#include "platform/content/textures.h"
#include "platform/core/asset_ref.h"
#include "platform/core/engine.h"
#include "platform/core/field_traits.h"
#include "platform/core/json_error.h"
#include "platform/core/load_context.h"
#include "platform/core/registry.h"
#include "platform/render/asset_names.h"
#include "platform/render/detail/sky_presets.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_kinds.h"
#include "platform/render/sky_material.h"
#include "platform/render/texture.h"

namespace tl {
namespace {

MeshData Quad() {
    // The plane faces +y; turned a quarter about x it faces -z, towards a camera on +z.
    MeshData q;
    q.append(plane(1.0f, 1.0f, 1),
             glm::rotate(glm::mat4(1.0f), -0.5f * kPi, glm::vec3(1.0f, 0.0f, 0.0f)));
    return q;
}

// Splits at commas and keeps empty fields, so callers can check for an exact count: an empty
// string gives one empty field, and "a," gives "a" and an empty one. The loop still runs when from
// equals the size to catch that last field, and ends once from is one past it.
std::vector<std::string> ArgList(const std::string& arg) {
    std::vector<std::string> out;
    size_t from = 0;
    while (from <= arg.size()) {
        const size_t comma = std::min(arg.find(',', from), arg.size());
        out.push_back(arg.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

// Any style but snow, sand and forest gets the grassy set at the end, so an unknown style still
// makes a ground.
TerrainColors PoolColours(const std::string& style) {
    if (style == "snow") return snowyTerrainColors();
    if (style == "sand")
        return {.bed = {0.55f, 0.50f, 0.38f},
                .shore = {0.80f, 0.72f, 0.54f},
                .ground = {0.88f, 0.80f, 0.60f},
                .steep = {0.62f, 0.56f, 0.46f}};
    if (style == "forest")
        return {.bed = {0.32f, 0.30f, 0.22f},
                .shore = {0.50f, 0.43f, 0.30f},
                .ground = {0.26f, 0.44f, 0.20f},
                .steep = {0.40f, 0.38f, 0.34f}};
    return {.bed = {0.42f, 0.38f, 0.28f},
            .shore = {0.74f, 0.66f, 0.48f},
            .ground = {0.40f, 0.62f, 0.27f},
            .steep = {0.50f, 0.47f, 0.42f}};
}

// "HALF_X,HALF_Z,EXTENT,STYLE,SEED": the ground round a pool of that size (style grass,
// forest, sand or snow); null for a name that does not say all of it.
std::shared_ptr<Terrain> PoolGround(const std::string& arg) {
    const std::vector<std::string> a = ArgList(arg);
    if (a.size() != 5) return nullptr;
    PoolParams p;
    p.halfSize = {MeshArgNumber(a[0], -1), MeshArgNumber(a[1], -1)};
    p.extent = MeshArgNumber(a[2], -1);
    // Sizes must be above zero, which the -1 passed along with each number is not. The extent then
    // sets the cell size: 200 gives cells of 5, while 80 or less stays at 2.
    if (p.halfSize.x <= 0 || p.halfSize.y <= 0 || p.extent <= 0) return nullptr;
    // Big grounds get coarser cells, so that every one costs about the same.
    p.cell = std::max(2.0f, p.extent / 40.0f);
    p.colors = PoolColours(a[3]);
    // Snow and sand reshape the ground as well as colour it; the other styles keep the hills and
    // bank height that PoolParams starts with.
    if (a[3] == "snow") p.hills = 3.0f;
    if (a[3] == "sand") p.bankHeight = 0.3f;  // a beach, lower than a grassy bank
    p.seed = MeshArgSeed(a[4]);
    return std::make_shared<Terrain>(poolTerrain(p));
}

// "X0,X1,Z0,Z1,CX,CZ,R": an ice sheet over that rectangle with a hole of radius R.
MeshData IceHole(const std::string& arg) {
    const std::vector<std::string> a = ArgList(arg);
    if (a.size() != 7) return {};
    IceSheetParams p;
    // The name lists both x bounds before both z bounds, while min and max each hold one x and one
    // z, hence the crossed indices.
    p.min = {MeshArgNumber(a[0], 0), MeshArgNumber(a[2], 0)};
    p.max = {MeshArgNumber(a[1], 0), MeshArgNumber(a[3], 0)};
    p.holeCentre = {MeshArgNumber(a[4], 0), MeshArgNumber(a[5], 0)};
    p.holeRadius = MeshArgNumber(a[6], 0);
    // The hole must lie strictly inside the sheet: with x from -10 to 10 and a radius of 2, its
    // centre must be between -8 and 8. A hole that touches an edge gives an empty mesh, as does a
    // wrong number of fields.
    const bool inside = glm::all(glm::lessThan(p.min + p.holeRadius, p.holeCentre)) &&
                        glm::all(glm::lessThan(p.holeCentre, p.max - p.holeRadius));
    return p.holeRadius > 0 && inside ? iceSheet(p) : MeshData{};
}

// The seed is all that a terrain's argument carries; stream width and colours are fixed by the
// kind in the table below. Only the mesh of the result is kept.
MeshData TerrainMesh(const std::string& arg, float streamWidth, const TerrainColors& colors) {
    TerrainParams p;
    p.seed = MeshArgSeed(arg);
    p.streamWidth = streamWidth;
    p.colors = colors;
    return heightfieldTerrain(p).mesh;
}

// The fixed shapes ignore their argument, while rocks, terrains and plants read a seed from it and
// ice-hole its seven numbers. Pool grounds are not listed, because MakeMesh and MakeHeightfield
// catch their prefix themselves.
MeshKinds EngineMeshKinds() {
    MeshKinds k;
    k.meshes = {
        {"plane", [](const std::string&) { return plane(10.0f, 10.0f, 10); }},
        {"quad", [](const std::string&) { return Quad(); }},
        {"box", [](const std::string&) { return box(glm::vec3(1.0f)); }},
        {"sphere", [](const std::string&) { return sphere(0.5f); }},
        {"cylinder", [](const std::string&) { return cylinder(0.5f, 2.0f); }},
        {"cone", [](const std::string&) { return cone(0.5f, 1.0f); }},
        {"capsule", [](const std::string&) { return capsule(0.5f, 2.0f); }},
        {"ring", [](const std::string&) { return ring(0.8f, 1.0f); }},
        {"torus", [](const std::string&) { return torus(0.5f, 0.1f); }},
        {"wake", [](const std::string&) { return wake(); }},
        {"ice-hole", [](const std::string& a) { return IceHole(a); }},
        {"rock", [](const std::string& a) { return rock(MeshArgSeed(a)); }},
        {"terrain", [](const std::string& a) { return TerrainMesh(a, 0.0f, TerrainColors{}); }},
        {"terrain-stream",
         [](const std::string& a) { return TerrainMesh(a, 6.0f, TerrainColors{}); }},
        {"terrain-snow",
         [](const std::string& a) { return TerrainMesh(a, 0.0f, snowyTerrainColors()); }},
    };
    k.models = {
        {"angler", [](const std::string&) { return anglerFigure(); }},
        {"pine", [](const std::string& a) { return pineTree(MeshArgSeed(a)); }},
        {"pine-snowy", [](const std::string& a) { return pineTree(MeshArgSeed(a), 0.0f, true); }},
        {"tree", [](const std::string& a) { return leafTree(MeshArgSeed(a)); }},
        {"reeds", [](const std::string& a) { return reeds(MeshArgSeed(a)); }},
    };
    return k;
}

// The first call builds the tables, and the language guards that against races. They are const
// afterwards, so factories on worker threads share one set.
const MeshKinds& EngineKinds() {
    static const MeshKinds kinds = EngineMeshKinds();
    return kinds;
}

// For mesh colliders, which read the same names.
std::shared_ptr<MeshData> MakeMeshData(Engine&, const std::string& name) {
    return EngineKinds().data(name);
}

// Pools' grounds are asked for twice, as a mesh and as a collider's heightfield: made
// once, as the heightfield, which keeps the mesh made with it until the mesh is asked.
struct PoolGroundAsset : Heightfield {
    // Filled by MakeHeightfield and null again once MakeMesh has taken it, so one ground hands its
    // mesh out once.
    std::shared_ptr<MeshData> mesh;
};

// For a name such as mesh:pool:12,8,80,snow,3 the first ten characters are the prefix and the rest
// goes to PoolGround. The object returned is really a PoolGroundAsset, which MakeMesh counts on.
std::shared_ptr<Heightfield> MakeHeightfield(Engine&, const std::string& name) {
    if (name.rfind("mesh:pool:", 0) != 0) return nullptr;
    auto ground = PoolGround(name.substr(10));
    if (!ground) return nullptr;
    auto out = std::make_shared<PoolGroundAsset>();
    // This assigns just the base part, so the mesh has to be moved over separately.
    static_cast<Heightfield&>(*out) = std::move(ground->heightfield);
    out->mesh = std::make_shared<MeshData>(std::move(ground->mesh));
    return out;
}

std::shared_ptr<Mesh> MakeMesh(Engine& engine, const std::string& name) {
    if (name.rfind("mesh:pool:", 0) == 0) {
        // Asking the library under the same name lets mesh and collider share one generated
        // ground, whichever is wanted first. The cast is unchecked: it holds as long as
        // heightfields with this prefix come from MakeHeightfield, so no other factory may answer
        // for them.
        auto field =
            std::static_pointer_cast<PoolGroundAsset>(engine.assets.get<Heightfield>(name));
        // Null when the name was malformed, or when the data has already gone to an earlier mesh.
        if (!field || !field->mesh) return nullptr;
        // The mesh takes the data over: made on a worker thread, it stays where it was
        // made instead of being copied.
        auto mesh = std::make_shared<Mesh>(std::move(*field->mesh), name);
        // Moving the data out leaves the pointer itself set. Without this reset the check above
        // would pass on an emptied mesh.
        field->mesh.reset();
        return mesh;
    }
    return EngineKinds().make(name);
}

using Painter = std::function<TextureData()>;

// The painter of a generated texture by its name, without painting it; null for
// a name that is none of these.
Painter NamedPainter(const std::string& key) {
    const std::map<std::string, TextureData (*)()> surfaces = {
        {"grass", [] { return grassTexture(); }},   {"sand", [] { return sandTexture(); }},
        {"snow", [] { return snowTexture(); }},     {"ice", [] { return iceTexture(); }},
        {"wood", [] { return woodTexture(); }},     {"water", [] { return waterTexture(); }},
        {"bark", [] { return barkTexture(); }},     {"rock", [] { return rockTexture(); }},
        {"coin", [] { return coinIcon(); }},        {"lock", [] { return lockIcon(); }},
        {"streak", [] { return streakTexture(); }},
    };
    // The Painter copies the plain function pointer, so it stays valid after this local map is
    // gone.
    if (auto it = surfaces.find(key); it != surfaces.end()) return it->second;
    return nullptr;
}

// An unknown key gives null at once even though painting is put off, so a misspelt name shows when
// it is asked for and not at the first upload.
std::shared_ptr<Texture> MakeTexture(Engine&, const std::string& name) {
    if (name.rfind("tex:", 0) != 0) return nullptr;
    const std::string key = name.substr(4);
    // Painted when the renderer first uploads it: a headless run, and a level that
    // never shows the texture, skip the work.
    if (Painter paint = NamedPainter(key)) return std::make_shared<Texture>(std::move(paint), name);
    return nullptr;
}

std::shared_ptr<Material> MakeColorMaterial(Engine& engine, const std::string& name) {
    LoadContext ctx{engine, "material '" + name + "'", "", "", nullptr};
    auto m = std::make_shared<Material>();
    m->name = name;
    // The text after the prefix is wrapped as a JSON string, so it is read by the same JsonColor
    // as the color field in a material file.
    m->color = JsonColor(nlohmann::json(name.substr(6)), ctx);
    // An alpha below 1 turns blending on here. In a material file it does not; there the
    // transparent field has to say so.
    if (m->color.a < 1.0f) m->blend = BlendMode::Transparent;
    return m;
}

// Names without the color: prefix are looked up in materials.json, which is opened and parsed anew
// for each material made.
std::shared_ptr<Material> MakeMaterial(Engine& engine, const std::string& name) {
    if (name.rfind("color:", 0) == 0) return MakeColorMaterial(engine, name);
    return LoadMaterialFromFile(engine, engine.config().assetsDir / "materials.json", name);
}

std::shared_ptr<SkyMaterial> MakeSky(Engine&, const std::string& name) {
    if (name.rfind("sky:", 0) != 0) return nullptr;
    return detail::SkyPreset(name.substr(4));
}

// The initialiser registers the factories as a side effect of static initialisation, so no
// start-up code has to call it. The pool branch of MakeMesh depends on the Heightfield entry as
// well as its own.
[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::registerFactory<Mesh>(MakeMesh);
    AssetLibrary::registerFactory<Heightfield>(MakeHeightfield);
    AssetLibrary::registerFactory<MeshData>(MakeMeshData);
    AssetLibrary::registerFactory<Texture>(MakeTexture);
    AssetLibrary::registerFactory<Material>(MakeMaterial);
    AssetLibrary::registerFactory<SkyMaterial>(MakeSky);
    return true;
}();

// Writes only the fields that are present, so the others keep their values from Material. The
// checks rely on ctx.fail not returning, since the lines after them use the value as if it had
// passed.
void LoadMaterialFields(Material& m, const nlohmann::json& d, LoadContext& ctx) {
    if (!d.is_object()) ctx.fail("expected an object of material fields");
    for (auto& [key, value] : d.items()) {
        // Set before the value is read, so that a failure in it is reported against this key.
        ctx.field = key;
        if (key == "color") {
            m.color = JsonColor(value, ctx);
        } else if (key == "texture") {
            // An explicit null is accepted and leaves mainTexture as it was.
            if (value.is_null()) continue;
            if (!value.is_string()) ctx.fail("expected a texture name");
            m.mainTexture = ctx.engine.assets.get<Texture>(value.get<std::string>());
            if (!m.mainTexture) ctx.fail("unknown texture '" + value.get<std::string>() + "'");
        } else if (key == "transparent" || key == "unlit" || key == "doubleSided") {
            bool b = false;
            FieldTraits<bool>::load(b, value, ctx);
            // An explicit false counts as a setting: it writes Opaque instead of leaving the blend
            // alone.
            if (key == "transparent") m.blend = b ? BlendMode::Transparent : BlendMode::Opaque;
            if (key == "unlit") m.unlit = b;
            if (key == "doubleSided") m.doubleSided = b;
        } else if (key == "renderQueue") {
            FieldTraits<int>::load(m.renderQueue, value, ctx);
        } else if (key == "tiling" || key == "offset") {
            FieldTraits<Vec2>::load(key == "tiling" ? m.mainTextureScale : m.mainTextureOffset,
                                    value, ctx);
        } else {
            // A misspelt key stops the load instead of being passed over in silence.
            ctx.fail("unknown material field");
        }
    }
}

}  // namespace

// Keeps absence apart from error: a file that cannot be opened or a name it does not hold gives
// null, while broken JSON or a bad field goes to ctx.fail.
std::shared_ptr<Material> LoadMaterialFromFile(Engine& engine, const std::filesystem::path& file,
                                               const std::string& name) {
    std::ifstream in(file);
    if (!in) return nullptr;
    LoadContext ctx{engine, file.string(), "", "", nullptr};
    // Read whole before parsing, because DescribeJsonError needs the text beside the exception.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        ctx.fail("not valid JSON: " + DescribeJsonError(e, text));
    }
    if (!root.is_object()) ctx.fail("expected {\"material name\": {fields}}");
    auto it = root.find(name);
    if (it == root.end()) return nullptr;
    // From here on errors concern one entry, so the place they report gains the material's name.
    ctx.file = file.string() + ": material '" + name + "'";
    auto m = std::make_shared<Material>();
    m->name = name;
    LoadMaterialFields(*m, *it, ctx);
    return m;
}

}  // namespace tl
