/*
 * Cuts a script into lines and each line into words, keeping the words as plain text with a note
 * of whether they were quoted. Typing is left to ParseValue, called on a single word when a value
 * is wanted. Parsing stops at the first bad line and reports its number.
 */
#include "platform/driver/script_parser.h"

#include <cerrno>
#include <cstdlib>

namespace tl {

// Returns the error text, or nullopt when the line is good; a blank or comment line leaves `out`
// empty.
static std::optional<std::string> SplitLine(std::string_view line, std::vector<ScriptWord>& out) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Seen only where a word would start, so the '#' in "FisherScript#2" stays part of the
        // name.
        if (c == '#') break;
        ScriptWord w;
        if (c == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= line.size()) return "a backslash ends the line";
                    char e = line[i++];
                    if (e == 'n')
                        w.text += '\n';
                    else if (e == '"' || e == '\\')
                        w.text += e;
                    else
                        return std::string("unknown escape \\") + e;
                } else {
                    w.text += d;
                }
            }
            if (!closed) return "unterminated string";
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') return "a quote inside a word";
                w.text += line[i++];
            }
        }
        // An empty "" is still pushed, as a quoted word with no text.
        out.push_back(std::move(w));
    }
    return std::nullopt;
}

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult r;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++lineNo;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.source = std::string(line);
        if (auto err = SplitLine(line, cmd.words)) {
            r.error = "line " + std::to_string(lineNo) + ": " + *err;
            return r;
        }
        // Blank lines give no command but were counted, so cmd.line matches the script.
        if (!cmd.words.empty()) r.commands.push_back(std::move(cmd));
        if (end == text.size()) break;
        pos = end + 1;
    }
    return r;
}

// Quoting decides the type: "12" in quotes is a String, bare 12 an Int.
std::optional<ScriptValue> ParseValue(const ScriptWord& word) {
    ScriptValue v;
    if (word.quoted) {
        v.kind = ScriptValue::Kind::String;
        v.s = word.text;
        return v;
    }
    const std::string& t = word.text;
    if (t == "true" || t == "false") {
        v.kind = ScriptValue::Kind::Bool;
        v.b = t == "true";
        return v;
    }
    if (t.empty()) return std::nullopt;
    char* endp = nullptr;
    errno = 0;
    bool isFloat = t.find_first_of(".eE") != std::string::npos || t == "inf" || t == "-inf";
    if (!isFloat) {
        long long i = std::strtoll(t.c_str(), &endp, 10);
        if (*endp == '\0' && errno == 0) {
            v.kind = ScriptValue::Kind::Int;
            v.i = i;
            // An Int fills `f` too, so callers taking either kind of number can read that alone.
            v.f = static_cast<double>(i);
            return v;
        }
    }
    // Cleared again because an integer too big for long long has just set it; such a number is
    // then read as a Float.
    errno = 0;
    double f = std::strtod(t.c_str(), &endp);
    // 1e999 overflows and is refused, while a written `inf` passes, so callers needing a finite
    // number must test for it.
    if (*endp != '\0' || errno != 0) return std::nullopt;
    v.kind = ScriptValue::Kind::Float;
    v.f = f;
    return v;
}

}  // namespace tl
