// Two ways for a stand-in to notice a reference too many or too few.

#pragma once

#include <unknwn.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

#include "standins/Guards.h"

namespace standins {

// An object that its owner only lends out. The process ends when a reference is released that was
// never taken, or one is still held when the object goes.
template <typename Interface>
class Lent : public Interface {
 public:
  Lent() = default;
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  ~Lent() { Require(references_ == 0, "a reference was never released"); }

  HRESULT QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() final { return ++references_; }
  ULONG Release() final {
    Require(references_ > 0, "a reference was released twice");
    const ULONG left = --references_;
    if (left == 0) LastReleased();
    return left;
  }

  ULONG References() const { return references_; }

 protected:
  // Called each time that the last reference goes.
  virtual void LastReleased() {}

 private:
  std::atomic<ULONG> references_ = 0;
};

// A second base for an object that deletes itself. It is counted in `live`, and once deleted it
// stays poisoned for a while, so that one more call crashes.
class Tracked {
 public:
  explicit Tracked(std::atomic<int>& live) : live_(live) { ++live_; }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() { --live_; }

  static void* operator new(size_t size) { return new std::byte[size]; }
  // As short as the line above: GCC takes the two for a mismatch when it inlines only one.
  static void operator delete(void* object, size_t size) { Quarantine(object, size); }

 private:
  static void Quarantine(void* object, size_t size) {
    static std::mutex mutex;
    static std::array<std::unique_ptr<std::byte[]>, 64> quarantine;
    static size_t next = 0;
    Poison(object, size);
    const std::lock_guard lock(mutex);
    quarantine[next++ % quarantine.size()].reset(static_cast<std::byte*>(object));
  }

  std::atomic<int>& live_;
};

}  // namespace standins
