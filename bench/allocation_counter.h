#pragma once

namespace KarvoBench {

/// Heap allocations made through operator new in this process so far (the benchmark binary
/// replaces the global operator new to count them; Box2D's own allocators use malloc and pool
/// after warm-up).
long Allocations();

} // namespace KarvoBench
