#pragma once
#include "game/ui/joystick.h"

/// A Joystick with nothing of its own, for scenes that want the plain behaviour by name.
class FixedJoystick : public Joystick {};
