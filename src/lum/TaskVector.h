// A list in task memory, which the host and the library can fill for each other.

#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "lum/Memory.h"
#include "lum/SafeInteger.h"

namespace ky::lum {

// Three pointers, all null while there is no buffer. A change that throws leaves
// the list as it was. Swapping two items must not throw.
template <typename T>
class TaskVector {
 public:
  TaskVector() = default;
  TaskVector(const TaskVector& other) : TaskVector(other, other.Size()) {}
  ~TaskVector() { FreeBuffer(); }

  TaskVector& operator=(const TaskVector& other) {
    TaskVector(other).swap(*this);
    return *this;
  }

  uint32_t Size() const { return static_cast<uint32_t>(end_ - begin_); }
  uint32_t Capacity() const { return static_cast<uint32_t>(capacityEnd_ - begin_); }

  T* Begin() { return begin_; }
  T* End() { return end_; }
  const T* Begin() const { return begin_; }
  const T* End() const { return end_; }
  friend T* begin(TaskVector& list) { return list.begin_; }
  friend T* end(TaskVector& list) { return list.end_; }
  friend const T* begin(const TaskVector& list) { return list.begin_; }
  friend const T* end(const TaskVector& list) { return list.end_; }

  // Gives the new item.
  T& PushBack(const T& item) {
    if (end_ != capacityEnd_) return Append(item);
    TaskVector larger(*this, Grow());
    T& added = larger.Append(item);
    swap(larger);
    return added;
  }

  void Reserve(uint32_t n) {
    if (n > Capacity()) TaskVector(*this, n).swap(*this);
  }

  // These three keep the buffer. Erasing gives the position of the item that came next.
  T* Erase(T* first, T* last) {
    T* kept = first;
    for (; last != end_; ++last) std::iter_swap(kept++, last);
    std::destroy(kept, std::exchange(end_, kept));
    return first;
  }
  T* EraseAt(T* position) { return Erase(position, position + 1); }
  void Clear() { Erase(begin_, end_); }

  void swap(TaskVector& other) noexcept {
    std::swap(begin_, other.begin_);
    std::swap(end_, other.end_);
    std::swap(capacityEnd_, other.capacityEnd_);
  }

 protected:
  // The next capacity: 1, 3, 7, 15 and so on.
  uint32_t Grow() const {
    const uint32_t capacity = Capacity();
    return (SafeInteger(capacity <= INT32_MAX ? 2 * capacity : capacity) + 1).Value();
  }

 private:
  // Delegates, so that the destructor cleans up after a copy that throws.
  TaskVector(const TaskVector& items, uint32_t capacity) : TaskVector() {
    if (capacity == 0) return;
    const uint32_t bytes = (SafeInteger(capacity) * uint32_t{sizeof(T)}).Value();
    begin_ = end_ = static_cast<T*>(MemAlloc(bytes));
    capacityEnd_ = begin_ + capacity;
    for (const T& item : items) Append(item);
  }

  T& Append(const T& item) {
    std::construct_at(end_, item);
    return *end_++;
  }

  void FreeBuffer() {
    Clear();
    MemFree(begin_);
  }

  T* begin_ = nullptr;
  T* end_ = nullptr;
  T* capacityEnd_ = nullptr;
};

}  // namespace ky::lum
