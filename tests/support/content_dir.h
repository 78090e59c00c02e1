#pragma once
#include <string>

namespace KarvoTest {

/// The game's packaged content folder (the build passes the source tree's).
inline std::string ContentDir() { return KARVO_TEST_CONTENT_DIR; }

} // namespace KarvoTest
