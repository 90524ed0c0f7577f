// The host's side of the data model: its definitions and its request objects.
//
// The methods stand in slot order; the library never calls a ReservedN. Pointers that these
// objects return are borrowed.

#pragma once

#include <unknwn.h>

#include <cstdint>

#include "plugins/util/vxr_1_0_64_plugin/host/NamedValueArray.h"
#include "plugins/util/vxr_1_0_64_plugin/host/RangedValueArray.h"

namespace DataCache {

struct IZelEntityDef;

struct IZelAttributeDef : IUnknown {
  virtual WideString& GetName(WideString& out) = 0;  // slot 3
  virtual WideString& GetBaseName(WideString& out) = 0;
  // Id for a relation.
  virtual DataType GetDataType() = 0;
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  virtual void Reserved10() {}
  virtual void Reserved11() {}
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  virtual IZelEntityDef* GetEntity() = 0;
  virtual void Reserved16() {}
  virtual void Reserved17() {}
  virtual void Reserved18() {}
  // Not 0 when the values may go to a temporary file.
  virtual uint32_t IsBulkData() = 0;
};

struct IZelEntityDef : IUnknown {
  virtual WideString& GetName(WideString& out) = 0;  // slot 3
  virtual int32_t GetAttributeCount() = 0;
  virtual IZelAttributeDef* GetAttributeAt(uint32_t index) = 0;
  // Both give null when there is none.
  virtual IZelAttributeDef* FindAttribute(const WideString& name) = 0;
  virtual IZelAttributeDef* FindBaseAttribute(const WideString& baseName) = 0;
};

struct IZelNamespace : IUnknown {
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
  virtual WideString& GetUri(WideString& out) = 0;
};

// May also answer QueryInterface for IZelSettingSource and IZelHostPaths.
struct IZelModel : IUnknown {
  virtual void Reserved3() {}
  virtual void Reserved4() {}
  // Null when there is none.
  virtual IZelEntityDef* GetEntity(const WideString& name) = 0;
  virtual void Reserved6() {}
  virtual void Reserved7() {}
  virtual void Reserved8() {}
  virtual void Reserved9() {}
  virtual void Reserved10() {}
  virtual void Reserved11() {}
  virtual void Reserved12() {}
  virtual void Reserved13() {}
  virtual void Reserved14() {}
  virtual void RegisterNamespace(const WideString& uri, const WideString& version) = 0;
  virtual void Reserved16() {}
  virtual void Reserved17() {}
  virtual void Reserved18() {}
  virtual void Reserved19() {}
  virtual void Reserved20() {}
  virtual void Reserved21() {}
  virtual void Reserved22() {}
  virtual void Reserved23() {}
  virtual int32_t GetNamespaceCount() = 0;
  virtual IZelNamespace* GetNamespaceAt(uint32_t index) = 0;
};

// The values that the host writes to an instance in one go.
struct IZelAttributeIterator : IUnknown {
  virtual void Reserved3() {}
  // 0 when there is no further record.
  virtual uint32_t Next(RangedValueArray& out) = 0;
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
  virtual void GetCustomProperties(AttributeRecordList& out) = 0;
};

// The values that the host reads from an instance in one go.
struct IZelValueRequest : IUnknown {
  virtual void Reserved3() {}
  virtual void AddCustomProperty(const WideString& name, const ValueArray& values) = 0;
  virtual void ClearCustomProperties() = 0;
  virtual void GetRequests(RangedValueArrayList& out) = 0;
  // The references on the handles in `results` are the host's.
  virtual void SetResults(RangedValueArrayList& results) = 0;
};

struct IZelSettingSource : IUnknown {
  static constexpr GUID kIid = {
      0xF28F34E8, 0x70B6, 0x432D, {0x99, 0x64, 0x12, 0x10, 0x92, 0x61, 0x42, 0xEA}};

  virtual void GetValue(const uint32_t& id, ValueArray& out) = 0;
};

struct IZelHostPaths : IUnknown {
  static constexpr GUID kIid = {
      0x918663F1, 0x4C71, 0x4495, {0x8C, 0x9A, 0x56, 0xFC, 0x48, 0x29, 0x58, 0x07}};

  virtual WideString& GetBinDirectory(WideString& out) = 0;
};

}  // namespace DataCache
