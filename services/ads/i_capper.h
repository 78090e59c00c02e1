#pragma once

namespace Quill {

/// Says whether an action is refused for now: capped for a while after `Cap`, or locked.
class ICapper {
public:
    virtual ~ICapper() = default;
    virtual bool IsCapped() const = 0;
    virtual void Cap() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    /// Seconds until a Cap wears off; negative when no cap counts down (free, or only locked).
    virtual double SecondsLeft() const { return -1.0; }
};

} // namespace Quill
