// A banner of the advertising service. It shows in the strip at the top of the
// window once shown; destroying it removes it for good (no more events).
#pragma once

#include "platform/services/ad_unit.h"

namespace tl {

/// The service's standard banner size, in points.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

class BannerView : public AdUnit {
public:
    BannerView(AdvertisingService& service, std::string unitId, AdSize size, AdPosition position)
        : AdUnit(service, std::move(unitId)), size_(size), position_(position) {}
    ~BannerView() override;

    /// Shows the loaded banner; a banner that has not loaded shows nothing.
    void show();
    void hide();
    void destroy();
    bool visible() const { return visible_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    AdSize size_;
    AdPosition position_;
    bool visible_ = false;
};

}  // namespace tl
