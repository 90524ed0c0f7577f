// The built DLL, loaded the way a host loads it and used through its two exports alone.

#pragma once

#include <functional>
#include <string>

#include "lum/osdep/Com.h"
#include "marshaller/DllHolder.h"
#include "marshaller/EntryPoints.h"
#include "standins/References.h"
#include "standins/host/HostAllocator.h"

namespace standins {

using ky::lum::osdep::ComPtr;

// The full path of a file in the directory of the running program.
std::wstring BesideProgram(const std::wstring& name);

class HostContext final : public Lent<DataCache::IZelHostContext> {
 public:
  void* Allocate(const DataCache::DataType& type, const int32_t& count) override {
    return HostAllocator::Get().Allocate(type, count);
  }
  void Free(const DataCache::DataType& type, void* block) override {
    HostAllocator::Get().Free(type, block);
  }

  std::function<void()> onLastRelease;

 private:
  void LastReleased() override {
    if (onLastRelease) onLastRelease();
  }
};

// One at a time, since the DLL keeps its first context. It must outlive all that it handed out.
class MarshallerDll {
 public:
  MarshallerDll();
  ~MarshallerDll();

  // A new IInterface or IExportInterface. Throws the error record when there is none.
  template <typename Interface>
  ComPtr<Interface> Create() {
    void* object = nullptr;
    DataCache::ToIntMsgVy record;
    getInterface(&context, 0, &Interface::kIid, &object, &record);
    if (!object) throw record;
    return ky::lum::osdep::Adopt(static_cast<Interface*>(object));
  }

  HostContext context;
  marshaller::DriverInitEntry* driverInit = nullptr;
  marshaller::GetInterfaceEntry* getInterface = nullptr;

 private:
  DataCache::ToIntMsgVy record_;
  marshaller::DllHolder library_;
};

}  // namespace standins
