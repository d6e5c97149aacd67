#include "engine/ZERO_BLOCK.h"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

namespace VEL {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;  // bytes of an x86-64 huge page
constexpr std::size_t kPage = 4096;                      // bytes of the smallest page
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

void PrefaultPages(void* data, std::size_t bytes) {
    if (data == nullptr || bytes == 0) return;
    auto* const bytesAt = static_cast<unsigned char*>(data);
#ifdef MADV_POPULATE_WRITE
    // One call for the whole pages inside the range (Linux 5.14 and later): no fault per page.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kPage - 1) & ~(std::uintptr_t{kPage} - 1);
    const std::uintptr_t end = (start + bytes) & ~(std::uintptr_t{kPage} - 1);
    if (first < end && madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) {
        // The partial pages at the ends, if any, by hand.
        if (first > start) bytesAt[0] = *static_cast<volatile unsigned char*>(data);
        if (end < start + bytes) bytesAt[bytes - 1] = static_cast<volatile unsigned char*>(data)[bytes - 1];
        return;
    }
#endif
    // A write of each page's first byte as it stands.
    volatile unsigned char* const v = bytesAt;
    for (std::size_t at = 0; at < bytes; at += kPage) v[at] = v[at];
    v[bytes - 1] = v[bytes - 1];
}

void ZERO_BLOCK::Release() {
    if (mapping != nullptr) munmap(mapping, mapped);
    data = mapping = nullptr;
    size = mapped = 0;
}

}  // namespace VEL
