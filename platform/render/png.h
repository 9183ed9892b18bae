// Writes pictures as PNG files (screenshots, test output).
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/texture_data.h"

namespace tl {

/// False with `error` naming the file when the data is invalid or the file cannot be
/// written.
bool WritePng(const std::filesystem::path& file, const TextureData& image, std::string& error);

}  // namespace tl
