/*
 * Runs a text script against the engine, for automated play and checks. The whole text is parsed
 * first, then the commands run in order until one fails, and that failure's status becomes the
 * result of the run. A handler returns nothing on success or a Failure, which execute turns into a
 * message with the line number. Game time moves through the frame hook, which returns the seconds
 * it advanced, so waits are counted in frame time and not by a clock. A script error means the
 * command could not be carried out as written; an expect failure means the game was not in the
 * state asked for.
 */
#include "platform/driver/driver.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/driver/name_resolver.h"
#include "platform/driver/state_hash.h"
#include "platform/input/key_name.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace tl {

namespace {

// Down, up and click by name share this pointer id, so an up in a later command speaks of the same
// pointer as the down before it.
constexpr int kDriverPointer = 100;

// Bounds past which a count or a duration is a mistake rather than a long run; a
// cast of a number beyond them would be undefined.
constexpr double kMaxFrames = 1e7;
// Also the ceiling for the time limit of load and until-scene.
constexpr double kMaxSeconds = 24 * 3600;
// A message quotes this much of a line or a word; the rest is counted.
constexpr size_t kMaxQuoted = 200;

// NaN fails every comparison, so it is never in range.
bool InRange(double v, double lo, double hi) {
    return v >= lo && v <= hi;
}

// A value written as 3.0 passes and 2.5 does not. The range is tested first, so NaN is out before
// the floor.
bool WholeInRange(double v, double lo, double hi) {
    return InRange(v, lo, hi) && v == std::floor(v);
}

// A double holds every 32-bit integer exactly, so the limits lose nothing here and a value that
// passes can be cast without overflow.
bool FitsInt32(double v) {
    return WholeInRange(v, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max());
}

// Cut at a character boundary, so that a cut message is still UTF-8.
std::string Shorten(const std::string& s) {
    if (s.size() <= kMaxQuoted) return s;
    // Index 200 is the first byte to be dropped. If it continues a character that began at 199,
    // the cut steps back to 199 and the whole character goes.
    size_t cut = kMaxQuoted;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    // The count is the length of the full text, not of the part left out.
    return s.substr(0, cut) + "... (" + std::to_string(s.size()) + " bytes)";
}

// Has to be asked before Apply or CompareNumbers, which take any operator they do not recognise as
// >=.
bool IsOp(const std::string& op) {
    return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

// Exact comparison, for whole numbers, bools and strings. Strings order by their bytes, so "Z"
// comes before "a".
template <class T>
bool Apply(const std::string& op, const T& a, const T& b) {
    if (op == "==") return a == b;
    if (op == "!=") return !(a == b);
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

// Numbers within 0.0001 count as equal for every operator, so that they agree with each other: 1
// against 1.00005 is ==, <= and >=, but neither < nor >.
bool CompareNumbers(const std::string& op, double a, double b) {
    constexpr double kEps = 1e-4;
    bool eq = std::fabs(a - b) <= kEps;
    if (op == "==") return eq;
    if (op == "!=") return !eq;
    if (op == "<") return a < b && !eq;
    if (op == "<=") return a < b || eq;
    if (op == ">") return a > b && !eq;
    return a > b || eq;
}

// Shows a string much as a script would write it. Escaping the line feed keeps a text of several
// lines on one line of the message.
std::string Quote(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '\n')
            q += "\\n";
        else if (c == '"' || c == '\\')
            q += std::string("\\") + c;
        else
            q += c;
    }
    return q + "\"";
}

}  // namespace

// Without a frame hook of the caller's, the engine is stepped by the configured frame length, so a
// run does not depend on how fast the machine is. That default hook holds this, so the driver must
// stay at its address while it is in use.
Driver::Driver(Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(std::move(hooks)), out_(out), err_(err), pointers_(engine.input) {
    if (!hooks_.frame)
        hooks_.frame = [this] {
            engine_.frame(engine_.config().frameDt);
            return engine_.config().frameDt;
        };
    initPointers();
}

// A mistake in the last line of the script stops the run before the first command has touched the
// engine.
int Driver::run(std::string_view scriptText) {
    ScriptParseResult parsed = ParseScript(scriptText);
    if (parsed.error) {
        err_ << "script error at " << *parsed.error << "\n";
        return kScriptError;
    }
    // A quit request does not end this loop. The waiting commands stop running frames, but later
    // ones such as expect still execute and can check the final state.
    for (const ScriptCommand& cmd : parsed.commands)
        if (auto status = execute(cmd)) return *status;
    return kOk;
}

// Gives nothing when the script may go on, else the status to end with. An exception out of a
// command is treated as a script error, so it is reported with its line like the others.
std::optional<int> Driver::execute(const ScriptCommand& cmd) {
    std::optional<Failure> f;
    try {
        f = dispatch(cmd);
    } catch (const std::exception& e) {
        f = Failure{kScriptError, std::string("error: ") + e.what()};
    }
    if (!f) return std::nullopt;
    // The message of a failed expectation follows "got", so handlers fill it with what was found
    // and not with what was wanted.
    if (f->status == kExpectFailed)
        err_ << "expect failed at line " << cmd.line << ": " << Shorten(cmd.source) << ": got "
             << Shorten(f->message) << "\n";
    else
        err_ << "script error at line " << cmd.line << ": " << Shorten(cmd.source) << ": "
             << Shorten(f->message) << "\n";
    return f->status;
}

std::optional<Driver::Target> Driver::resolve(const std::string& name, std::string& error) {
    return ResolveName(engine_, name, error);
}

// Runs frames until the condition holds, the time is used up or the game asks to quit. The
// condition is tested before each frame, so one that holds already costs no frame.
std::optional<Driver::Failure> Driver::runFramesUntil(const std::function<bool()>& done,
                                                      double seconds, const std::string& what) {
    // The slack absorbs rounding in the sum: ten frames of 0.1 add up to slightly less than 1, and
    // without it an eleventh would run.
    for (double elapsed = 0; elapsed + 1e-9 < seconds;) {
        if (done()) return std::nullopt;
        if (engine_.quitRequested()) break;
        elapsed += hooks_.frame();
    }
    // Asked once more because the last frame, or the one that requested the quit, may have brought
    // it about. With a limit of 0 this is the one test made.
    if (done()) return std::nullopt;
    Scene* s = engine_.scenes.activeScene();
    return Failure{kExpectFailed, what + " not reached; active scene " +
                                      (s ? "\"" + s->name() + "\"" : std::string("none"))};
}

// Expects at least one word, the verb. The branches check their arguments before acting, so a
// malformed command leaves the engine as it was.
std::optional<Driver::Failure> Driver::dispatch(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    const std::string& verb = w[0].text;
    // Counts the verb as well: need(2) asks for one argument, and the message says 1.
    auto need = [&](size_t n) -> std::optional<Failure> {
        if (w.size() != n)
            return Failure{kScriptError,
                           "'" + verb + "' takes " + std::to_string(n - 1) + " argument(s)"};
        return std::nullopt;
    };
    // Accepts whole numbers and fractions alike, reading both as a double. On failure the output
    // keeps its old value, which callers must not use unless they set it themselves.
    auto number = [&](size_t i, double& out) -> bool {
        auto v = ParseValue(w[i]);
        if (!v || (v->kind != ScriptValue::Kind::Int && v->kind != ScriptValue::Kind::Float))
            return false;
        out = v->f;
        return true;
    };

    if (verb == "frames") {
        if (auto f = need(2)) return f;
        double n;
        if (!number(1, n) || !WholeInRange(n, 0, kMaxFrames))
            return Failure{kScriptError, "frames takes a whole count from 0 to 10000000"};
        // The cast is sound because the range was checked above. A quit request ends the count
        // early without making the command fail.
        for (int i = 0; i < static_cast<int>(n) && !engine_.quitRequested(); ++i) hooks_.frame();
        return std::nullopt;
    }
    if (verb == "seconds") {
        if (auto f = need(2)) return f;
        double s;
        if (!number(1, s) || !InRange(s, 0, kMaxSeconds))
            return Failure{kScriptError, "seconds takes a duration from 0 to 86400"};
        // Whole frames are run, so the time is reached or passed: 0.05 seconds in frames of 0.02
        // takes three frames, 0.06 in all.
        for (double elapsed = 0; elapsed + 1e-9 < s && !engine_.quitRequested();)
            elapsed += hooks_.frame();
        return std::nullopt;
    }
    // Both wait for a scene; load also makes the request first, while until-scene leaves it to the
    // game to get there.
    if (verb == "load" || verb == "until-scene") {
        if (w.size() < 2 || w.size() > 3)
            return Failure{kScriptError, verb + " takes a scene name"};
        std::string name = w[1].text;
        double limit = 30;
        if (w.size() == 3 && (!number(2, limit) || !InRange(limit, 0, kMaxSeconds)))
            return Failure{kScriptError, "the time limit takes seconds from 0 to 86400"};
        if (verb == "load") {
            // A scene is known if it is in the build list or its file exists. Checking here makes
            // a misspelt name fail at once instead of after the whole time limit.
            if (engine_.scenes.buildIndexOf(name) < 0 &&
                !std::filesystem::exists(engine_.scenes.sceneFile(name)))
                return Failure{kScriptError, "unknown scene \"" + name + "\""};
            engine_.scenes.LoadScene(name);
            // The request takes effect at the end of the next frame.
            hooks_.frame();
        }
        // The name alone is not enough. When the active scene is loaded again the old one already
        // bears it, so the pending load must be over, and the scene must have run a frame of its
        // own.
        auto reached = [&] {
            Scene* s = engine_.scenes.activeScene();
            return s && s->name() == name && s->framesRun() >= 1 && !engine_.scenes.loadPending();
        };
        if (auto f = runFramesUntil(reached, limit, "scene \"" + name + "\"")) return f;
        // Having reached the scene does not hide an error reported by the load.
        if (!engine_.scenes.loadError().empty())
            return Failure{kExpectFailed, "scene load error: " + engine_.scenes.loadError()};
        return std::nullopt;
    }
    if (verb == "call") {
        if (w.size() < 2 || w.size() > 3)
            return Failure{kScriptError, "call Class.Operation [INT]"};
        std::string spec = w[1].text;
        size_t dot = spec.find('.');
        if (dot == std::string::npos) return Failure{kScriptError, "call Class.Operation [INT]"};
        std::string clsName = spec.substr(0, dot);
        int index = 0;
        // "Class#2.Operation" picks the second instance. Scripts count from 1 and findComponent
        // from 0, so #2 becomes index 1; with no # the index stays 0.
        if (size_t hash = clsName.find('#'); hash != std::string::npos) {
            auto n = ParseValue(ScriptWord{clsName.substr(hash + 1), false});
            if (!n || n->kind != ScriptValue::Kind::Int || !WholeInRange(n->f, 1, 1e6))
                return Failure{kScriptError, "call Class#N takes N from 1 to 1000000"};
            index = static_cast<int>(n->i) - 1;
            clsName = clsName.substr(0, hash);
        }
        const ClassInfo* cls = Registry::instance().find(clsName);
        if (!cls) return Failure{kScriptError, "unknown class \"" + clsName + "\""};
        const OpInfo* op = cls->op(spec.substr(dot + 1));
        if (!op) return Failure{kScriptError, "unknown operation \"" + spec + "\""};
        double arg = 0;
        // The argument must be present exactly when the operation takes one, and must fit an int
        // before the cast below.
        if (op->takesInt != (w.size() == 3) ||
            (w.size() == 3 && (!number(2, arg) || !FitsInt32(arg))))
            return Failure{kScriptError, op->takesInt ? "operation takes an int of 32 bits"
                                                      : "operation takes no argument"};
        // Looked up after the class and the operation, so a misspelt name and a missing instance
        // give different messages.
        Component* c = engine_.findComponent(clsName, index);
        if (!c) return Failure{kScriptError, "no live, enabled " + clsName};
        // The argument is still 0 here for an operation that takes none.
        op->call(cls->self(c), static_cast<int>(arg));
        return std::nullopt;
    }
    // Must stand before the next branch: a click that names a path goes to the pointer code, and
    // any other click falls through to press.
    if (verb == "tap" || verb == "touch" || (verb == "click" && NamesPath(w)))
        return pointerCommand(cmd);
    if (verb == "down" || verb == "up" || verb == "click") {
        if (auto f = need(2)) return f;
        return press(verb, w[1].text);
    }
    if (verb == "focus") {
        if (auto f = need(2)) return f;
        if (w[1].text != "out" && w[1].text != "in") return Failure{kScriptError, "focus out|in"};
        engine_.setFocus(w[1].text == "in");
        return std::nullopt;
    }
    if (verb == "key") {
        if (auto f = need(3)) return f;
        if (w[2].text != "down" && w[2].text != "up")
            return Failure{kScriptError, "key NAME down|up"};
        // An unknown name is refused here, as a misspelt key would otherwise look like a press
        // that the game ignored.
        if (KindOfKey(w[1].text) == KeyKind::Unknown)
            return Failure{kScriptError, "unknown key \"" + w[1].text + "\""};
        engine_.input.setKey(w[1].text, w[2].text == "down");
        return std::nullopt;
    }
    if (verb == "axis") {
        if (auto f = need(3)) return f;
        double v;
        if (!Input::IsAxisName(w[1].text))
            return Failure{kScriptError, "unknown axis \"" + w[1].text + "\""};
        // The value is bounded while still a double, before it is narrowed to a float.
        if (!number(2, v) || !std::isfinite(v) || std::fabs(v) > 1e6)
            return Failure{kScriptError, "axis NAME VALUE, a number from -1000000 to 1000000"};
        engine_.input.setAxis(w[1].text, static_cast<float>(v));
        return std::nullopt;
    }
    if (verb == "prefs") return prefsCommand(cmd);
    if (verb == "set") {
        if (auto f = need(3)) return f;
        std::string error;
        auto t = resolve(w[1].text, error);
        if (!t) return Failure{kScriptError, error};
        auto v = ParseValue(w[2]);
        if (!v) return Failure{kScriptError, "bad value \"" + w[2].text + "\""};
        // The value keeps the kind it had in the script. Whether that kind suits the target is
        // left to the setter, which answers false if not.
        Prop p;
        switch (v->kind) {
            case ScriptValue::Kind::Int:
                p.v = static_cast<int64_t>(v->i);
                break;
            case ScriptValue::Kind::Float:
                p.v = v->f;
                break;
            case ScriptValue::Kind::Bool:
                p.v = v->b;
                break;
            case ScriptValue::Kind::String:
                p.v = v->s;
                break;
        }
        // A name that can be read but not written has an empty setter, and calling that would
        // throw.
        if (!t->set || !t->set(p))
            return Failure{kScriptError, "cannot set " + w[1].text + " to " + w[2].text};
        return std::nullopt;
    }
    if (verb == "expect") return expect(cmd);
    if (verb == "log") {
        if (w.size() != 2 || w[1].text != "clear") return Failure{kScriptError, "log clear"};
        engine_.log().clearCaptured();
        return std::nullopt;
    }
    if (verb == "print") {
        if (auto f = need(2)) return f;
        if (w[1].text == "hash") return printHash();
        if (w[1].text == "tree") {
            for (Scene* s : engine_.loadedScenes()) {
                out_ << "scene " << s->name() << "\n";
                // A std::function, because the lambda has to call itself by name. An inactive
                // object ends its branch, so its children are not printed either.
                std::function<void(GameObject&, int)> walk = [&](GameObject& go, int depth) {
                    if (!go.activeInHierarchy()) return;
                    // Two spaces per level below the scene line: a root gets 2, its children 4.
                    out_ << std::string(2 * depth + 2, ' ') << go.name;
                    // Components without class information are left out of the line.
                    for (auto& c : go.components())
                        if (c->classInfo()) out_ << " [" << c->classInfo()->name << "]";
                    out_ << "\n";
                    for (Transform* k : go.transform().children()) walk(k->gameObject(), depth + 1);
                };
                for (GameObject* r : s->roots()) walk(*r, 0);
            }
            return std::nullopt;
        }
        std::string error;
        auto t = resolve(w[1].text, error);
        if (!t) return Failure{kScriptError, error};
        // std::endl flushes, so the line is out before a later command runs.
        out_ << w[1].text << " = " << t->value.toString() << std::endl;
        return std::nullopt;
    }
    if (verb == "screenshot") {
        if (auto f = need(2)) return f;
        // A run without a renderer cannot carry out the command at all, hence a script error; a
        // picture that fails to be written is an expect failure.
        if (!hooks_.screenshot) return Failure{kScriptError, "no renderer in a headless run"};
        if (!hooks_.screenshot(w[1].text)) return Failure{kExpectFailed, "screenshot not written"};
        return std::nullopt;
    }
    return Failure{kScriptError, "unknown command \"" + verb + "\""};
}

// Works on a name that resolves to a reference. The reference may be the button itself, or an
// object or another component beside it, in which case the button is looked for on the object.
std::optional<Driver::Failure> Driver::press(const std::string& verb, const std::string& name) {
    std::string error;
    auto t = resolve(name, error);
    if (!t) return Failure{kScriptError, error};
    auto* view = std::get_if<ObjectView>(&t->value.v);
    if (!view) return Failure{kScriptError, name + " is not a button reference"};
    Button* b = view->component ? dynamic_cast<Button*>(view->component) : nullptr;
    if (!b && view->object) b = view->object->GetComponent<Button>();
    if (!b) return Failure{kScriptError, name + " holds no button"};
    return pressButton(verb, b);
}

// A button the player could not use fails the command with the reason, before any pointer call is
// made.
std::optional<Driver::Failure> Driver::pressButton(const std::string& verb, Button* b) {
    if (!b->gameObject().activeInHierarchy() || !b->isActiveAndEnabled())
        return Failure{kExpectFailed, "button " + b->gameObject().path() + " is inactive"};
    if (!b->interactable)
        return Failure{kExpectFailed, "button " + b->gameObject().path() + " is not interactable"};
    bool ok = true;
    if (verb == "down") ok = b->pointerDown(kDriverPointer);
    if (verb == "up") ok = b->pointerUp(kDriverPointer, true);
    // The up is not sent if the button refuses the down.
    if (verb == "click") ok = b->pointerDown(kDriverPointer) && b->pointerUp(kDriverPointer, true);
    if (!ok) return Failure{kExpectFailed, "button " + b->gameObject().path() + " refused " + verb};
    return std::nullopt;
}

// Writes a stored preference in the type named by the script, or flushes the store. Setting does
// not flush; that takes its own command.
std::optional<Driver::Failure> Driver::prefsCommand(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    if (w.size() == 2 && w[1].text == "flush") {
        if (!engine_.prefs.flush()) return Failure{kExpectFailed, "flush failed"};
        return std::nullopt;
    }
    if (w.size() != 5 || w[1].text != "set")
        return Failure{kScriptError, "prefs set KEY int|float|string VALUE, or prefs flush"};
    const std::string& key = w[2].text;
    const std::string& type = w[3].text;
    auto v = ParseValue(w[4]);
    if (!v) return Failure{kScriptError, "bad value"};
    const bool number = v->kind == ScriptValue::Kind::Int || v->kind == ScriptValue::Kind::Float;
    // 2147483647 is accepted and 2147483648 refused. Without this the cast below would store some
    // other number.
    if (type == "int" && v->kind == ScriptValue::Kind::Int && !FitsInt32(v->f))
        return Failure{kScriptError, "value " + w[4].text + " does not fit a 32-bit int"};
    // NaN and the infinities are floats a store holds; a finite number past them is not.
    if (type == "float" && number && std::isfinite(v->f) &&
        std::fabs(v->f) > std::numeric_limits<float>::max())
        return Failure{kScriptError, "value " + w[4].text + " does not fit a float"};
    // A whole number may be stored as a float, but a fraction or a string is not converted to an
    // int. An unknown type name ends in the last branch too.
    if (type == "int" && v->kind == ScriptValue::Kind::Int)
        engine_.prefs.setInt(key, static_cast<int32_t>(v->i));
    else if (type == "float" && number)
        engine_.prefs.setFloat(key, static_cast<float>(v->f));
    else if (type == "string" && v->kind == ScriptValue::Kind::String)
        engine_.prefs.setString(key, v->s);
    else
        return Failure{kScriptError, "value does not match type " + type};
    return std::nullopt;
}

// Prints the same text that expectHash compares with, so the digits can be copied into an expect
// line.
std::optional<Driver::Failure> Driver::printHash() {
    out_ << "hash " << StateHashText(StateHash(engine_)) << std::endl;
    return std::nullopt;
}

std::optional<Driver::Failure> Driver::expectHash(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    // The fourth word may be missing; the empty text then fails the length test and gives the
    // usage message.
    std::string want = w.size() == 4 ? w[3].text : "";
    // Lets the script write the digits in either case. The cast to unsigned char is required, as
    // tolower is undefined for negative values.
    for (char& c : want) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool hex =
        want.size() == 16 && want.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (w.size() != 4 || w[2].text != "==" || w[3].quoted || !hex)
        return Failure{kScriptError, "expect hash == HEX (16 hex digits)"};
    const std::string got = StateHashText(StateHash(engine_));
    // Reports the hash found, since the wanted one is already in the quoted script line.
    if (got != want) return Failure{kExpectFailed, got};
    return std::nullopt;
}

// Hash, scene, log and prefs are handled first, as what follows them is not a name to resolve. The
// remaining kinds share one lookup of the third word, which the length check makes sure is there.
std::optional<Driver::Failure> Driver::expect(const ScriptCommand& cmd) {
    const auto& w = cmd.words;
    if (w.size() < 3) return Failure{kScriptError, "expect what?"};
    const std::string& what = w[1].text;
    if (what == "hash") return expectHash(cmd);
    if (what == "scene") {
        if (w.size() != 3) return Failure{kScriptError, "expect scene NAME"};
        Scene* s = engine_.scenes.activeScene();
        std::string got = s ? s->name() : "none";
        if (got != w[2].text) return Failure{kExpectFailed, Quote(got)};
        return std::nullopt;
    }
    if (what == "log" || what == "no-log") {
        if (w.size() != 3 || !w[2].quoted) return Failure{kScriptError, "expect log \"TEXT\""};
        bool has = engine_.log().capturedContains(w[2].text);
        // One test serves both forms: log fails when the text is missing, no-log when it is
        // present.
        if (has != (what == "log"))
            return Failure{kExpectFailed, has ? "a line containing it" : "no such line"};
        return std::nullopt;
    }
    if (what == "prefs") {
        if (w.size() != 6 || !IsOp(w[4].text))
            return Failure{kScriptError, "expect prefs KEY int|float|string OP VALUE"};
        const std::string &key = w[2].text, &type = w[3].text, &op = w[4].text;
        auto v = ParseValue(w[5]);
        if (!v) return Failure{kScriptError, "bad value"};
        if (type == "int" || type == "float") {
            if (v->kind != ScriptValue::Kind::Int && v->kind != ScriptValue::Kind::Float)
                return Failure{kScriptError, "expected a number"};
            // Apart: a whole number past 2^24 does not survive a float.
            if (type == "int") {
                int64_t got = engine_.prefs.getInt(key);
                if (!Apply(op, static_cast<long long>(got), v->i))
                    return Failure{kExpectFailed, Prop{got}.toString()};
                return std::nullopt;
            }
            // The float is widened to a double, where 0.1 reads as 0.10000000149. The tolerance in
            // CompareNumbers makes it still equal to the script's 0.1.
            double got = engine_.prefs.getFloat(key);
            if (!CompareNumbers(op, got, v->f)) return Failure{kExpectFailed, Prop{got}.toString()};
            return std::nullopt;
        }
        if (type == "string") {
            if (v->kind != ScriptValue::Kind::String)
                return Failure{kScriptError, "expected a string"};
            std::string got = engine_.prefs.getString(key);
            if (!Apply(op, got, v->s)) return Failure{kExpectFailed, Quote(got)};
            return std::nullopt;
        }
        return Failure{kScriptError, "type is int, float or string"};
    }

    std::string error;
    auto t = resolve(w[2].text, error);
    if (!t) return Failure{kScriptError, error};
    const Prop& got = t->value;
    // Gives an empty view for a value that is not a reference, so the branches below need just one
    // path for nothing found.
    auto object = [&]() -> ObjectView {
        if (auto* o = std::get_if<ObjectView>(&got.v)) return *o;
        return {};
    };

    if (what == "active" || what == "interactable") {
        if (w.size() != 4 || (w[3].text != "true" && w[3].text != "false"))
            return Failure{kScriptError, "expect " + what + " NAME true|false"};
        // Without this a plain number would yield an empty view, read as inactive, and pass an
        // expectation of false.
        if (!std::holds_alternative<ObjectView>(got.v))
            return Failure{kScriptError, w[2].text + " is not a reference"};
        bool want = w[3].text == "true";
        ObjectView o = object();
        bool state = false;
        if (what == "active") {
            // A null reference counts as inactive, so expecting false holds for it. For
            // interactable there must be a button, and a null reference is a script error.
            state = o.object && o.object->activeInHierarchy();
        } else {
            Button* b = o.component ? dynamic_cast<Button*>(o.component) : nullptr;
            if (!b && o.object) b = o.object->GetComponent<Button>();
            if (!b) return Failure{kScriptError, w[2].text + " holds no button"};
            state = b->interactable;
        }
        if (state != want) return Failure{kExpectFailed, state ? "true" : "false"};
        return std::nullopt;
    }
    if (what == "text") {
        if (w.size() != 5 || !IsOp(w[3].text) || !w[4].quoted)
            return Failure{kScriptError, "expect text NAME OP \"TEXT\""};
        ObjectView o = object();
        // The same search as for buttons: the referenced component if it is a text, else a text on
        // its object.
        Text* text = o.component ? dynamic_cast<Text*>(o.component) : nullptr;
        if (!text && o.object) text = o.object->GetComponent<Text>();
        if (!text) return Failure{kScriptError, w[2].text + " holds no text"};
        if (!Apply(w[3].text, text->text, w[4].text))
            return Failure{kExpectFailed, Quote(text->text)};
        return std::nullopt;
    }
    if (what == "fill") {
        if (w.size() != 5 || !IsOp(w[3].text))
            return Failure{kScriptError, "expect fill NAME OP VALUE"};
        ObjectView o = object();
        Image* image = o.component ? dynamic_cast<Image*>(o.component) : nullptr;
        if (!image && o.object) image = o.object->GetComponent<Image>();
        if (!image) return Failure{kScriptError, w[2].text + " holds no image"};
        auto v = ParseValue(w[4]);
        if (!v || v->kind == ScriptValue::Kind::String || v->kind == ScriptValue::Kind::Bool)
            return Failure{kScriptError, "expected a number"};
        // Compared with the tolerance, because the amount is a float and the script's number a
        // double.
        if (!CompareNumbers(w[3].text, image->fillAmount, v->f))
            return Failure{kExpectFailed, Prop{static_cast<double>(image->fillAmount)}.toString()};
        return std::nullopt;
    }
    if (what == "value") {
        if (w.size() != 5 || !IsOp(w[3].text))
            return Failure{kScriptError, "expect value NAME OP VALUE"};
        const std::string& op = w[3].text;
        if (auto* o = std::get_if<ObjectView>(&got.v)) {
            // The word null must be unquoted, which keeps it apart from a string with that
            // content.
            if (w[4].text != "null" || w[4].quoted || (op != "==" && op != "!="))
                return Failure{kScriptError, "a reference compares with == or != null"};
            // Fails when the two sides differ. A null reference with == gives true and true and
            // passes; with != it gives true and false and fails.
            if ((o->object == nullptr) != (op == "=="))
                return Failure{kExpectFailed, got.toString()};
            return std::nullopt;
        }
        auto v = ParseValue(w[4]);
        if (!v) return Failure{kScriptError, "bad value \"" + w[4].text + "\""};
        bool ok = false;
        // The kind of the value found decides which literals and operators are allowed. A mismatch
        // is a script error and not a failed expectation, so != cannot pass just because the types
        // differ.
        if (auto* b = std::get_if<bool>(&got.v)) {
            if (v->kind != ScriptValue::Kind::Bool || (op != "==" && op != "!="))
                return Failure{kScriptError, "a bool compares with == or != true|false"};
            ok = Apply(op, *b, v->b);
        } else if (auto* s = std::get_if<std::string>(&got.v)) {
            if (v->kind != ScriptValue::Kind::String)
                return Failure{kScriptError, "expected a string"};
            ok = Apply(op, *s, v->s);
        } else if (got.isNumber()) {
            if (v->kind != ScriptValue::Kind::Int && v->kind != ScriptValue::Kind::Float)
                return Failure{kScriptError, "expected a number"};
            ok = CompareNumbers(op, got.number(), v->f);
        } else {
            return Failure{kScriptError, w[2].text + " is not a plain value"};
        }
        if (!ok) return Failure{kExpectFailed, got.toString()};
        return std::nullopt;
    }
    return Failure{kScriptError, "unknown expectation \"" + what + "\""};
}

}  // namespace tl
