// Service events waiting to be delivered on the main loop. The local services post
// what a real one would report from its own threads ("loaded in 1 s"); the owner
// advances the queue from its per-iteration tick, so every handler runs on the main
// loop, in the order the events fell due and, for equal times, were posted.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tl {

class EventQueue {
public:
    /// Delivered once `delay` seconds of service time have passed (0: at the next advance).
    void post(double delay, std::function<void()> event);
    /// Moves the service clock on and delivers what is due, including events that
    /// handlers post for no later than now.
    void advance(double dt);
    double now() const { return now_; }
    size_t pending() const { return events_.size(); }
    void clear() { events_.clear(); }

private:
    struct Entry {
        double due;
        uint64_t order;
        std::function<void()> event;
    };
    std::vector<Entry> events_;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace tl
