#pragma once
#include <memory>
#include <string>

namespace Runtime {

/// Shared liveness flag of an engine object; weak handles read it.
struct LifeToken {
    bool alive = true;
};

/// Base of every engine object (game objects and components): a name and a liveness token.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>()) {}
    explicit Object(std::string name) : _name(std::move(name)), _life(std::make_shared<LifeToken>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// False once the object has been destroyed (end of the frame it was destroyed in).
    bool Exists() const { return _life->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return _life; }

protected:
    /// Marks the object dead; every Ref to it reads empty from now on.
    void MarkDead() { _life->alive = false; }

private:
    std::string _name;
    std::shared_ptr<LifeToken> _life;
};

} // namespace Runtime
