// The fish landed in the level, on the results screen: it opens with the card of the
// last one landed (the winning catch, on a win) for a moment, and lists them all,
// last first, with their pictures beside the results panel. The level's CatchRecord
// is let go once read, so a later visit shows only its own level's fish.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace tl {
class GameObject;
class Image;
class Text;
}  // namespace tl

class LandedList : public tl::Component {
public:
    tl::Ref<tl::GameObject> opening;
    tl::Ref<tl::Image> openingPicture;
    tl::Ref<tl::Text> openingKind;
    tl::Ref<tl::Text> openingCount;
    float openingSeconds = 2.5f;  ///< real seconds: the results may start with time stopped
    tl::Ref<tl::GameObject> column;
    std::vector<tl::Ref<tl::Image>> pictures;  ///< one slot per fish shown, top first
    std::vector<tl::Ref<tl::Text>> names;      ///< under each picture
    tl::Ref<tl::Text> more;                    ///< how many did not fit

    int shown() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    float openFor_ = -1;
    int shown_ = 0;
};
