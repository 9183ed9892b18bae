// A no-argument event that listeners join and leave, as a C#-style event would be.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class SimpleEvent {
public:
    using Id = int;

    Id join(std::function<void()> listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void leave(Id id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Listeners joined when it is raised, in joining order.
    void raise() const {
        auto copy = listeners_;
        for (const Entry& e : copy)
            if (e.fn) e.fn();
    }
    size_t listenerCount() const { return listeners_.size(); }

private:
    struct Entry {
        Id id;
        std::function<void()> fn;
    };
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
};
