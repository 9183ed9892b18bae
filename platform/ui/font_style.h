// The faces the interface draws with: DejaVu Sans, regular or bold.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/named_enum.h"

namespace tl {

enum class FontStyle { Normal, Bold };

template <>
struct EnumNames<FontStyle> {
    static constexpr std::array<std::string_view, 2> names{"Normal", "Bold"};
};
template <>
struct FieldTraits<FontStyle> : NamedEnumTraits<FontStyle> {};

}  // namespace tl
