/*
 * Keeps an unsorted list of timed callbacks and, on each advance, runs the due ones, earliest
 * first.
 */
#include "platform/services/event_queue.h"

#include <algorithm>

namespace tl {

void EventQueue::post(double delay, std::function<void()> event) {
    if (!event) return;
    events_.push_back({now_ + std::max(0.0, delay), nextOrder_++, std::move(event)});
}

void EventQueue::advance(double dt) {
    now_ += std::max(0.0, dt);
    for (;;) {
        auto due =
            std::min_element(events_.begin(), events_.end(), [](const Entry& a, const Entry& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (due == events_.end() || due->due > now_ + 1e-9) return;
        std::function<void()> event = std::move(due->event);
        // The entry goes before its handler runs, since the handler may post or clear and so
        // invalidate the iterator.
        events_.erase(due);
        event();
    }
}

}  // namespace tl
