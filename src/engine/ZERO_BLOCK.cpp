#include "engine/ZERO_BLOCK.h"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

namespace VEL {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;  // bytes of an x86-64 huge page
}  // namespace

ZERO_BLOCK::ZERO_BLOCK(std::size_t bytes) {
    if (bytes == 0) return;
    // One huge page more than asked, so the block can start on a huge-page boundary.
    const std::size_t length = bytes + kHugePage;
    if (length < bytes) return;
    void* m = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return;
    mapping = m;
    mapped = length;
    const auto start = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
    data = reinterpret_cast<void*>(aligned);
    size = bytes;
    // Only advice: where huge pages are off the block works the same with small ones.
    madvise(data, bytes, MADV_HUGEPAGE);
}

ZERO_BLOCK::~ZERO_BLOCK() { Release(); }

ZERO_BLOCK::ZERO_BLOCK(ZERO_BLOCK&& other) noexcept
    : data(std::exchange(other.data, nullptr)),
      size(std::exchange(other.size, 0)),
      mapping(std::exchange(other.mapping, nullptr)),
      mapped(std::exchange(other.mapped, 0)) {}

ZERO_BLOCK& ZERO_BLOCK::operator=(ZERO_BLOCK&& other) noexcept {
    if (this != &other) {
        Release();
        data = std::exchange(other.data, nullptr);
        size = std::exchange(other.size, 0);
        mapping = std::exchange(other.mapping, nullptr);
        mapped = std::exchange(other.mapped, 0);
    }
    return *this;
}

void ZERO_BLOCK::Release() {
    if (mapping != nullptr) munmap(mapping, mapped);
    data = mapping = nullptr;
    size = mapped = 0;
}

}  // namespace VEL
