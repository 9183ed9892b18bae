/*
 * Folds the engine's state into one 64-bit number. StateHash feeds a single Hasher the clock, the
 * loaded scenes, the registered statics and the stored preferences, in that order. Scenes recurse
 * through objects, components and reflected fields, and HashProp and HashRecord call each other
 * for nested values. The Hasher's running value carries over from piece to piece, so the order of
 * visits is part of the result: reordering or adding a piece changes the fingerprints of unchanged
 * states.
 */
#include "platform/driver/state_hash.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <variant>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace tl {
namespace {

// FNV-1a over typed, length-prefixed pieces, so that no two different sequences of
// pieces run together into the same bytes.
class Hasher {
public:
    uint64_t value() const { return h_; }

    // Takes the bytes as they lie in memory, so multi-byte values depend on the machine's byte
    // order.
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= b[i];
            h_ *= 0x100000001b3ull;
        }
    }
    void tag(char t) { bytes(&t, 1); }
    void integer(int64_t v) {
        tag('i');
        bytes(&v, sizeof v);
    }
    // The length goes in before the characters, so "ab" then "c" differs from "a" then "bc".
    void text(std::string_view s) {
        tag('s');
        integer(static_cast<int64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    // To the nearest 1e-4; a value too large for that, or not finite, by its bits.
    void number(double v) {
        tag('n');
        // 1.00004 scales to 10000.4 and counts as 10000, while 1.00006 becomes 10001. A tiny
        // negative such as -0.00001 rounds to 0, the same as a true zero.
        const double scaled = v * 1e4;
        // The limit lies just under the int64 maximum of about 9.22e18, so llround cannot
        // overflow.
        if (std::isfinite(scaled) && std::fabs(scaled) < 9e18) {
            integer(std::llround(scaled));
        } else {
            tag('x');
            bytes(&v, sizeof v);
        }
    }
    void vec(const Vec3& v) {
        number(v.x);
        number(v.y);
        number(v.z);
    }

private:
    uint64_t h_ = 0xcbf29ce484222325ull;
};

void HashProp(Hasher& h, const Prop& p);

void HashRecord(Hasher& h, const RecordView& r) {
    h.tag('r');
    // An empty record leaves just its tag, which still sets it apart from an absent value, tagged
    // '0'.
    if (!r.ptr || !r.cls) return;
    h.text(r.cls->name);
    for (const FieldInfo& f : r.cls->fields) {
        h.text(f.name);
        HashProp(h, f.get(r.ptr));
    }
}

void HashProp(Hasher& h, const Prop& p) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                h.tag('0');
            } else if constexpr (std::is_same_v<V, bool>) {
                h.tag(v ? 'T' : 'F');
            } else if constexpr (std::is_same_v<V, int64_t>) {
                h.integer(v);
            } else if constexpr (std::is_same_v<V, double>) {
                h.number(v);
            } else if constexpr (std::is_same_v<V, std::string>) {
                h.text(v);
            } else if constexpr (std::is_same_v<V, Vec3>) {
                h.vec(v);
            } else if constexpr (std::is_same_v<V, ObjectView>) {
                // A reference counts by whether it holds something: what it holds is
                // hashed where that object stands.
                h.tag(v.object ? 'o' : '-');
            } else if constexpr (std::is_same_v<V, ListView>) {
                h.tag('l');
                // The count marks where the list ends, so its last element cannot pass for the
                // field that follows.
                h.integer(static_cast<int64_t>(v.size));
                for (size_t i = 0; i < v.size; ++i) HashProp(h, v.at(i));
            } else {
                // The alternative left over is treated as a RecordView; its fields come back
                // through HashProp.
                HashRecord(h, v);
            }
        },
        p.v);
}

void HashComponent(Hasher& h, Component& c) {
    const ClassInfo* cls = c.classInfo();
    h.tag('c');
    h.text(cls ? cls->name : std::string_view{});
    h.tag(c.enabled() ? 'T' : 'F');
    // Without class data there are no fields to read, but the tag, the name and the enabled flag
    // already count.
    if (!cls || !cls->self) return;
    void* self = cls->self(&c);
    for (const FieldInfo& f : cls->fields) {
        h.text(f.name);
        HashProp(h, f.get(self));
    }
}

void HashObject(Hasher& h, GameObject& go) {
    // Returning here leaves out the subtree as well, since children are reached only through their
    // parent.
    if (go.destroyed()) return;
    h.tag('g');
    h.text(go.name);
    h.tag(go.activeSelf() ? 'T' : 'F');
    const Transform& t = go.transform();
    h.vec(t.position());
    const Quat q = t.rotation();
    h.number(q.w);
    h.vec(Vec3(q.x, q.y, q.z));
    h.vec(t.lossyScale());
    for (const auto& c : go.components())
        if (c->alive()) HashComponent(h, *c);
    // The child count fixes the shape of the tree: A holding B gives A a count of 1, while A and B
    // side by side give it 0.
    h.integer(static_cast<int64_t>(t.children().size()));
    for (Transform* child : t.children()) HashObject(h, child->gameObject());
}

}  // namespace

uint64_t StateHash(const Engine& engine) {
    Hasher h;
    h.number(engine.time.time);
    h.number(engine.time.unscaledTime);
    h.integer(engine.time.frameCount);
    for (Scene* s : engine.loadedScenes()) {
        h.text(s->name());
        for (GameObject* root : s->roots()) HashObject(h, *root);
    }
    for (const StaticInfo* s : Registry::instance().statics()) {
        h.text(s->name);
        HashProp(h, s->get());
    }
    for (const PrefsEntry& e : engine.prefs.entries()) {
        h.text(e.key);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    h.text(v);
                else if constexpr (std::is_same_v<V, float>)
                    h.number(v);
                else
                    h.integer(v);
            },
            e.value);
    }
    return h.value();
}

std::string StateHashText(uint64_t hash) {
    // Sixteen digits and the terminating zero; the format pads small hashes with leading zeros.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

}  // namespace tl
