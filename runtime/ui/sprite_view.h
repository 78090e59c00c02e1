#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/core/bounds.h"
#include "runtime/core/ref.h"
#include "runtime/ui/graphic.h"

namespace Runtime {

class GameObject;
class SpriteBatch;
class SpriteRenderer;

/// A small picture of world art inside a UI rectangle: the SpriteRenderers of `subject`'s tree
/// (which is kept inactive, so neither the world pass nor physics ever sees it) drawn as the
/// world pass draws them, lowest sortingOrder first, `frame` fitted into the rectangle and clipped
/// to it. Parts whose own object is inactive, hidden sprites and disabled ones are left out, as
/// in the world. The tree is read when drawn: changes show on the next frame. Main thread only.
class SpriteView : public Graphic {
public:
    SpriteView();
    ~SpriteView() override;

    /// The root of the art (at the scene root, inactive).
    Ref<GameObject> subject;
    /// World area shown; an empty one frames the art's own bounds.
    Bounds frame;
    /// Room left around an automatic frame, as a fraction of its larger side.
    float padding = 0.08F;

    /// The world area drawn: `frame`, or the art's bounds with the padding.
    Bounds Framed();
    /// The sprites drawn, in drawing order (lowest sortingOrder first, tree order within one).
    const std::vector<const SpriteRenderer*>& Parts();

    void Draw(Renderer& renderer, const Canvas& canvas) override;

private:
    struct Part {
        const SpriteRenderer* sprite;
        std::size_t treeOrder;
    };
    void Collect(const GameObject& object, bool isRoot);

    std::unique_ptr<SpriteBatch> _batch;
    std::vector<Part> _found;
    std::vector<const SpriteRenderer*> _parts;
};

} // namespace Runtime
