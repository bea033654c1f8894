// Records of one kind kept together in large blocks of memory.
#pragma once

#include "platform/heap.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace tornquil {

/// Records of one kind made one after another into blocks of consecutive
/// memory, each at an address that stays until the store goes. Every
/// iteration walks tens of thousands of members and nodes in the order they
/// were made: held together in blocks of huge pages, the walk does not wait
/// for a page-table walk at every member, as it would with records spread
/// over the heap one allocation each. Changes no value the records hold.
template <class T>
class RecordStore {
public:
    RecordStore() = default;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;
    RecordStore(RecordStore&& other) noexcept
        : blocks_(std::move(other.blocks_))
    {
        other.blocks_.clear();
    }
    RecordStore& operator=(RecordStore&& other) noexcept
    {
        if (this != &other) {
            Clear();
            blocks_ = std::move(other.blocks_);
            other.blocks_.clear();
        }
        return *this;
    }
    ~RecordStore() { Clear(); }

    /// A new record T(args...), after the one made last.
    template <class... Args>
    T* Add(Args&&... args)
    {
        if (blocks_.empty() || blocks_.back().Used == kPerBlock) {
            blocks_.reserve(blocks_.size() + 1);
            blocks_.push_back({static_cast<std::byte*>(NewHugeBlock(kBlockBytes)), 0});
        }
        Block& block = blocks_.back();
        T* const made = ::new (static_cast<void*>(block.Start + block.Used * sizeof(T))) T(std::forward<Args>(args)...);
        ++block.Used;
        return made;
    }

    std::size_t Size() const
    {
        std::size_t count = 0;
        for (const Block& block : blocks_) count += block.Used;
        return count;
    }

private:
    static constexpr std::size_t kBlockBytes = 4 * kHugePageBytes;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(T);
    static_assert(kPerBlock > 0 && alignof(T) <= kHugePageBytes);

    struct Block {
        std::byte* Start;
        std::size_t Used;  // records made in it
    };

    void Clear()
    {
        for (Block& block : blocks_) {
            for (std::size_t k = 0; k < block.Used; ++k)
                std::launder(reinterpret_cast<T*>(block.Start + k * sizeof(T)))->~T();
            FreeHugeBlock(block.Start, kBlockBytes);
        }
        blocks_.clear();
    }

    std::vector<Block> blocks_;
};

}  // namespace tornquil
