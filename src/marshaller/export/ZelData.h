// The host's data objects, from which an export reads.
//
// The methods stand in slot order; the library never calls a ReservedN. An object that one of them
// returns comes with a reference for the caller. They fail by throwing ky::zel::Exception.

#pragma once

#include <unknwn.h>

#include <cstdint>

#include "datacache/TimeValue.h"
#include "lum/StringBase.h"
#include "marshaller/export/Exception.h"

namespace ky::zel {

using DataCache::TimeValue;
using lum::WideString;

// Not the numbers of DataCache::DataType.
enum class ZelValueType : uint32_t {
  Int16 = 2,
  Int32 = 3,
  Int64 = 4,
  UInt8 = 5,
  Float = 9,
  Double = 10,
  String = 23,
  Time = 30,
};

struct IZelInstance;

// A run of values of one type. An array is good for as long as this object is held. The other
// getters give the first value, and require that there is one.
struct IZelValues : IUnknown {
  virtual uint32_t GetCount() = 0;  // slot 3
  virtual void Reserved4() {}
  virtual ZelValueType GetDataType() = 0;
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual const uint8_t* GetUInt8Array() = 0;
  virtual void Reserved9() {}
  virtual void Reserved10() {}
  virtual void Reserved11() {}
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  virtual void Reserved15() {}
  virtual void Reserved16() {}
  virtual void Reserved17() {}
  virtual void Reserved18() {}
  virtual void Reserved19() {}
  virtual void Reserved20() {}
  virtual void Reserved21() {}
  virtual void Reserved22() {}
  virtual void Reserved23() {}
  virtual void Reserved24() {}
  virtual void Reserved25() {}
  virtual void Reserved26() {}
  virtual void Reserved27() {}
  virtual void Reserved28() {}
  virtual void Reserved29() {}
  virtual void Reserved30() {}
  virtual void Reserved31() {}
  virtual int16_t GetInt16() = 0;
  virtual const int16_t* GetInt16Array() = 0;
  virtual void Reserved34() {}
  virtual void Reserved35() {}
  virtual void Reserved36() {}
  virtual int32_t GetInt32() = 0;
  virtual const int32_t* GetInt32Array() = 0;
  virtual void Reserved39() {}
  virtual void Reserved40() {}
  virtual void Reserved41() {}
  virtual void Reserved42() {}
  virtual const int64_t* GetInt64Array() = 0;
  virtual void Reserved44() {}
  virtual void Reserved45() {}
  virtual void Reserved46() {}
  virtual float GetFloat() = 0;
  virtual const float* GetFloatArray() = 0;
  virtual void Reserved49() {}
  virtual void Reserved50() {}
  virtual void Reserved51() {}
  virtual double GetDouble() = 0;
  virtual const double* GetDoubleArray() = 0;
  virtual void Reserved54() {}
  virtual void Reserved55() {}
  virtual void Reserved56() {}
  virtual WideString& GetString(WideString& out) = 0;
  virtual const WideString* GetStringArray() = 0;
  virtual void Reserved59() {}
  virtual void Reserved60() {}
  virtual void Reserved61() {}
  virtual TimeValue& GetDate(TimeValue& out) = 0;
  virtual const TimeValue* GetDateArray() = 0;
};

struct IZelAttribute : IUnknown {
  virtual uint64_t GetCount() = 0;  // slot 3
  virtual uint32_t HasValue() = 0;
  virtual ZelValueType GetDataType() = 0;
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual IZelValues* GetValues() = 0;
  virtual void Reserved10() {}
  // May give fewer than `count`.
  virtual IZelValues* GetValueRange(uint64_t start, uint32_t count) = 0;
};

// The values of a measurement.
struct IZelSequence : IUnknown {
  virtual IZelAttribute* GetChannelValues(IZelInstance& channel) = 0;  // slot 3
};

// Answers QueryInterface for IZelNavigation.
struct IZelInstance : IUnknown {
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual IZelAttribute* GetAttribute(const WideString& name) = 0;
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  virtual void Reserved10() {}
  virtual void Reserved11() {}
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  virtual void Reserved15() {}
  virtual void Reserved16() {}
  virtual void Reserved17() {}
  virtual void Reserved18() {}
  virtual IZelSequence* GetSequence(uint16_t kind) = 0;
  virtual void Reserved20() {}
  virtual void Reserved21() {}
  virtual void Reserved22() {}
  virtual void Reserved23() {}
  // Strings, each the name of an attribute.
  virtual IZelValues* GetPropertyNames() = 0;
  virtual void Reserved25() {}
  // Null when there is none.
  virtual IZelAttribute* FindAttribute(const WideString& name) = 0;
};

struct IZelInstanceList : IUnknown {
  virtual uint32_t GetCount() = 0;  // slot 3
  virtual void Reserved4() {}
  virtual IZelInstance* GetItem(uint32_t index) = 0;
};

struct IZelNavigation : IUnknown {
  static constexpr GUID kIid = {
      0x9B03E039, 0x20FD, 0x4B12, {0xAB, 0x62, 0x23, 0xB3, 0x67, 0xC5, 0xCF, 0x7E}};

  // A path leads over relations to an attribute: "local_columns[0].flags".
  virtual IZelValues* GetValuesByPath(const WideString& path) = 0;  // slot 3
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  virtual void Reserved10() {}
  virtual void Reserved11() {}
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  virtual void Reserved15() {}
  virtual void Reserved16() {}
  virtual IZelInstance* GetRelated(const WideString& relation) = 0;
  virtual IZelInstanceList* GetRelatedList(const WideString& relation) = 0;
};

// What the host passes as the source of an export. Answers QueryInterface for IZelNavigation.
struct IZelContainer : IUnknown {
  static constexpr GUID kIid = {
      0xA71DDC5A, 0x87D1, 0x42C7, {0xB2, 0x7D, 0xF9, 0x1C, 0xB7, 0x79, 0x72, 0x4F}};
};

struct IZelEnvironment : IUnknown {
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  virtual void Reserved5() {}
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  virtual void Reserved10() {}
  virtual void Reserved11() {}
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  // The library passes nothing in the last three.
  virtual IZelContainer* CreateContainer(const WideString& fileName, const WideString& format,
                                         void*, const WideString&, void*) = 0;
};

}  // namespace ky::zel
