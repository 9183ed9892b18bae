// The fish landed in the level being played, in the order they were landed, kept
// across the load of the results screen so it can show them. One lives at a time:
// the gameplay scene's catch card starts a level without one, and the results
// screen lets it go once it has read it. Entries are parallel lists (one item each
// per fish) so that scene data and the automation driver can read them by name.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace tl {
class Engine;
class Image;
class Text;
}  // namespace tl
class FishScript;

class CatchRecord : public tl::Component {
public:
    std::vector<std::string> meshes;     ///< the body's mesh name
    std::vector<std::string> materials;  ///< its skin's material name
    std::vector<std::string> kinds;      ///< what the card calls it ("Blue striped fish")
    std::vector<std::string> counts;     ///< the counter just after it was landed

    size_t size() const { return kinds.size(); }
    void add(const FishScript& fish, const std::string& count);
    // Fish `i` on an interface: its picture, kept in proportion, and its kind; either
    // may be null.
    void show(size_t i, tl::Image* picture, tl::Text* kind) const;

    // The live record, or null.
    static CatchRecord* find(tl::Engine& engine);
    // The live record, made (to outlast scene loads) when there is none.
    static CatchRecord& open(tl::Engine& engine);
    // Lets the live record go, if any.
    static void close(tl::Engine& engine);
};
