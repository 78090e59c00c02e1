#pragma once
#include <string>
#include <string_view>

namespace Quill {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Debug(std::string_view message) = 0;
};

/// Writes "<tag>: <message>" to the engine log as information.
class Logger : public ILogger {
public:
    explicit Logger(std::string tag) : _tag(std::move(tag)) {}
    void Debug(std::string_view message) override;

private:
    std::string _tag;
};

} // namespace Quill
