// The exporting side of the example plug-in: writes every channel as a column of one CSV file.

#pragma once

#include "lum/osdep/Com.h"
#include "marshaller/Korvex.h"

struct CsvMarshaller final : ky::lum::osdep::RefCounted<CsvMarshaller, ky::korvex::IVxrMarshaller> {
  HRESULT QueryInterface(REFIID iid, void** out) override {
    return ky::lum::osdep::AnswerQuery(iid == kIid || iid == IID_IUnknown ? this : nullptr, out);
  }

  // The file is the `filename` of the first text that has one. The channels must be equally long,
  // and hold doubles or texts that are neither scaled nor implicit.
  HRESULT Marshal(BSTR* first, BSTR* second, ky::korvex::IRoot* root, BSTR* errorText) override;
};
