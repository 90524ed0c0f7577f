// The host's error codes. A failure that needs no words is thrown as the bare code.

#pragma once

#include <cstdint>

namespace DataCache {

enum class cErrCodeVy : int32_t {
  Ok = 0,
  NotSupported = 1,
  PropertyUnreadable = 12,
  OutOfRange = 14,
  InvalidArgument = 16,
  UnsupportedType = 20,
  NoData = 21,
  NoDefinition = 22,
  TypeMismatch = 23,
  LoadFailed = 25,
  NoBuffer = 26,
  EntityNotFound = 31,
  InstanceNotFound = 34,
  AttributeNotFound = 35,
  ModelConflict = 42,
  NoSource = 60,
  Unavailable = 62,  // no host context, or no object for the interface that was asked for
  Failed = 65,
  ReadFailed = 68,
  WriteFailed = 69,
  FileFailed = 80,
  OutOfMemory = 81,
  FileProtected = 83,
  PluginInvalidArgument = 86,
  ChannelInfoUnreadable = 156,
  UnknownPhase = 157,
  PluginRejected = 180,
  PluginAccessDenied = 181,
};

}  // namespace DataCache
