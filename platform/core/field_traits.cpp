/*
 * Turns JSON values from scene data into engine values, checking the shape of each before reading
 * it. Errors go to ctx.fail, which must not return: the code after a failed check reads the value
 * as if the check had passed. ctx.field holds the path of the value being loaded; LoadRecord and
 * the list loaders extend it on the way down and cut it back afterwards.
 */
#include "platform/core/field_traits.h"

#include <charconv>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace tl {

float JsonNumber(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.fail("expected a number");
    return j.get<float>();
}

// A missing third number leaves z at 0, so [4, 5] gives (4, 5, 0).
Vec3 JsonVec3(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) ctx.fail("expected [x, y] or [x, y, z]");
    Vec3 v(0.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.fail("expected numbers in the vector");
        v[static_cast<int>(i)] = j[i].get<float>();
    }
    return v;
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex pairs are scaled to 0..1, list entries are taken as they are, and a missing alpha is 1.
// '#ff8000' reads the pairs at 1, 3 and 5 as 255, 128 and 0, giving about (1, 0.502, 0, 1).
Vec4 JsonColor(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            Vec4 c(1.0f);
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) ctx.fail("bad colour '" + s + "'");
                c[static_cast<int>(k)] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            return c;
        }
        ctx.fail("expected a colour '#rrggbb' or [r, g, b, a]");
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4)
        ctx.fail("expected [r, g, b] or [r, g, b, a]");
    Vec4 c(1.0f);
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.fail("expected numbers in the colour");
        c[static_cast<int>(i)] = j[i].get<float>();
    }
    return c;
}

GameObject* JsonObjectRef(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) ctx.fail("expected an object path");
    return &ctx.object(j.get<std::string>());
}

TemplateRef JsonTemplateRef(const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) return {};
    if (!j.is_string()) ctx.fail("expected a template name");
    try {
        return ctx.engine.templates.get(j.get<std::string>());
    } catch (const LoadError& e) {
        // Passed on through ctx.fail so that a bad template is reported against the field that
        // names it.
        ctx.fail(e.what());
    }
}

// Checks class, operation and argument while loading, so a misspelt call stops the load instead of
// surfacing when it is made. The split is at the first dot: "Door.Open" gives class Door and
// operation Open.
Call JsonCall(const nlohmann::json& j, LoadContext& ctx) {
    Call c;
    std::string spec;
    if (j.is_string()) {
        spec = j.get<std::string>();
    } else if (j.is_object() && j.contains("call") && j["call"].is_string()) {
        spec = j["call"].get<std::string>();
        if (j.contains("arg")) {
            if (!j["arg"].is_number_integer()) ctx.fail("a call's arg must be an integer");
            c.arg = j["arg"].get<int>();
            c.hasArg = true;
        }
        if (j.contains("target")) {
            c.target = JsonObjectRef(j["target"], ctx);
            c.hasTarget = true;
        }
    } else {
        ctx.fail("expected \"Class.Operation\" or {\"call\": ..., \"arg\": n}");
    }
    size_t dot = spec.find('.');
    if (dot == std::string::npos) ctx.fail("a call must name Class.Operation, got '" + spec + "'");
    c.cls = spec.substr(0, dot);
    c.op = spec.substr(dot + 1);
    // GameObject is settled here, ahead of the registry lookup, and needs a target key; a null
    // target still counts as given.
    if (c.cls == "GameObject") {
        if (c.op != "SetActive" || !c.hasTarget)
            ctx.fail("GameObject calls are SetActive on a target");
        return c;
    }
    const ClassInfo* cls = Registry::instance().find(c.cls);
    if (!cls) ctx.fail("unknown class '" + c.cls + "' in call");
    const OpInfo* op = cls->op(c.op);
    if (!op) ctx.fail("class '" + c.cls + "' has no operation '" + c.op + "'");
    if (op->takesInt && !c.hasArg) ctx.fail("operation '" + spec + "' takes an int arg");
    if (!op->takesInt && c.hasArg) ctx.fail("operation '" + spec + "' takes no arg");
    return c;
}

std::shared_ptr<void> JsonAsset(std::type_index type, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected an asset name");
    const std::string& name = j.get_ref<const std::string&>();
    auto p = ctx.engine.assets.getRaw(type, name);
    if (!p) ctx.fail("unknown asset '" + name + "'");
    return p;
}

const ClassInfo* RecordClass(std::type_index type) {
    return Registry::instance().find(type);
}

void AppendIndex(std::string& label, size_t mark, size_t i) {
    // Room enough for a 64-bit index, which has at most 20 digits.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
    label.resize(mark);
    label += '[';
    label.append(digits, end);
    label += ']';
}

// Loads the keys present and leaves the record's other fields as they were. The path is cut back
// to mark before each key, so ".a" is replaced by ".b" rather than becoming ".a.b", and it is
// extended before the lookup so that an unknown key is named in the failure.
void LoadRecord(void* self, const ClassInfo& cls, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected an object of " + cls.name + " fields");
    const size_t mark = ctx.field.size();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const FieldInfo* f = cls.field(key);
        ctx.field.resize(mark);
        ctx.field += '.';
        ctx.field += key;
        if (!f) ctx.fail("unknown field of " + cls.name);
        f->load(self, it.value(), ctx);
    }
    ctx.field.resize(mark);
}

}  // namespace tl
