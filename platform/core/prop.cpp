/*
 * Turns a reflected value into a number or into readable text. Both work from the type the variant
 * holds at that moment, and the text form calls itself for the elements of a list, so nested lists
 * print in full.
 */
#include "platform/core/prop.h"

#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace tl {

// Anything that is not a bool or number gives 0, the same as a real zero; isNumber tells them
// apart. An int64_t beyond 2^53 may lose its low digits as a double.
double Prop::number() const {
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

// Six significant digits: 1234567.0 prints as 1.23457e+06, while an int64_t of that value goes
// through std::to_string and keeps every digit.
static std::string FormatNumber(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}

std::string Prop::toString() const {
    // std::visit needs an overload for whatever the variant can hold, so a new type in Prop::Value
    // needs one here too.
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return FormatNumber(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Vec3& p) const {
            std::string s = "(";
            s += FormatNumber(p.x) + ", " + FormatNumber(p.y) + ", " + FormatNumber(p.z);
            return s + ")";
        }
        std::string operator()(const ObjectView& o) const {
            if (!o.object) return "null";
            std::string s = o.object->path();
            if (o.component && o.component->classInfo())
                s += " (" + o.component->classInfo()->name + ")";
            return s;
        }
        std::string operator()(const ListView& l) const {
            std::string s = "[";
            for (size_t i = 0; i < l.size; ++i) {
                if (i) s += ", ";
                // Elements are fetched one at a time through the callback, which must be set
                // whenever size is above 0.
                s += l.at(i).toString();
            }
            return s + "]";
        }
        std::string operator()(const RecordView& r) const {
            return r.cls ? "{" + r.cls->name + "}" : "{}";
        }
    };
    return std::visit(Visitor{}, v);
}

}  // namespace tl
