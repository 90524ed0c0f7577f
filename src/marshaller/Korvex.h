// The interfaces of a data plug-in: a root, its groups and their channels. This header is all that
// a plug-in needs.
//
// The methods stand in slot order and must not throw. S_FALSE means "there is no such value". What
// comes back through a pointer is the caller's: a BSTR to free, a VARIANT to clear, a group or a
// channel to release. A VARIANT arrives empty, and a BSTR that is passed in stays the caller's.
// Indices count from 0, and dates are OLE dates.

#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <oleauto.h>

#include <cstdint>

namespace ky::korvex {

struct IProperties : IUnknown {
  virtual HRESULT GetName(BSTR* out) = 0;  // slot 3
  virtual HRESULT GetDescription(BSTR* out) = 0;
  virtual HRESULT GetPropertyCount(uint32_t* out) = 0;
  // S_FALSE behind the last one.
  virtual HRESULT GetProperty(uint32_t index, BSTR* name, VARIANT* value) = 0;
};

struct IChannel : IProperties {
  static constexpr GUID kIid = {
      0x45E2EE9A, 0xBBD8, 0x4831, {0xA9, 0x7B, 0x0B, 0x74, 0xE3, 0xF9, 0xE2, 0x8F}};

  virtual HRESULT GetValueCount(uint64_t* out) = 0;  // slot 7
  virtual HRESULT GetDataType(VARTYPE* out) = 0;
  virtual HRESULT GetUnit(BSTR* out) = 0;
  // Dates for a VT_DATE channel.
  virtual HRESULT GetMinimum(double* out) = 0;
  virtual HRESULT GetMaximum(double* out) = 0;
  // At most `count` values: one scalar, or a one-dimensional SAFEARRAY of the channel's type.
  virtual HRESULT GetValues(uint64_t start, uint32_t count, VARIANT* out) = 0;

  // Not 0 when GetValues delivers a start and an increment in place of the values.
  virtual HRESULT IsImplicit(uint32_t* out) {
    *out = 0;
    return S_OK;
  }

  // With a `kind` other than 0, a value stands for offset + factor * value.
  virtual HRESULT GetScaling(uint32_t* kind, double* offset, double* factor) {
    *kind = 0;
    *offset = 0.0;
    *factor = 1.0;
    return S_OK;
  }

  virtual HRESULT GetFlagCount(uint64_t* out) {
    *out = 0;
    return S_OK;
  }

  virtual HRESULT GetFlags(uint64_t start, uint32_t /*count*/, VARIANT* /*out*/) {  // slot 16
    return start == 0 ? S_OK : E_FAIL;
  }
};

struct IGroup : IProperties {
  static constexpr GUID kIid = {
      0xEE8C8750, 0x1D85, 0x485C, {0x93, 0x61, 0x29, 0xBA, 0xE6, 0x5B, 0x27, 0x07}};

  virtual HRESULT GetChannelCount(uint32_t* out) = 0;  // slot 7
  // Null and E_FAIL for an index that is not there.
  virtual HRESULT GetChannel(uint32_t index, IChannel** out) = 0;
};

struct IRoot : IProperties {
  static constexpr GUID kIid = {
      0x9914456A, 0xAE4E, 0x483E, {0x8D, 0xF5, 0x69, 0x11, 0xE0, 0xA7, 0x48, 0x0E}};
  static constexpr GUID kSecondIid = {
      0x82722A7A, 0x70C8, 0x4EB5, {0xBC, 0xB9, 0x6E, 0xB6, 0x94, 0xA6, 0x2F, 0x5D}};

  virtual HRESULT Open(const BSTR* fileName) = 0;  // slot 7
  virtual HRESULT GetGroupCount(uint32_t* out) = 0;
  // Null and E_FAIL for an index that is not there.
  virtual HRESULT GetGroup(uint32_t index, IGroup** out) = 0;
  virtual HRESULT GetTitle(BSTR* out) = 0;
  virtual HRESULT GetAuthor(BSTR* out) = 0;
  virtual HRESULT GetDateTime(double* out) = 0;

  // Ahead of Open: each of the host's configuration texts, and then 0 if the switch is on.
  virtual HRESULT SetParameters(const BSTR* /*text*/) { return S_OK; }
  virtual HRESULT SetOption(const uint32_t* /*value*/) { return S_OK; }  // slot 14
};

// A root may offer this to say why its last call failed.
struct IErrorSource : IUnknown {
  static constexpr GUID kIid = {
      0x8AC27C43, 0x5132, 0x4252, {0x9E, 0xFF, 0x92, 0xCA, 0x0D, 0xDB, 0xBC, 0x25}};

  virtual HRESULT GetErrorText(BSTR* out) = 0;
};

// The exporting side of a plug-in.
struct IVxrMarshaller : IUnknown {
  static constexpr GUID kIid = {
      0xAA9EC417, 0xCED4, 0x47CB, {0x80, 0xCB, 0x8E, 0xC0, 0xBC, 0x52, 0x57, 0x3E}};

  // Writes the tree under `root` as the host's two configuration texts say. Anything but S_OK is a
  // failure, which `errorText` may explain. Unlike a plug-in's own, this tree can throw
  // std::bad_alloc, and it frees a BSTR that it finds where it is to put one.
  virtual HRESULT Marshal(BSTR* first, BSTR* second, IRoot* root, BSTR* errorText) = 0;
};

// What a plug-in DLL exports under the name below. It makes a new IRoot or IVxrMarshaller.
using PluginEntry = HRESULT(const IID* iid, void** out);
inline constexpr char kPluginEntryName[] = "WKB_VXR_MARSHALLER";

}  // namespace ky::korvex
