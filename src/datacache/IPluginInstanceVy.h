// The handle by which the host refers to an instance of the model; the element of an Id array.

#pragma once

#include <unknwn.h>

#include <cstdint>

#include "lum/StringBase.h"

namespace DataCache {

using ky::lum::WideString;

struct IZelEntityDef;

// A handle does not keep its instance alive: once the driver is gone it may only be released.
struct IPluginInstanceVy : IUnknown {
  static constexpr GUID kIid = {
      0xBAC3C832, 0xD227, 0x4055, {0x81, 0x0B, 0x0A, 0xF6, 0xB9, 0xD9, 0x39, 0x33}};

  virtual WideString& GetText(WideString& out) = 0;  // slot 3
  // Opaque to the host.
  virtual void* GetInstance() = 0;
  virtual WideString& GetEntityName(WideString& out) = 0;
  // Borrowed.
  virtual IZelEntityDef* GetEntity() = 0;
  virtual uint64_t Reserved7() = 0;
  virtual uint64_t GetUserData() = 0;
  virtual void SetUserData(uint64_t data) = 0;
  // User data of 0 matches any.
  virtual bool IsSameAs(IPluginInstanceVy& other) = 0;  // slot 10
};

}  // namespace DataCache
