#include "standins/host/HostAllocator.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "datacache/HostMemory.h"

namespace standins {

using DataCache::DataType;
using DataCache::WideString;

HostAllocator& HostAllocator::Get() {
  static HostAllocator allocator;
  return allocator;
}

void* HostAllocator::Allocate(DataType type, int32_t count) {
  Require(count >= 1, "a buffer without elements was asked for");
  const std::lock_guard lock(mutex_);
  if (failures_.Next()) return nullptr;

  const Buffer buffer{type, static_cast<size_t>(count)};
  auto block = spare_ && spareBytes_ == buffer.Bytes()
                   ? std::move(spare_)
                   : std::make_unique_for_overwrite<std::byte[]>(buffer.Bytes() + kGuardSize);
  WriteGuardBytes(block.get(), buffer.Bytes());
  if (type == DataType::String) {
    std::uninitialized_default_construct_n(reinterpret_cast<WideString*>(block.get()), count);
  }
  live_.emplace(block.get(), buffer);
  liveBytes_ += buffer.Bytes();
  peakBytes_ = std::max(peakBytes_, liveBytes_);
  return block.release();
}

void HostAllocator::Free(DataType type, void* block) {
  const std::lock_guard lock(mutex_);
  const auto entry = live_.extract(block);
  Require(!entry.empty(), "a buffer was freed that is not live");
  const Buffer& buffer = entry.mapped();
  Require(buffer.type == type, "a buffer was freed under another type");

  if (type == DataType::String) std::destroy_n(static_cast<WideString*>(block), buffer.count);
  liveBytes_ -= buffer.Bytes();
  std::unique_ptr<std::byte[]> owner(static_cast<std::byte*>(block));
  if (!timing_) return CheckGuardAndPoison(block, buffer.Bytes());
  spare_ = std::move(owner);
  spareBytes_ = buffer.Bytes();
}

size_t HostAllocator::LiveBuffers() const {
  const std::lock_guard lock(mutex_);
  return live_.size();
}

size_t HostAllocator::LiveBytes() const {
  const std::lock_guard lock(mutex_);
  return liveBytes_;
}

size_t HostAllocator::TakePeakBytes() {
  const std::lock_guard lock(mutex_);
  return std::exchange(peakBytes_, liveBytes_);
}

void HostAllocator::FailNth(size_t n) {
  const std::lock_guard lock(mutex_);
  failures_ = FailurePlan(n);
}

bool HostAllocator::HasFailed() const {
  const std::lock_guard lock(mutex_);
  return failures_.HasFailed();
}

}  // namespace standins

void* DataCache::VyNew(DataType type, int32_t count) {
  return standins::HostAllocator::Get().Allocate(type, count);
}

void DataCache::VyDelete(DataType type, void* block) {
  standins::HostAllocator::Get().Free(type, block);
}
