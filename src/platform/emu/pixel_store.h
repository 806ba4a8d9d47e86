// The storage behind every surface's pixels: a vector whose block starts on a cache line. Paints copy
// between two surfaces of one size at the same place, so with both blocks on cache lines source and
// destination sit at one offset within a line; some processors' string copies slow down many times over
// when the destination lies a few bytes past the source modulo a page, as unaligned blocks can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace emu::internal {

template <class T>
struct CacheLineAllocator {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};

    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&) {}

    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), kAlignment)); }
    void deallocate(T* block, size_t) { ::operator delete(block, kAlignment); }

    template <class U>
    bool operator==(const CacheLineAllocator<U>&) const {
        return true;
    }
};

using PixelStore = std::vector<uint32_t, CacheLineAllocator<uint32_t>>;

}  // namespace emu::internal
