// Splits a driver script into commands: one a line, '#' starts a comment, words
// separated by blanks, strings in double quotes with \\, \" and \n escapes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

struct ScriptCommand {
    int line = 0;
    std::string source;  // the line as written, for messages
    std::vector<ScriptWord> words;
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::optional<std::string> error;  // "line N: problem"
};

ScriptParseResult ParseScript(std::string_view text);

// A literal value of a command: a number, true/false, or a quoted string.
struct ScriptValue {
    enum class Kind { Int, Float, Bool, String } kind = Kind::Int;
    long long i = 0;
    double f = 0;
    bool b = false;
    std::string s;
};
std::optional<ScriptValue> ParseValue(const ScriptWord& word);

}  // namespace tl
