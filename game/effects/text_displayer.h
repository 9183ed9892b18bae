// A line of 3D text typed letter by letter, pausing after spaces and line breaks,
// that fades out and clears itself unless told to hold. Callers drive it through
// its public fields (and Reset).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/text_mesh.h"

class TextDisplayer : public tl::Component {
public:
    float fadey = 0;
    bool fading = true;
    tl::Ref<tl::TextMesh> textness;
    std::string displayString;
    int charaIndex = 0;
    float nextCharaTime = 0;
    bool instant = false;

    void Reset();
    void Start() override;
    void Update() override;

private:
    void applyOpacity();
    void typeNext();
    void setText(const std::string& s);
};
