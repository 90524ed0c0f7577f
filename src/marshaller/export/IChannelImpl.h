// A channel of the host's, shown to a plug-in. Values are fetched as they are asked for.

#pragma once

#include <cstdint>
#include <string_view>

#include "marshaller/export/IBaseImpl.h"

namespace marshaller {

class IChannelImpl final : public IBaseImpl<IChannelImpl, korvex::IChannel> {
 public:
  using IBaseImpl::IBaseImpl;

  HRESULT GetValueCount(uint64_t* out) override;
  // VT_EMPTY and E_FAIL for a type that cannot be exported.
  HRESULT GetDataType(VARTYPE* out) override;
  HRESULT GetUnit(BSTR* out) override { return ServeText(L"unit_string", out); }
  HRESULT GetMinimum(double* out) override { return ServeLimit(L"minimum", out); }
  HRESULT GetMaximum(double* out) override { return ServeLimit(L"maximum", out); }
  HRESULT GetValues(uint64_t start, uint32_t count, VARIANT* out) override;
  HRESULT IsImplicit(uint32_t* out) override;
  // Sets `offset` and `factor` only where the host has two numbers for them.
  HRESULT GetScaling(uint32_t* kind, double* offset, double* factor) override;
  HRESULT GetFlagCount(uint64_t* out) override;
  HRESULT GetFlags(uint64_t start, uint32_t count, VARIANT* out) override;

  // An array of as many values as the host gives. `target` ends up empty when there are none, for a
  // type that cannot be exported (E_FAIL) and when memory is short (E_OUTOFMEMORY).
  static HRESULT ReadValues(zel::IZelAttribute& source, uint64_t start, uint32_t count,
                            VARIANT* target);

 private:
  HRESULT ServeLimit(const wchar_t* attribute, double* out);
  bool HasRepresentation(std::wstring_view name) const;

  zel::IZelAttribute& GetValueSource();
  // Null unless the channel has exactly one local column.
  zel::IZelAttribute* GetFlagSource();

  ComPtr<zel::IZelAttribute> valueSource_;
  ComPtr<zel::IZelAttribute> flagSource_;
};

}  // namespace marshaller
