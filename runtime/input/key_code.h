#pragma once

namespace Runtime {

/// SDL key codes for Input::GetKey*, so game code names keys without including SDL
/// (checked against SDL in key_code.cpp).
struct KeyCode {
    static constexpr int Return = '\r';
    static constexpr int Escape = 27;
    static constexpr int Space = ' ';
    static constexpr int A = 'a';
    static constexpr int D = 'd';
    static constexpr int E = 'e';
    static constexpr int G = 'g';
    static constexpr int Q = 'q';
    static constexpr int S = 's';
    static constexpr int W = 'w';
    static constexpr int F1 = 0x4000003A;
    static constexpr int F2 = 0x4000003B;
    static constexpr int F3 = 0x4000003C;
    static constexpr int F4 = 0x4000003D;
    static constexpr int RightArrow = 0x4000004F;
    static constexpr int LeftArrow = 0x40000050;
    static constexpr int DownArrow = 0x40000051;
    static constexpr int UpArrow = 0x40000052;
    static constexpr int KeypadEnter = 0x40000058;
    static constexpr int RightControl = 0x400000E4;
};

} // namespace Runtime
