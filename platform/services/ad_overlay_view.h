// The interface objects that draw the local adverts: one canvas above every other,
// kept across scene loads and made the first time an advert shows. Its buttons call
// the AdOverlayControls component on it, which hands the press to the AdOverlay.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace tl {

class Button;
class Engine;
class GameObject;
class Text;

class AdOverlayView {
public:
    static constexpr int kSortOrder = 1000;

    struct State {
        bool banner = false;
        std::string bannerCaption;
        bool fullScreen = false;
        bool rewarded = false;
        std::string caption;
        int secondsLeft = 0;
        bool closable = false;
    };

    explicit AdOverlayView(Engine& engine);
    void update(const State& s);

    GameObject* root() const { return root_.get(); }
    GameObject* banner() const { return banner_.get(); }
    GameObject* fullScreen() const { return fullScreen_.get(); }
    Button* closeButton() const { return close_.get(); }
    Button* skipButton() const { return skip_.get(); }
    Text* countdown() const { return countdown_.get(); }

private:
    Ref<GameObject> root_;
    Ref<GameObject> banner_;
    Ref<Text> bannerCaption_;
    Ref<GameObject> fullScreen_;
    Ref<Text> caption_;
    Ref<Text> countdown_;
    Ref<Button> close_;
    Ref<Button> skip_;
};

// The overlay's buttons: close, skip, a tap on the advert or on the banner.
class AdOverlayControls : public Component {
public:
    void Close();
    void Skip();
    void Click();
    void BannerClick();
};

}  // namespace tl
