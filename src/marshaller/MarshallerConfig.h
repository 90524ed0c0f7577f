// Which data plug-in to use and which file to read, as the host's configuration texts say it:
//
//   <dllpath>csv_plugin.dll</dllpath><filename>C:\data\run 7.csv</filename>

#pragma once

#include "lum/ElementScanner.h"

namespace marshaller {

using ky::lum::WideString;

class MarshallerConfig {
 public:
  // Changes only the fields that `text` gives a content. A text without markup is the file name.
  void Read(const WideString& text);

  // With its placeholders still in it.
  const WideString& DllPath() const { return dllpath_; }
  // A ProgID, or a CLSID in braces.
  const WideString& ProgId() const { return progid_; }
  const WideString& FileName() const { return filename_; }
  bool SwitchOn() const { return switchOn_; }

 private:
  WideString dllpath_;
  WideString progid_;
  WideString filename_;
  bool switchOn_ = false;
};

// The content of the first element of that name as it stands, or nothing.
WideString ReadChildContent(const ky::lum::ElementScanner& scanner, const WideString& name);

// The content of the first `filename` element with its entities decoded, or nothing.
WideString ReadFileName(const ky::lum::ElementScanner& scanner);
WideString ReadFileNameElement(const ky::lum::ElementScanner& scanner, bool& readOnly);

}  // namespace marshaller
