// The interfaces of a data plug-in that is a COM component. This header is all that such a
// component needs.
//
// Its class offers IComRootFactory, and its roots, groups and channels offer IComProperties beside
// their own interface. The methods stand in slot order. What comes back through a pointer is the
// caller's, a VARIANT arrives empty, indices count from 0, and dates are OLE dates.
//
// A component cannot say "there is no such value": S_FALSE counts as S_OK, with 0 or an empty text.
// It may describe a failure through ISupportErrorInfo; those words go to the debugger.

#pragma once

#include <windows.h>
// After windows.h, which it builds on.
#include <oleauto.h>

#include <cstdint>

namespace ComImpl {

struct IComProperties : IUnknown {
  static constexpr GUID kIid = {
      0xB95B9F5E, 0xE8AC, 0x4B1D, {0x92, 0x88, 0xF2, 0x3E, 0x72, 0x3B, 0x38, 0x36}};

  virtual HRESULT GetName(BSTR* out) = 0;  // slot 3
  virtual HRESULT GetDescription(BSTR* out) = 0;
  virtual HRESULT GetPropertyCount(uint32_t* out) = 0;
  // `found` arrives as 0 and stays so behind the last one.
  virtual HRESULT GetProperty(uint32_t index, BSTR* name, VARIANT* value, uint32_t* found) = 0;
};

struct IComChannel : IUnknown {
  static constexpr GUID kIid = {
      0x2CE9A533, 0x8115, 0x4BD8, {0xA8, 0xA6, 0xC3, 0xB0, 0xA4, 0x2B, 0xA9, 0x81}};

  virtual HRESULT GetValueCount(uint64_t* out) = 0;  // slot 3
  // A VARTYPE in the low half.
  virtual HRESULT GetDataType(uint32_t* out) = 0;
  virtual HRESULT GetUnit(BSTR* out) = 0;
  virtual HRESULT GetMinimum(double* out) = 0;
  virtual HRESULT GetMaximum(double* out) = 0;
  // At most `count` values: one scalar, or a one-dimensional SAFEARRAY of the channel's type.
  virtual HRESULT GetValues(uint64_t start, uint32_t count, VARIANT* out) = 0;
  // Not 0 when GetValues delivers a start and an increment in place of the values.
  virtual HRESULT IsImplicit(uint32_t* out) = 0;
  // A `kind` other than 0 marks the values as scaled. The two numbers only go in, so the host never
  // learns the component's own.
  virtual HRESULT GetScaling(double offset, double factor, uint32_t* kind) = 0;
  virtual HRESULT GetFlagCount(uint64_t* out) = 0;
  virtual HRESULT GetFlags(uint64_t start, uint32_t count, VARIANT* out) = 0;  // slot 12
};

struct IComGroup : IUnknown {
  static constexpr GUID kIid = {
      0xEEE10A78, 0x1DF9, 0x4B23, {0x96, 0x70, 0x20, 0xA7, 0x01, 0x9F, 0x37, 0x12}};

  virtual HRESULT GetChannelCount(uint32_t* out) = 0;  // slot 3
  virtual HRESULT GetChannel(uint32_t index, IComChannel** out) = 0;
};

struct IComRoot : IUnknown {
  static constexpr GUID kIid = {
      0xC24068DF, 0xC8B9, 0x426D, {0xB4, 0x9C, 0x2F, 0x51, 0xCD, 0x8B, 0xB5, 0x0E}};

  virtual HRESULT Open(BSTR fileName) = 0;  // slot 3
  // The last call, also when Open failed or never came.
  virtual HRESULT Close() = 0;
  virtual HRESULT GetGroupCount(uint32_t* out) = 0;
  virtual HRESULT GetGroup(uint32_t index, IComGroup** out) = 0;
  virtual HRESULT GetTitle(BSTR* out) = 0;
  virtual HRESULT GetAuthor(BSTR* out) = 0;
  virtual HRESULT GetDateTime(double* out) = 0;

  // Ahead of Open: each of the host's configuration texts, and then 0 if the switch is on.
  virtual HRESULT SetParameters(BSTR text) = 0;
  virtual HRESULT SetOption(uint32_t value) = 0;  // slot 11
};

struct IComRootFactory : IUnknown {
  static constexpr GUID kIid = {
      0xC6BA99F0, 0x9AAB, 0x4B2F, {0xBA, 0x28, 0xEE, 0x4A, 0xE8, 0x7B, 0x1B, 0x5A}};

  virtual HRESULT CreateRoot(IComRoot** out) = 0;  // slot 3
};

}  // namespace ComImpl
