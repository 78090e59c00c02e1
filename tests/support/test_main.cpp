#include <gtest/gtest.h>

#include <cstdlib>

// Every test binary runs headless and silent, and finds the packaged content, however it is started.
int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("KARVO_TEST_CONTENT", KARVO_TEST_CONTENT_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
