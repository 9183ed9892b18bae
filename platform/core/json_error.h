// Why a JSON text would not parse, in words that say where.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tl {

/// The JSON library's message for `e` without its "[json.exception...] " tag. The
/// library reports a number too large for a double without a place; that message
/// gets the line and column of the number in `text`.
std::string DescribeJsonError(const std::exception& e, std::string_view text);

}  // namespace tl
