#pragma once
// A large zero-filled block taken straight from the kernel for work buffers that are mostly written
// once: pages nobody touches cost nothing, and the kernel may back the block with huge pages, so
// filling it takes a few page faults instead of one per 4 KB.
#include <cstddef>

namespace VEL {

class ZERO_BLOCK {
public:
    ZERO_BLOCK() = default;
    explicit ZERO_BLOCK(std::size_t bytes);  // Data() is null when the kernel refuses (or bytes is 0)
    ~ZERO_BLOCK();
    ZERO_BLOCK(ZERO_BLOCK&& other) noexcept;
    ZERO_BLOCK& operator=(ZERO_BLOCK&& other) noexcept;
    ZERO_BLOCK(const ZERO_BLOCK&) = delete;
    ZERO_BLOCK& operator=(const ZERO_BLOCK&) = delete;

    void* Data() const { return data; }
    std::size_t Size() const { return size; }
    template <class T>
    T* As() const {
        return static_cast<T*>(data);
    }

private:
    void Release();
    void* data = nullptr;
    std::size_t size = 0;     // bytes asked for
    void* mapping = nullptr;  // what the kernel gave, data rounded up to a huge page inside it
    std::size_t mapped = 0;
};

// Has the kernel supply the pages under [data, data + bytes) now, as a first write would, leaving what
// they hold as it is: lets another thread pay for a fresh block's page faults ahead of the real writes.
// No other thread may write the range meanwhile.
void PrefaultPages(void* data, std::size_t bytes);

}  // namespace VEL
