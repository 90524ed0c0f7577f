// An example data plug-in: shows a CSV file as one group, with a channel for each column.

#include <algorithm>

#include <new>

#include "CsvMarshaller.h"
#include "CsvTable.h"
#include "lum/osdep/Com.h"
#include "marshaller/Korvex.h"

namespace {

using namespace ky::korvex;
using ky::lum::osdep::AnswerQuery;
using ky::lum::osdep::RefCounted;

// The caller owns the string it gets.
HRESULT Give(const std::wstring& text, BSTR* out) {
  *out = SysAllocString(text.c_str());
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The type of `out` decides the width, so one template serves the 16, 32 and 64-bit results.
template <typename T>
HRESULT Give(size_t number, T* out) {
  *out = static_cast<T>(number);
  return S_OK;
}

// Every object has a name; here none has a description or further properties.
template <typename Derived, typename... Interfaces>
struct Node : RefCounted<Derived, Interfaces...> {
  HRESULT QueryInterface(REFIID, void** out) override { return AnswerQuery(nullptr, out); }
  // S_FALSE is a success code that says there is no value here; `out` stays untouched.
  HRESULT GetDescription(BSTR*) override { return S_FALSE; }
  HRESULT GetPropertyCount(uint32_t* out) override { return Give(0, out); }
  HRESULT GetProperty(uint32_t, BSTR*, VARIANT*) override { return S_FALSE; }
};

// The marshaller releases groups and channels before their root, so they may point into it.
struct Channel final : Node<Channel, IChannel> {
  // Keeps a reference, not a copy, so the table must neither go nor change while a channel is in
  // use.
  explicit Channel(const CsvColumn& shown) : column(shown) {}

  HRESULT GetName(BSTR* out) override { return Give(column.name, out); }
  HRESULT GetUnit(BSTR* out) override {
    return column.unit.empty() ? S_FALSE : Give(column.unit, out);
  }
  HRESULT GetMinimum(double*) override { return S_FALSE; }
  HRESULT GetMaximum(double*) override { return S_FALSE; }
  HRESULT GetDataType(VARTYPE* out) override { return Give(Type(), out); }
  HRESULT GetValueCount(uint64_t* out) override { return Give(column.cells.size(), out); }

  HRESULT GetValues(uint64_t start, uint32_t count, VARIANT* out) override {
    // A start just behind the last cell is allowed and gives an empty array. The check also keeps
    // the subtraction below from wrapping around.
    if (start > column.cells.size()) return E_INVALIDARG;
    // With 10 cells, start 8 and count 5, this leaves 2. The minimum is taken in 64 bits and is at
    // most `count`, so the cast loses nothing.
    count = static_cast<uint32_t>(std::min<uint64_t>(count, column.cells.size() - start));
    out->parray = SafeArrayCreateVector(Type(), 0, count);
    if (!out->parray) return E_OUTOFMEMORY;
    // Set once the array exists and before it is filled: if a text cannot be allocated, the caller
    // can still clear the variant and free the texts made so far. The remaining elements are null.
    out->vt = VT_ARRAY | Type();
    for (uint32_t i = 0; i < count; ++i) {
      if (Type() == VT_R8) {
        static_cast<double*>(out->parray->pvData)[i] = column.numbers[start + i];
      } else if (FAILED(
                     Give(column.cells[start + i], static_cast<BSTR*>(out->parray->pvData) + i))) {
        return E_OUTOFMEMORY;
      }
    }
    return S_OK;
  }

  // ReadCsv leaves `numbers` empty unless every cell is a number, so one column is never a mix. A
  // column without rows counts as text.
  VARTYPE Type() const { return column.numbers.empty() ? VT_BSTR : VT_R8; }

  const CsvColumn& column;
};

struct Group final : Node<Group, IGroup> {
  explicit Group(const CsvTable& shown) : table(shown) {}

  HRESULT GetName(BSTR* out) override { return Give(L"columns", out); }
  HRESULT GetChannelCount(uint32_t* out) override { return Give(table.size(), out); }
  HRESULT GetChannel(uint32_t index, IChannel** out) override {
    *out = index < table.size() ? new (std::nothrow) Channel(table[index]) : nullptr;
    // Null means either an index out of range or no memory; both end as E_FAIL.
    return *out ? S_OK : E_FAIL;
  }

  const CsvTable& table;
};

struct Root final : Node<Root, IRoot, IErrorSource> {
  // The error source is the only interface to ask for here, since callers get their IRoot straight
  // from the exported function.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    return AnswerQuery(iid == IErrorSource::kIid ? static_cast<IErrorSource*>(this) : nullptr, out);
  }

  // Has to succeed before the groups have anything to show. ReadCsv throws before the assignment,
  // so a failed call leaves `table` as it was, though `name` has changed already.
  HRESULT Open(const BSTR* fileName) override {
    try {
      const std::filesystem::path file(*fileName);
      name = file.stem();
      table = ReadCsv(file);
      return S_OK;
    } catch (CsvError& failure) {
      // Kept for GetErrorText, as the HRESULT cannot carry the text.
      error = std::move(failure.text);
      return E_FAIL;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  HRESULT GetErrorText(BSTR* out) override { return Give(error, out); }
  HRESULT GetName(BSTR* out) override { return Give(name, out); }
  HRESULT GetTitle(BSTR*) override { return S_FALSE; }
  HRESULT GetAuthor(BSTR*) override { return S_FALSE; }
  HRESULT GetDateTime(double*) override { return S_FALSE; }
  HRESULT GetGroupCount(uint32_t* out) override { return Give(1, out); }
  HRESULT GetGroup(uint32_t index, IGroup** out) override {
    *out = index == 0 ? new (std::nothrow) Group(table) : nullptr;
    return *out ? S_OK : E_FAIL;
  }

  std::wstring name;
  std::wstring error;
  // Group and Channel objects refer into this table, so it has to outlive them.
  CsvTable table;
};

}  // namespace

// Makes the importing or the exporting object, depending on the interface asked for. The casts
// come before the conversion to void*, because Root has two interfaces and the caller will use the
// bare address as exactly the one it named.
extern "C" __declspec(dllexport) HRESULT WKB_VXR_MARSHALLER(const IID* iid, void** out) {
  if (*iid == IRoot::kIid) {
    *out = static_cast<IRoot*>(new (std::nothrow) Root);
  } else if (*iid == IVxrMarshaller::kIid) {
    *out = static_cast<IVxrMarshaller*>(new (std::nothrow) CsvMarshaller);
  } else {
    return E_NOINTERFACE;
  }
  return *out ? S_OK : E_OUTOFMEMORY;
}
