#include "plugins/util/vxr_1_0_64_plugin/cache/ExternalCache.h"

#include <windows.h>

#include <string>
#include <utility>

namespace vxr_1_0_64 {
namespace {

constexpr ErrorSite kSkipSite{"ExternalCache", 90};
constexpr ErrorSite kFileNameSite{"ExternalCache", 113};

constexpr uint32_t kLastNameNumber = 99;

constexpr bin::ValueType kFileString{7};
constexpr bin::ValueType kFileBlob{9};

constexpr std::pair<DataType, bin::ValueType> kFileTypes[] = {
    {DataType::UInt8, bin::ValueType::UInt8},   {DataType::Int8, bin::ValueType::Int8},
    {DataType::UInt16, bin::ValueType::UInt16}, {DataType::Int16, bin::ValueType::Int16},
    {DataType::UInt32, bin::ValueType::UInt32}, {DataType::Int32, bin::ValueType::Int32},
    {DataType::UInt64, bin::ValueType::UInt64}, {DataType::Int64, bin::ValueType::Int64},
    {DataType::Float, bin::ValueType::Float},   {DataType::Double, bin::ValueType::Double},
    {DataType::Time, bin::ValueType::Time},     {DataType::String, kFileString},
};

// By number, because the file library reserves more codes than it raises. The rest mean Failed.
constexpr std::pair<int32_t, cErrCodeVy> kHostCodes[] = {
    {0, cErrCodeVy::Ok},
    {-1, cErrCodeVy::OutOfMemory},
    {-2, cErrCodeVy::UnsupportedType},
    {-4, cErrCodeVy::FileFailed},
    {-5, cErrCodeVy::OutOfRange},
    {-6, cErrCodeVy::UnsupportedType},
    {-8, cErrCodeVy::OutOfRange},
    {-11, cErrCodeVy::Unavailable},
    {-12, cErrCodeVy::FileProtected},
    {-13, cErrCodeVy::OutOfRange},
    {-14, cErrCodeVy::ReadFailed},
    {-15, cErrCodeVy::WriteFailed},
    {-16, cErrCodeVy::FileFailed},
    {-17, cErrCodeVy::FileProtected},
    {-18, cErrCodeVy::OutOfRange},
    {-3000, cErrCodeVy::NotSupported},
};

bool Exists(const WideString& name) {
  return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Makes a file of `name` or of the first free name beside it, and gives the name used in `made`.
ComPtr<bin::IFile> CreateBeside(const WideString& name, WideString& made) {
  for (uint32_t number = 0;; ++number) {
    WideString candidate = number == 0 ? name : name + std::to_wstring(number).c_str();
    try {
      auto file = bin::CreateNewFileInstance(candidate, bin::ByteOrder::AsStored);
      made.swap(candidate);
      return file;
    } catch (const ky::util::file::Exception&) {
      if (number == kLastNameNumber || !Exists(candidate)) throw;
    }
  }
}

bin::ValueType FileTypeOf(const ValueArray& values) {
  const auto type = ExternalCache::ToFileType(values.Type());
  if (!type) throw cErrCodeVy::UnsupportedType;
  return *type;
}

}  // namespace

ExternalCache::~ExternalCache() {
  if (!file_) return;
  file_.Reset();
  DeleteFileW(madeName_.c_str());
}

bin::IFile& ExternalCache::OpenFile() {
  if (!file_) {
    if (fileName_.empty()) {
      Raise(kFileNameSite, cErrCodeVy::FileFailed, L"No filename was set for temporary file!");
    }
    file_ = WithHostErrors([&] { return CreateBeside(fileName_, madeName_); });
  }
  return *file_.Get();
}

bool ExternalCache::CanStore(DataType type) {
  const auto fileType = ToFileType(type);
  bin::IFile& file = OpenFile();
  return fileType && file.IsSupportedType(*fileType);
}

bin::IChannel& ExternalCache::Append(const ValueArray& values) {
  const bin::ValueType type = FileTypeOf(values);
  return *WithHostErrors([&] {
    return OpenFile().CreateChannelWithData(type, static_cast<uint64_t>(values.Count()),
                                            values.Data(), bin::ByteOrder::FileDefault);
  });
}

void ExternalCache::Write(const RangedValueArray& record, bin::IChannel& column) {
  WithHostErrors([&] {
    const auto skip = static_cast<uint64_t>(record.Skip());
    if (skip > column.GetCount()) {
      Raise(kSkipSite, cErrCodeVy::OutOfRange, L"More to skip than exists!");
    }
    const ValueArray& values = record.Values();
    if (values.Count() == 0) return;
    column.Write(FileTypeOf(values), skip, static_cast<uint64_t>(values.Count()), values.Data());
  });
}

std::optional<bin::ValueType> ExternalCache::ToFileType(DataType type) {
  if (type == DataType::Unknown || type == DataType::Id) return std::nullopt;
  if (type == DataType::Blob) return kFileBlob;
  for (const auto& [valueType, fileType] : kFileTypes) {
    if (valueType == type) return fileType;
  }
  throw cErrCodeVy::UnsupportedType;
}

DataType ExternalCache::FromFileType(bin::ValueType type) {
  for (const auto& [valueType, fileType] : kFileTypes) {
    if (fileType == type) return valueType;
  }
  throw cErrCodeVy::UnsupportedType;
}

void ExternalCache::ThrowFileError(const ky::util::file::Exception& error) {
  cErrCodeVy code = cErrCodeVy::Failed;
  for (const auto& [fileCode, hostCode] : kHostCodes) {
    if (fileCode == static_cast<int32_t>(error.Code())) code = hostCode;
  }
  throw DataCache::ToIntMsgVy(code, error.Message());
}

}  // namespace vxr_1_0_64
