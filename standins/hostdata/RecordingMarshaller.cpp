/*
 * Writes a plug-in's whole tree down as text, a line for each object. The call operator walks from
 * the root to the groups and their channels, Line calls an object's getters and appends label,
 * mark and value, and Describe renders the VARIANTs of properties and ranges. Check throws on a
 * failing HRESULT and Walked turns that back into the answer, so nothing in between passes
 * failures on. Lines finished before a failure stay in `lines`.
 */
#include "standins/hostdata/RecordingMarshaller.h"

#include <map>
#include <sstream>

#include "lum/osdep/Com.h"
#include "lum/osdep/Owners.h"
#include "standins/Guards.h"
#include "standins/hostdata/TreeWalk.h"

namespace standins {
namespace {

using namespace ky::korvex;
using namespace ky::lum::osdep;

template <typename T>
std::wstring Show(T number) {
  std::wostringstream text;
  // 17 digits tell any two doubles apart: 1.5 stays "1.5", while 0.1 shows as
  // "0.10000000000000001".
  text.precision(17);
  // The plus promotes types narrower than int, so a uint8_t or a VARTYPE goes out as a plain
  // number.
  text << +number;
  return text.str();
}

// The length comes from the BSTR, so embedded nulls are kept. A null one has no quotes, which sets
// it apart from the empty ''.
std::wstring Show(BSTR text) {
  return text ? L"'" + std::wstring(text, SysStringLen(text)) + L"'" : L"null";
}

template <typename T>
std::wstring ShowAt(const void* elements, size_t index) {
  return Show(static_cast<const T*>(elements)[index]);
}

struct Format {
  std::wstring name;
  std::wstring (*show)(const void* elements, size_t index);
};

// Describe looks types up with at(), which throws for one that has no row here.
const std::map<VARTYPE, Format> kFormats = {
    {VT_UI1, {L"UI1", ShowAt<uint8_t>}}, {VT_I2, {L"I2", ShowAt<int16_t>}},
    {VT_I4, {L"I4", ShowAt<int32_t>}},   {VT_I8, {L"I8", ShowAt<int64_t>}},
    {VT_R4, {L"R4", ShowAt<float>}},     {VT_R8, {L"R8", ShowAt<double>}},
    {VT_DATE, {L"DATE", ShowAt<DATE>}},  {VT_BSTR, {L"BSTR", ShowAt<BSTR>}},
};

// Builds the line of one object, starting with what all three kinds have.
template <typename Object>
class Line {
 public:
  explicit Line(Object& object) : object_(object) {
    AddText(L"name", &Object::GetName).AddText(L"description", &Object::GetDescription);
    uint32_t count = 0;
    Check(object.GetPropertyCount(&count));
    for (uint32_t index = 0; index < count; ++index) {
      UniqueBstr name;
      UniqueVariant value;
      const HRESULT result = Check(object.GetProperty(index, OutParam(name), &value));
      Add(name.get(), result, Describe(value));
    }
  }

  // A success other than S_OK gets the question mark: a data type of VT_R8 gives "type=5", an
  // absent unit "unit?null".
  Line& Add(const wchar_t* label, HRESULT result, const std::wstring& value) {
    if (!text_.empty()) text_ += L' ';
    text_ += label + ((Check(result) == S_OK ? L"=" : L"?") + value);
    return *this;
  }

  Line& AddText(const wchar_t* label, HRESULT (Object::*get)(BSTR*)) {
    UniqueBstr text;
    const HRESULT result = (object_.*get)(OutParam(text));
    return Add(label, result, Show(text.get()));
  }

  template <typename T>
  Line& AddNumber(const wchar_t* label, HRESULT (Object::*get)(T*)) {
    T number = 77;  // shows where a method leaves it alone
    const HRESULT result = (object_.*get)(&number);
    return Add(label, result, Show(number));
  }

  Line& AddRange(const wchar_t* label, HRESULT (Object::*get)(uint64_t, uint32_t, VARIANT*)) {
    UniqueVariant range;
    // The check must come before Describe, which could end the process over what a failed call
    // left behind.
    const HRESULT result = Check((object_.*get)(0, UINT32_MAX, &range));
    return Add(label, result, Describe(range));
  }

  const std::wstring& Text() const { return text_; }

 private:
  Object& object_;
  std::wstring text_;
};

std::wstring RootLine(IRoot& root) {
  return Line(root)
      .AddText(L"title", &IRoot::GetTitle)
      .AddText(L"author", &IRoot::GetAuthor)
      .AddNumber(L"datetime", &IRoot::GetDateTime)
      .Text();
}

std::wstring ChannelLine(IChannel& channel) {
  uint32_t kind = 77;
  double offset = 0, factor = 1;
  // Read ahead of the Line, so a failure here ends the walk before the channel's name is asked
  // for. Offset 2 and factor 0.5 with kind 1 show as "scaling=1,2,0.5".
  const HRESULT scaling = Check(channel.GetScaling(&kind, &offset, &factor));
  return Line(channel)
      .AddText(L"unit", &IChannel::GetUnit)
      .AddNumber(L"minimum", &IChannel::GetMinimum)
      .AddNumber(L"maximum", &IChannel::GetMaximum)
      .AddNumber(L"implicit", &IChannel::IsImplicit)
      .Add(L"scaling", scaling, Show(kind) + L"," + Show(offset) + L"," + Show(factor))
      .AddNumber(L"type", &IChannel::GetDataType)
      .AddNumber(L"count", &IChannel::GetValueCount)
      .AddRange(L"values", &IChannel::GetValues)
      .AddNumber(L"flagcount", &IChannel::GetFlagCount)
      .AddRange(L"flags", &IChannel::GetFlags)
      .Text();
}

}  // namespace

std::wstring Describe(const VARIANT& value) {
  if (value.vt == VT_EMPTY) return L"EMPTY";
  const VARTYPE vt = value.vt & VT_TYPEMASK;
  const Format& format = kFormats.at(vt);
  // The value members of a VARIANT share one address, so the address of llVal serves every type in
  // the table.
  if (value.vt == vt) return format.name + L" " + format.show(&value.llVal, 0);

  SAFEARRAY* array = value.parray;
  VARTYPE stored = VT_EMPTY;
  // The type is compared first, since parray means something only when VT_ARRAY is set.
  Require(value.vt == (VT_ARRAY | vt) && SUCCEEDED(SafeArrayGetVartype(array, &stored)) &&
              stored == vt && array->cDims == 1 && array->rgsabound[0].lLbound == 0,
          "an array is malformed");
  std::wstring text = format.name + L"[";
  for (size_t i = 0; i < array->rgsabound[0].cElements; ++i) {
    text += (i > 0 ? L" " : L"") + format.show(array->pvData, i);
  }
  return text + L"]";
}

HRESULT RecordingMarshaller::operator()(BSTR* first, BSTR* second, IRoot* root, BSTR*) {
  firstText = *first;
  secondText = *second;
  lines.clear();
  return Walked([&] {
    lines.push_back(RootLine(*root));
    // Children fetches all the groups before the first is described, so a failure at the last one
    // leaves only the root's line.
    for (const auto& group : Children(*root, &IRoot::GetGroupCount, &IRoot::GetGroup)) {
      lines.push_back(Line(*group.Get()).Text());
      for (const auto& channel :
           Children(*group.Get(), &IGroup::GetChannelCount, &IGroup::GetChannel)) {
        lines.push_back(ChannelLine(*channel.Get()));
      }
    }
  });
}

}  // namespace standins
