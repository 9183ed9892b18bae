#include "platform/services/ad_overlay.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_world.h"
#include "platform/services/ad_overlay_view.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_screen.h"

namespace tl {

AdOverlay::AdOverlay(Engine& engine) : engine_(engine) {
    // The view's canvas and buttons need these; they must exist before the frame
    // loop walks its services, since an advert may first show from a service event.
    engine.service<UiScreen>();
    engine.service<UiFonts>();
    engine.service<RenderWorld>();
    engine.service<UiRenderer>();
    engine.service<UiEventSystem>();
}

AdOverlay::~AdOverlay() = default;

AdOverlay::Kind AdOverlay::kind() const {
    return current_ ? current_->kind : Kind::Interstitial;
}

bool AdOverlay::show(FullScreen ad) {
    if (current_) return false;
    current_ = std::move(ad);
    elapsed_ = 0;
    engine_.setPaused(Engine::PauseAdvert, true);
    refresh();
    return true;
}

int AdOverlay::secondsLeft() const {
    if (!current_) return 0;
    return static_cast<int>(std::ceil(std::max(0.0f, current_->seconds - elapsed_) - 1e-4f));
}

bool AdOverlay::closable() const {
    return current_ && current_->kind == Kind::Interstitial &&
           elapsed_ + 1e-4f >= current_->seconds;
}

bool AdOverlay::close() {
    if (!closable()) return false;
    finish(End::Closed);
    return true;
}

bool AdOverlay::skip() {
    if (!current_ || current_->kind != Kind::Rewarded) return false;
    finish(End::Skipped);
    return true;
}

void AdOverlay::click() {
    if (current_ && current_->onClick) current_->onClick();
}

void AdOverlay::showBanner(const void* owner, std::string caption, std::function<void()> onClick) {
    if (!owner) return;
    bannerOwner_ = owner;
    bannerCaption_ = std::move(caption);
    bannerClick_ = std::move(onClick);
    refresh();
}

void AdOverlay::hideBanner(const void* owner) {
    if (!owner || owner != bannerOwner_) return;
    bannerOwner_ = nullptr;
    bannerCaption_.clear();
    bannerClick_ = nullptr;
    refresh();
}

void AdOverlay::clickBanner() {
    if (bannerOwner_ && bannerClick_) {
        auto click = bannerClick_;  // the handler may hide the banner
        click();
    }
}

void AdOverlay::tickAlways(float realDt) {
    reserveBannerStrip();  // the window may have changed size
    if (!current_) return;
    elapsed_ += realDt;
    const FullScreen& ad = *current_;
    if (ad.kind == Kind::Rewarded) {
        if (ad.skipAfter >= 0 && elapsed_ + 1e-4f >= ad.skipAfter && ad.skipAfter < ad.seconds)
            finish(End::Skipped);
        else if (elapsed_ + 1e-4f >= ad.seconds)
            finish(End::Completed);
    } else if (ad.closesItself && closable()) {
        finish(End::Closed);
    }
    if (!current_) return;
    refresh();
    // No game frame runs while the advert shows, so nothing else redraws the
    // interface; the countdown must still move.
    if (engine_.applicationPaused())
        if (auto* world = engine_.findService<RenderWorld>()) world->invalidateUi();
}

void AdOverlay::finish(End end) {
    FullScreen ad = std::move(*current_);
    current_.reset();
    elapsed_ = 0;
    refresh();
    // The game runs again before it hears how the advert ended, so a reward lands
    // in a running game.
    engine_.setPaused(Engine::PauseAdvert, false);
    if (ad.onEnd) ad.onEnd(end);
}

void AdOverlay::refresh() {
    if (!view_) {
        if (!current_ && !bannerOwner_) return;  // nothing has shown yet: build nothing
        view_ = std::make_unique<AdOverlayView>(engine_);
    }
    AdOverlayView::State s;
    s.banner = bannerOwner_ != nullptr;
    s.bannerCaption = bannerCaption_;
    s.fullScreen = current_.has_value();
    if (current_) {
        s.rewarded = current_->kind == Kind::Rewarded;
        s.caption = current_->caption;
        s.secondsLeft = secondsLeft();
        s.closable = closable();
    }
    view_->update(s);
    reserveBannerStrip();
}

void AdOverlay::reserveBannerStrip() {
    auto* ui = engine_.findService<UiScreen>();
    if (!ui) return;
    float bottom = 0;
    if (bannerOwner_ && view_ && view_->banner())
        if (auto p = PlacementOf(*view_->banner(), ui->size)) bottom = p->pixels().max.y;
    ui->setReservedTop(bottom);
}

}  // namespace tl
