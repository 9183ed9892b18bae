// The gallery: scripts/screenshots, run under Xvfb against the built game, writes every
// picture it promises, and none of them is blank. Without xvfb-run there is no display
// to draw on, so the test says so and skips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

const char* kShots[] = {"splash",     "menu",       "lake-chase",   "stream-chase",
                        "boat-chase", "snow-chase", "forest-chase", "open-lake-chase",
                        "bite",       "catch-card", "results"};

struct Picture {
    int width = 0, height = 0;
    int colours = 0;    // distinct colours, counted on a coarse grid
    double spread = 0;  // standard deviation of the brightness
};

Picture Measure(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* px = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!px) return p;
    std::set<unsigned> seen;
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = px + 3 * (static_cast<size_t>(y) * p.width + x);
            seen.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
            const double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            sum += l, squares += l * l, ++n;
        }
    stbi_image_free(px);
    p.colours = static_cast<int>(seen.size());
    const double mean = sum / n;
    p.spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
    return p;
}

TEST(Gallery, EveryPictureIsWrittenAndNoneIsBlank) {
#ifdef TL_SANITIZED_BUILD
    GTEST_SKIP() << "the gallery is checked by the plain build";
#endif
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the gallery needs a display to draw on";
    tl::testing::TempDir dir("tl-gallery");
    // TL_TEST_DATA_DIR is tests/app/data, which need not exist: walk up by name.
    const std::filesystem::path root =
        std::filesystem::path(TL_TEST_DATA_DIR).parent_path().parent_path().parent_path();
    const std::filesystem::path log = dir.path() / "screenshots.log";
    const std::string cmd = "'" + (root / "scripts/screenshots").string() + "' --binary '" +
                            TL_BINARY + "' --out '" + dir.path().string() + "' > '" + log.string() +
                            "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(rc, 0) << text.str();
    for (const char* shot : kShots) {
        const Picture p = Measure(dir.path() / (std::string(shot) + ".png"));
        EXPECT_EQ(p.width, 1280) << shot;
        EXPECT_EQ(p.height, 720) << shot;
        // A blank or one-colour frame has a handful of colours and no spread.
        EXPECT_GE(p.colours, 100) << shot;
        EXPECT_GT(p.spread, 12.0) << shot;
    }
}

}  // namespace
