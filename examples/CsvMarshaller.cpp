/*
 * Turns the host's tree into one CSV file. Marshal takes the file name from its two texts, copies
 * the channels of all groups into a CsvTable, and passes both to WriteCsv, so a channel that
 * cannot be read stops the export before anything is written. The helpers report trouble by
 * throwing, and Marshal turns CsvError and lack of memory into the HRESULT its caller expects.
 */
#include "CsvMarshaller.h"

#include <charconv>
#include <span>

#include "CsvTable.h"
#include "lum/osdep/Owners.h"

namespace {

using namespace ky::korvex;
using namespace ky::lum::osdep;

void Check(HRESULT result) {
  if (FAILED(result)) throw CsvError{L"the data cannot be read"};
}

// Of the entities, it knows "&amp;" alone.
std::wstring FileName(const std::wstring& texts) {
  constexpr std::wstring_view kStartTag = L"<filename>";
  // A missing start tag gives npos, and a search from npos finds nothing, so checking `end` covers
  // both tags.
  const size_t start = texts.find(kStartTag), end = texts.find(L"</filename>", start);
  if (end == texts.npos) throw CsvError{L"no file is named"};
  std::wstring name = texts.substr(0, end).substr(start + kStartTag.size());
  // Stepping past each new "&" keeps it from being read again: "&amp;amp;" becomes "&amp;", not
  // "&".
  for (size_t at = 0; (at = name.find(L"&amp;", at)) != name.npos;) name.replace(at++, 5, L"&");
  return name;
}

// The shortest text that reads back as the same number.
std::wstring Cell(double number) {
  // The longest such text, like "-2.2250738585072014e-308", has 24 characters, so it fits.
  char digits[32];
  return {digits, std::to_chars(digits, std::end(digits), number).ptr};
}

// A null BSTR stands for an empty text.
std::wstring Cell(BSTR text) { return text ? text : L""; }

template <typename T>
void AddCells(const SAFEARRAY& array, CsvColumn& column) {
  // The cast relies on the caller having compared the variant's type with T.
  for (const T value : std::span(static_cast<T*>(array.pvData), array.rgsabound[0].cElements)) {
    column.cells.push_back(Cell(value));
  }
}

CsvColumn ReadColumn(IChannel& channel) {
  UniqueBstr name, unit;
  Check(channel.GetName(OutParam(name)));
  Check(channel.GetUnit(OutParam(unit)));
  CsvColumn column{Cell(name.get()), Cell(unit.get()), {}, {}};

  uint32_t implicit = 0, scaled = 0;
  double offset = 0, factor = 1;
  UniqueVariant values;
  Check(channel.IsImplicit(&implicit));
  Check(channel.GetScaling(&scaled, &offset, &factor));
  Check(channel.GetValues(0, UINT32_MAX, &values));
  if (implicit || scaled) throw CsvError{column.name + L" is implicit or scaled"};
  if (values.vt == (VT_ARRAY | VT_R8)) {
    AddCells<double>(*values.parray, column);
  } else if (values.vt == (VT_ARRAY | VT_BSTR)) {
    // An empty variant passes this chain and leaves a column without cells.
    AddCells<BSTR>(*values.parray, column);
  } else if (values.vt != VT_EMPTY) {
    throw CsvError{column.name + L" holds neither doubles nor texts"};
  }
  return column;
}

CsvTable ReadTable(IRoot& root) {
  CsvTable table;
  uint32_t groups = 0, channels = 0;
  Check(root.GetGroupCount(&groups));
  for (uint32_t g = 0; g < groups; ++g) {
    ComPtr<IGroup> group;
    Check(root.GetGroup(g, group.GetAddressOf()));
    Check(group->GetChannelCount(&channels));
    for (uint32_t c = 0; c < channels; ++c) {
      ComPtr<IChannel> channel;
      Check(group->GetChannel(c, channel.GetAddressOf()));
      // Groups leave no trace in the table: their channels follow one another in order.
      table.push_back(ReadColumn(*channel.Get()));
    }
  }
  return table;
}

}  // namespace

HRESULT CsvMarshaller::Marshal(BSTR* first, BSTR* second, IRoot* root, BSTR* errorText) {
  try {
    // The first text comes first, so its file name wins when both have one.
    WriteCsv(FileName(std::wstring(*first) + *second), ReadTable(*root));
    return S_OK;
  } catch (const CsvError& failure) {
    *errorText = SysAllocString(failure.text.c_str());
    return E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
