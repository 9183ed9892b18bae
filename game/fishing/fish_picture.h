// A landed fish as the interface shows it: a side-on picture made from its own body
// mesh and skin, and the words for it (its colour, its marks, and what it means in
// a colour level). Pictures are made once per body and skin and shared.
#pragma once

#include <memory>
#include <string>

namespace tl {
class Engine;
class MeshRenderer;
struct Sprite;
}  // namespace tl
class FishScript;

namespace FishPicture {

// The renderer that draws the fish's body, or null.
const tl::MeshRenderer* Body(const FishScript& fish);

// The picture of a body mesh in a material, both by name; null when the mesh is unknown.
std::shared_ptr<tl::Sprite> Of(tl::Engine& engine, const std::string& mesh,
                               const std::string& material);

// "Blue striped fish", "Golden ringed fish (bonus)", "Red spotted fish (wrong colour)":
// from the skin's material name ("fish-<colour>[-<mark>]") and the fish's tag.
std::string Kind(const std::string& material, const std::string& tag);

}  // namespace FishPicture
