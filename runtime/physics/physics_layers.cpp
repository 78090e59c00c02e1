/*
 * Keeps one process-wide table of layer names and of which layers collide. Names are looked up by
 * a linear search over the 16 slots, and the collision matrix is one 16-bit row per layer. Each
 * real change of the matrix raises a version number, which PhysicsWorld compares before a step to
 * decide whether to refilter its colliders. Renaming or defining a layer leaves the version alone.
 */
#include "runtime/physics/physics_layers.h"

#include <array>
#include <set>

#include "runtime/core/log.h"

namespace Runtime {
namespace {

// An empty name marks a free slot. Bit b of masks[a] says that a and b collide; the matrix must
// stay symmetric, so bit a of masks[b] always agrees.
struct LayerTable {
    std::array<std::string, PhysicsLayers::kMaxLayers> names;
    std::array<std::uint16_t, PhysicsLayers::kMaxLayers> masks{};
    unsigned version = 1;

    LayerTable() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "Platform";
        names[2] = "Border";
        names[3] = "Hole";
        masks.fill(0xFFFF);
        // Raised rather than set back to 1, so a world that remembers an older number still
        // notices the reset.
        ++version;
    }
};

LayerTable& Table() {
    // Built on first use, so it is ready even for calls made while other statics are being
    // initialised.
    static LayerTable table;
    return table;
}

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kMaxLayers; }

} // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    const auto& names = Table().names;
    for (int i = 0; i < kMaxLayers; ++i) {
        // Free slots are skipped, otherwise an empty name would match the first of them.
        if (!names[static_cast<std::size_t>(i)].empty() && names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string PhysicsLayers::LayerToName(int layer) { return InRange(layer) ? Table().names[static_cast<std::size_t>(layer)] : std::string(); }

int PhysicsLayers::Define(std::string_view name) {
    if (name.empty()) {
        Log::Error("A physics layer needs a name.");
        return -1;
    }
    if (const int existing = NameToLayer(name); existing >= 0) {
        return existing;
    }
    auto& names = Table().names;
    for (int i = 0; i < kMaxLayers; ++i) {
        // With the four default names in place, the first new layer gets index 4.
        if (names[static_cast<std::size_t>(i)].empty()) {
            names[static_cast<std::size_t>(i)] = std::string(name);
            return i;
        }
    }
    Log::Error("Cannot add physics layer '" + std::string(name) + "': all 16 layers are named.");
    return -1;
}

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown physics layer '" + std::string(name) + "' in a layer mask.");
            continue;
        }
        // "Platform" (1) and "Hole" (3) give 2 | 8 = 10. If no name is known the mask stays 0 and
        // selects nothing.
        mask |= 1 << layer;
    }
    return mask;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("SetLayerCollision: layer indices must be 0 to 15 (got " + std::to_string(a) + ", " + std::to_string(b) + ").");
        return;
    }
    auto& masks = Table().masks;
    const auto bitA = static_cast<std::uint16_t>(1U << a);
    const auto bitB = static_cast<std::uint16_t>(1U << b);
    const std::uint16_t beforeA = masks[static_cast<std::size_t>(a)];
    const std::uint16_t beforeB = masks[static_cast<std::size_t>(b)];
    if (collide) {
        masks[static_cast<std::size_t>(a)] |= bitB;
        masks[static_cast<std::size_t>(b)] |= bitA;
    } else {
        // Both rows change to keep the symmetry. For a = 1 and b = 3 in a full matrix, row 1
        // becomes 0xFFF7 and row 3 becomes 0xFFFD. With a == b both lines clear the same bit.
        masks[static_cast<std::size_t>(a)] &= static_cast<std::uint16_t>(~bitB);
        masks[static_cast<std::size_t>(b)] &= static_cast<std::uint16_t>(~bitA);
    }
    // Setting a pair to the state it already has leaves the version alone and so costs the worlds
    // no refilter.
    if (beforeA != masks[static_cast<std::size_t>(a)] || beforeB != masks[static_cast<std::size_t>(b)]) {
        ++Table().version;
    }
}

bool PhysicsLayers::GetLayerCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) {
        return false;
    }
    return (Table().masks[static_cast<std::size_t>(a)] & (1U << b)) != 0;
}

std::uint16_t PhysicsLayers::CollisionMask(int layer) { return Table().masks[static_cast<std::size_t>(Clamp(layer))]; }

int PhysicsLayers::Clamp(int layer) {
    if (InRange(layer)) {
        return layer;
    }
    // One line per bad value, not one per step.
    static std::set<int> reported;
    if (reported.insert(layer).second) {
        Log::Error("Physics layer " + std::to_string(layer) + " is out of range 0 to 15; treated as layer 0.");
    }
    return 0;
}

unsigned PhysicsLayers::version() { return Table().version; }

void PhysicsLayers::Reset() { Table().Reset(); }

} // namespace Runtime
