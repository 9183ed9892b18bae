/*
 * Stores each landed fish as names and texts, not as references to its objects, so an entry can
 * still be drawn after the fish is gone. add fills the lists and show turns one entry back into a
 * picture and a label. find, open and close work on the single live record, which open creates on
 * an object of its own.
 */
#include "game/fishing/catch_record.h"

#include "game/fishing/fish_picture.h"
#include "game/fishing/fish_script.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

TL_REGISTER_COMPONENT(CatchRecord) {
    c.field("meshes", &CatchRecord::meshes);
    c.field("materials", &CatchRecord::materials);
    c.field("kinds", &CatchRecord::kinds);
    c.field("counts", &CatchRecord::counts);
}

// Each list gets one item even when the fish has no body renderer; the names are then empty.
// Skipping one would put the indexes out of step.
void CatchRecord::add(const FishScript& fish, const std::string& count) {
    const tl::MeshRenderer* body = FishPicture::Body(fish);
    const std::string material = body ? body->sharedMaterial.name : std::string();
    meshes.push_back(body ? body->mesh.name : std::string());
    materials.push_back(material);
    kinds.push_back(FishPicture::Kind(material, fish.gameObject().tag));
    counts.push_back(count);
}

// The index is not checked, so it must be below size(). If no sprite is found, the image keeps the
// one it had.
void CatchRecord::show(size_t i, tl::Image* picture, tl::Text* kind) const {
    if (picture) {
        if (auto sprite = FishPicture::Of(engine(), meshes[i], materials[i]))
            picture->sprite = {sprite->name, sprite};
        picture->preserveAspect = true;
    }
    if (kind) kind->text = kinds[i];
}

CatchRecord* CatchRecord::find(tl::Engine& engine) {
    return static_cast<CatchRecord*>(engine.findComponent("CatchRecord"));
}

CatchRecord& CatchRecord::open(tl::Engine& engine) {
    if (CatchRecord* live = find(engine)) return *live;
    tl::GameObject* holder = engine.CreateObject("CatchRecord");
    engine.DontDestroyOnLoad(holder);
    return *holder->AddComponent<CatchRecord>();
}

void CatchRecord::close(tl::Engine& engine) {
    if (CatchRecord* live = find(engine)) engine.Destroy(&live->gameObject());
}
