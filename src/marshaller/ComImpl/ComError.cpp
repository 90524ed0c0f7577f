#include "marshaller/ComImpl/ComError.h"

#include <string>
#include <string_view>

#include "datacache/FormatWide.h"
#include "lum/StringBase.h"
#include "lum/osdep/SystemMessage.h"

namespace ComImpl {
namespace {

using ky::lum::osdep::OutParam;

// The failures whose meaning COM leaves to each interface.
constexpr HRESULT kFirstOwnCode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0200);
constexpr HRESULT kLastOwnCode = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0xFFFF);

bool IsOwnCode(HRESULT failure) { return kFirstOwnCode <= failure && failure <= kLastOwnCode; }

std::wstring NumberText(HRESULT failure) {
  if (IsOwnCode(failure)) return L"IDispatch error #" + std::to_wstring(failure - kFirstOwnCode);
  DataCache::FormatBuffer text = {};
  DataCache::FormatWide(text, L"Unknown error 0x%0lX", static_cast<unsigned long>(failure));
  return text;
}

std::wstring MessageText(HRESULT failure) {
  return ky::lum::osdep::SystemMessage(static_cast<DWORD>(failure)).value_or(NumberText(failure));
}

void AppendClause(std::wstring& line, std::wstring_view clause) {
  if (!clause.empty()) line.append(L": ").append(clause);
}

}  // namespace

ComError::ComError(HRESULT failure, IUnknown& source, const IID& iid) : failure_(failure) {
  const auto support = TryQuery<ISupportErrorInfo>(source, IID_ISupportErrorInfo);
  if (support && support->InterfaceSupportsErrorInfo(iid) == S_OK) {
    GetErrorInfo(0, info_.GetAddressOf());
  }
}

void ComError::WriteToDebugger() const noexcept {
  try {
    ky::lum::osdep::UniqueBstr description;
    if (info_) info_->GetDescription(OutParam(description));
    std::wstring line = L"ERROR: COM Exception";
    AppendClause(line, ky::lum::ViewOf(description.get()));
    AppendClause(line, MessageText(failure_));
    OutputDebugStringW(line.c_str());
  } catch (...) {
    // The caller still gets its answer.
  }
}

HRESULT ComError::Answer() const noexcept { return IsOwnCode(failure_) ? failure_ : kFirstOwnCode; }

}  // namespace ComImpl
