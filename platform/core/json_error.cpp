/*
 * Shortens a JSON exception's message and, for a number overflow, adds where the number stands by
 * searching the text for it.
 */
#include "platform/core/json_error.h"

#include <cctype>

namespace tl {

namespace {

bool NumberChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == 'e' || c == 'E' ||
           c == '+' || c == '-';
}

// Line and column (from 1) of the first stand-alone occurrence of `token`.
std::string PlaceOf(std::string_view token, std::string_view text) {
    for (size_t at = text.find(token); at != std::string_view::npos;
         at = text.find(token, at + 1)) {
        size_t end = at + token.size();
        // A match inside a longer number is skipped: looking for "1e999", the one within "21e999"
        // has a digit before it.
        if ((at > 0 && NumberChar(text[at - 1])) || (end < text.size() && NumberChar(text[end])))
            continue;
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "at line " + std::to_string(line) + ", column " + std::to_string(column);
    }
    return {};
}

}  // namespace

std::string DescribeJsonError(const std::exception& e, std::string_view text) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error" becomes "parse error".
    if (what.rfind("[json.exception.", 0) == 0) {
        size_t tag = what.find("] ");
        if (tag != std::string::npos) what.erase(0, tag + 2);
    }
    // "number overflow parsing '1e999'"
    const std::string overflow = "number overflow parsing '";
    if (what.rfind(overflow, 0) == 0) {
        size_t close = what.find('\'', overflow.size());
        if (close != std::string::npos) {
            std::string place = PlaceOf(
                std::string_view(what).substr(overflow.size(), close - overflow.size()), text);
            // An empty place means the number was not found in the text, and the message stays as
            // it is.
            if (!place.empty()) what += " " + place;
        }
    }
    return what;
}

}  // namespace tl
