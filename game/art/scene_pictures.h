// Small painted scenes of the game: one picture per game mode, and the title card.
// Row 0 is the top of the picture.
#pragma once

#include "platform/core/texture_data.h"

namespace tl {

/// A small scene per game mode, in the menu's order, on a card with rounded corners.
enum class ModePicture { Lake, Stream, Boat, Snow, Forest, Clock };
constexpr int kModePictureCount = 6;
TextureData modePicture(ModePicture mode, int size = 128);

/// The title card's picture: a lake at sunset with a leaping fish. No lettering: the UI
/// draws the title over it.
TextureData titleCard(int width = 512, int height = 256);

}  // namespace tl
