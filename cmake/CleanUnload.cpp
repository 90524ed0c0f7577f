// Makes a DLL that carries MinGW's C++ runtime give back what that runtime took.
//
// The runtime expects to live as long as the process. Left alone, each load of such a DLL loses a
// 73 KB pool, some handles and a TLS slot, and the process ends when it runs out of slots. Most of
// that comes from the thread library's bookkeeping, so the linker sends the few calls that start it
// here instead, and also the call that runs the DLL's exit functions, after which all of it goes
// back. No other toolchain needs this file.

#include <pthread.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <span>

namespace __gnu_cxx {
void __freeres() noexcept;  // frees the pool for exceptions that are thrown without memory
}

namespace {

// Things to give back. The runtime makes a handful, some before any constructor has run.
template <typename T>
class Keepsakes {
 public:
  void Add(T item) {
    if (const size_t index = count_++; index < kRoom) items_[index] = item;
  }
  // Sees each item whose adding happened before.
  bool Has(T item) const {
    return std::ranges::any_of(All(), [&](const std::atomic<T>& kept) { return kept == item; });
  }
  std::span<const std::atomic<T>> All() const { return {items_, std::min<size_t>(count_, kRoom)}; }

 private:
  static constexpr size_t kRoom = 64;
  std::atomic<size_t> count_ = 0;
  std::atomic<T> items_[kRoom] = {};
};

constinit Keepsakes<DWORD> slots;
constinit Keepsakes<pthread_mutex_t*> staticMutexes;

bool IsInThisModule(const void* address) {
  void* ours = nullptr;
  void* theirs = nullptr;
  return RtlPcToFileHeader(&slots, &ours) == RtlPcToFileHeader(const_cast<void*>(address), &theirs);
}

bool IsProcessEnding() {
  const FARPROC ask = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlDllShutdownInProgress");
  return ask && reinterpret_cast<BOOLEAN (*)()>(reinterpret_cast<void (*)()>(ask))();
}

// What the runtime took that nothing else gives back.
void GiveBack() {
  if (IsProcessEnding()) return;  // the other threads were stopped wherever they were

  for (const DWORD slot : slots.All()) FlsFree(slot);  // with what every thread keeps in it
  __gnu_cxx::__freeres();
  for (pthread_mutex_t* mutex : staticMutexes.All()) pthread_mutex_destroy(mutex);
}

}  // namespace

extern "C" {

struct _onexit_table_t;  // a list of exit functions

int __real__execute_onexit_table(_onexit_table_t* table);

// Where the runtime runs the DLL's exit functions as it goes, also after a failed start. What they
// used of the runtime goes back after them, with nothing to register that could fail.
int __wrap__execute_onexit_table(_onexit_table_t* table) {
  const int result = __real__execute_onexit_table(table);
  GiveBack();
  return result;
}

int __wrap_pthread_key_create(pthread_key_t* key, void (*destroy)(void*)) {
  *key = FlsAlloc(destroy);
  if (*key == FLS_OUT_OF_INDEXES) return EAGAIN;
  slots.Add(*key);
  return 0;
}

void* __wrap_pthread_getspecific(pthread_key_t key) {
  const DWORD error = GetLastError();
  void* value = FlsGetValue(key);
  SetLastError(error);
  return value;
}

int __wrap_pthread_setspecific(pthread_key_t key, const void* value) {
  return FlsSetValue(key, const_cast<void*>(value)) ? 0 : EINVAL;
}

// Only the runtime's own initialisers come here, and they do not throw.
int __wrap_pthread_once(pthread_once_t* once, void (*initialise)()) {
  constexpr pthread_once_t kRunning = 1, kDone = 2;
  const std::atomic_ref state(*once);
  if (pthread_once_t fresh = PTHREAD_ONCE_INIT;
      state != kDone && state.compare_exchange_strong(fresh, kRunning)) {
    initialise();
    state = kDone;
  }
  while (state != kDone) Sleep(1);
  return 0;
}

int __real_pthread_mutex_lock(pthread_mutex_t* mutex);

// A mutex allocates on its first use, and nothing destroys the runtime's static ones. Threads that
// find one unused at the same time go on to hold it in turn, and only the first of them records it.
int __wrap_pthread_mutex_lock(pthread_mutex_t* mutex) {
  const pthread_mutex_t before = std::atomic_ref(*mutex);
  const bool unused =
      before == PTHREAD_MUTEX_INITIALIZER || before == PTHREAD_RECURSIVE_MUTEX_INITIALIZER;
  const int result = __real_pthread_mutex_lock(mutex);
  if (result == 0 && unused && IsInThisModule(mutex) && !staticMutexes.Has(mutex)) {
    staticMutexes.Add(mutex);
  }
  return result;
}

}  // extern "C"
