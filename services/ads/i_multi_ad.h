#pragma once
#include <memory>

namespace Quill {

/// A waterfall of ads of one kind.
template <class T>
class IMultiAd {
public:
    virtual ~IMultiAd() = default;
    /// Appends `item` with the lowest priority so far; a missing item is a configuration error.
    virtual void AddItem(std::shared_ptr<T> item) = 0;
};

} // namespace Quill
