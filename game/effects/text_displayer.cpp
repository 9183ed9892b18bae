/*
 * Each frame paints the current opacity, types at most one letter, then either holds the text at
 * full opacity or fades it. charaIndex marks how far into displayString the typing has got. Once a
 * fade runs out, Reset empties the text and the typing state for the next line.
 */
#include "game/effects/text_displayer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/mesh_renderer.h"

TL_REGISTER_COMPONENT(TextDisplayer) {
    c.field("fadey", &TextDisplayer::fadey);
    c.field("fading", &TextDisplayer::fading);
    c.field("textness", &TextDisplayer::textness);
    c.field("displayString", &TextDisplayer::displayString);
    c.field("charaIndex", &TextDisplayer::charaIndex);
    c.field("nextCharaTime", &TextDisplayer::nextCharaTime);
    c.field("instant", &TextDisplayer::instant);
    c.op("Reset", &TextDisplayer::Reset);
}

void TextDisplayer::Start() {
    textness = gameObject().GetComponent<tl::TextMesh>();
}

void TextDisplayer::Reset() {
    fadey = 0;
    displayString.clear();
    setText("");
    instant = false;
    charaIndex = 0;
    nextCharaTime = 0;
}

void TextDisplayer::setText(const std::string& s) {
    if (textness) textness->text = s;
}

void TextDisplayer::applyOpacity() {
    const tl::Color black(0, 0, 0, fadey);
    if (auto* r = gameObject().GetComponent<tl::MeshRenderer>())
        r->material().color = black;
    else if (textness)
        textness->color = black;
}

void TextDisplayer::typeNext() {
    const double now = engine().time.time;
    // With instant set nothing is typed here: Update puts the whole string up instead, and only
    // while fading is off.
    if (charaIndex >= static_cast<int>(displayString.size()) || !(now > nextCharaTime) || instant)
        return;
    const char ch = displayString[charaIndex];
    if (textness) textness->text += ch;
    ++charaIndex;
    // Letters follow frame by frame; a word gap and a line break hold the pen.
    nextCharaTime = static_cast<float>(now);
    // At time 10 a space holds the next letter until after 10.2, a line break until after 10.8.
    if (ch == ' ') nextCharaTime = static_cast<float>(now + 0.2);
    if (ch == '\n') nextCharaTime = static_cast<float>(now + 0.8);
}

void TextDisplayer::Update() {
    applyOpacity();
    typeNext();
    if (!fading) {
        fadey = 1;
        if (instant) setText(displayString);
        return;
    }
    // From 1 this takes 2 seconds. At rest fadey is already 0, so a string set while fading is
    // still on is cleared in the same Update.
    fadey -= 0.5f * engine().time.deltaTime;
    if (fadey < 0) Reset();
}
