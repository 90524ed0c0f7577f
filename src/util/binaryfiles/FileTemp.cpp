/*
 * Opens a scratch file through the factory and renames it over its target on request. A failed
 * rename leaves moved_ false, so the destructor still deletes the file under its temporary name.
 */
#include "util/binaryfiles/FileTemp.h"

#include <windows.h>

namespace ky::util::file {

FileTemp::FileTemp(const WideString& name, const FileIOFactory& factory)
    : name_(name), io_(OpenFileIO(factory, name, /*openExisting=*/false, /*readOnly=*/false)) {}

FileTemp::~FileTemp() {
  io_.Reset();  // an open file cannot be deleted
  if (!moved_) DeleteFileW(name_.c_str());
}

void FileTemp::Replace(const WideString& target) {
  moved_ = MoveFileExW(name_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!moved_) throw Exception(ErrorCode::OpenFailed, L"unable to rename temp file!");
}

}  // namespace ky::util::file
