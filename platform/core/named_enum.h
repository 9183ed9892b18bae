// Scene data may write an enum field by name ("MiddleCenter") or by number. An enum
// opts in with a list of its names in value order:
//
//     template <> struct EnumNames<TextAnchor> { static constexpr std::array<...> names{...}; };
//     template <> struct FieldTraits<TextAnchor> : NamedEnumTraits<TextAnchor> {};
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/core/field_traits.h"

namespace tl {

template <class E>
struct EnumNames;

namespace detail {
inline bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace detail

template <class E>
struct NamedEnumTraits {
    static constexpr auto& names() { return EnumNames<E>::names; }
    static bool fromName(std::string_view s, E& out) {
        for (size_t i = 0; i < names().size(); ++i)
            if (detail::SameNameIgnoringCase(names()[i], s)) return out = static_cast<E>(i), true;
        return false;
    }
    static bool inRange(int64_t i) { return i >= 0 && i < static_cast<int64_t>(names().size()); }

    static void load(E& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_number_integer() && inRange(j.get<int64_t>())) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (j.is_string() && fromName(j.get<std::string>(), v)) return;
        std::string all;
        for (auto n : names()) all += (all.empty() ? "" : ", ") + std::string(n);
        ctx.fail("expected one of " + all);
    }
    static Prop get(E& v) { return {static_cast<int64_t>(v)}; }
    static bool set(E& v, const Prop& p) {
        if (auto* i = std::get_if<int64_t>(&p.v); i && inRange(*i))
            return v = static_cast<E>(*i), true;
        if (auto* s = std::get_if<std::string>(&p.v)) return fromName(*s, v);
        return false;
    }
};

}  // namespace tl
