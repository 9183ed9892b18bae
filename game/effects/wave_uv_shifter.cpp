/*
 * Start copies the mesh's uvs and marks the vertices to move; Update gives the marked ones one
 * shared v and hands the full array back. Without a MeshFilter meshy stays null and Update does
 * nothing.
 */
#include "game/effects/wave_uv_shifter.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/mesh_filter.h"

TL_REGISTER_COMPONENT(WaveUVShifter) {
    c.field("uvs", &WaveUVShifter::uvs);
    c.field("shifting", &WaveUVShifter::shifting);
}

void WaveUVShifter::Start() {
    auto* filter = gameObject().GetComponent<tl::MeshFilter>();
    if (!filter) {
        engine().log().error("WaveUVShifter: no MeshFilter on " + gameObject().path());
        return;
    }
    meshy = &filter->mesh();
    uvs = meshy->uvs.get();
    shifting.assign(uvs.size(), false);
    // Judged once, from the uvs as first laid out: a vertex at v 0 swings, one at v 1 stays put.
    for (size_t i = 0; i < uvs.size(); ++i) shifting[i] = uvs[i].y < 0.5f;
}

void WaveUVShifter::Update() {
    if (!meshy) return;
    const float v = WaveV(engine().time.time);
    for (size_t i = 0; i < uvs.size(); ++i)
        if (shifting[i]) uvs[i].y = v;
    meshy->uvs = uvs;
}
