// The host's types, which the model uses throughout, under their short names.

#pragma once

#include "datacache/IPluginInstanceVy.h"
#include "datacache/Store.h"
#include "datacache/ToIntMsgVy.h"
#include "datacache/ValueVector.h"
#include "lum/osdep/Com.h"
#include "plugins/util/vxr_1_0_64_plugin/host/IZelModel.h"

namespace vxr_1_0_64 {

using DataCache::AttributeRecordList;
using DataCache::cErrCodeVy;
using DataCache::DataType;
using DataCache::IPluginInstanceVy;
using DataCache::IZelAttributeDef;
using DataCache::IZelAttributeIterator;
using DataCache::IZelEntityDef;
using DataCache::IZelModel;
using DataCache::NamedValueArray;
using DataCache::RangedValueArray;
using DataCache::ValueArray;
using DataCache::ValueVector;
using ky::lum::ErrorSite;
using ky::lum::WideString;
using ky::lum::osdep::ComPtr;

// The name of an entity's or an attribute's definition.
template <typename Definition>
WideString NameOf(Definition& definition) {
  WideString name;
  definition.GetName(name);
  return name;
}

inline WideString BaseNameOf(IZelAttributeDef& attribute) {
  WideString name;
  attribute.GetBaseName(name);
  return name;
}

}  // namespace vxr_1_0_64
