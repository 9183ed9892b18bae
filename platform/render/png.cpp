#include "platform/render/png.h"

// The one definition of stb_image_write in the program; other code includes the header
// without the implementation.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tl {

bool WritePng(const std::filesystem::path& file, const TextureData& image, std::string& error) {
    if (!image.valid()) {
        error = file.string() + ": no picture to write";
        return false;
    }
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = file.string() + ": cannot write the PNG file";
        return false;
    }
    return true;
}

}  // namespace tl
