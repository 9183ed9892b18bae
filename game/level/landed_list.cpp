/*
 * Fills the results list once in Start from the level's CatchRecord, then uses Update only to time
 * out the opening card. Slot k takes record entry n - 1 - k, so the newest fish comes first, and
 * slots past the last fish are hidden. The record is closed after its final read, because the
 * list, the card and the count are all taken from it. openFor_ joins the two methods: -1 means no
 * card is being timed, and Start sets it to 0 only when there is a fish.
 */
#include "game/level/landed_list.h"

#include <algorithm>
#include <string>

#include "game/fishing/catch_record.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

TL_REGISTER_COMPONENT(LandedList) {
    c.field("opening", &LandedList::opening);
    c.field("openingPicture", &LandedList::openingPicture);
    c.field("openingKind", &LandedList::openingKind);
    c.field("openingCount", &LandedList::openingCount);
    c.field("openingSeconds", &LandedList::openingSeconds);
    c.field("column", &LandedList::column);
    c.field("pictures", &LandedList::pictures);
    c.field("names", &LandedList::names);
    c.field("more", &LandedList::more);
}

namespace {
void Show(const CatchRecord& r, size_t i, tl::Image* picture, tl::Text* name) {
    r.show(i, picture, name);
    if (picture) picture->gameObject().SetActive(true);
    if (name) name->gameObject().SetActive(true);
}
}  // namespace

void LandedList::Start() {
    const CatchRecord* record = CatchRecord::find(engine());
    const size_t n = record ? record->size() : 0;
    if (opening) opening->SetActive(n > 0);
    if (column) column->SetActive(n > 0);
    // Runs to the longer of the two lists, so a slot with only a picture or only a name is still
    // filled or hidden. With 5 fish and 3 slots, slots 0, 1 and 2 take entries 4, 3 and 2.
    for (size_t k = 0; k < std::max(pictures.size(), names.size()); ++k) {
        const bool used = k < n;
        tl::Image* picture = k < pictures.size() ? pictures[k].get() : nullptr;
        tl::Text* name = k < names.size() ? names[k].get() : nullptr;
        if (used) {
            Show(*record, n - 1 - k, picture, name);
            ++shown_;
        } else {
            if (picture) picture->gameObject().SetActive(false);
            if (name) name->gameObject().SetActive(false);
        }
    }
    // In that case shown_ is 3 and the line reads "+2 more"; when every fish fits, the line is
    // emptied.
    if (more)
        more->text = n > static_cast<size_t>(shown_)
                         ? "+" + std::to_string(n - static_cast<size_t>(shown_)) + " more"
                         : std::string();
    // The record may be null here, so this return has to come before it is dereferenced below.
    if (n == 0) return;
    Show(*record, n - 1, openingPicture.get(), openingKind.get());
    if (openingCount) openingCount->text = record->counts.back();
    openFor_ = 0;
    CatchRecord::close(engine());
}

void LandedList::Update() {
    if (openFor_ < 0) return;
    openFor_ += engine().time.unscaledDeltaTime;
    if (openFor_ < openingSeconds) return;
    // Back to -1, so later frames stop at the first test and the card is hidden only once.
    openFor_ = -1;
    if (opening) opening->SetActive(false);
}
