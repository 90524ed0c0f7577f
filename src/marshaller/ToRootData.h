// The marshaller's data source: loads a data plug-in, has it open a file, and shows the model what
// it finds there. It is read-only.

#pragma once

#include <cstdint>
#include <vector>

#include "lum/osdep/ComApartment.h"
#include "marshaller/DllHolder.h"
#include "marshaller/MarshallerConfig.h"
#include "marshaller/ToGroupData.h"

namespace marshaller {

// Bound to the thread that creates it, on which it initialises COM.
class ToRootData final : public ToVxrBase<vxr_1_0_64::IRootData> {
 public:
  static vxr_1_0_64::UniqueRootData Create() { return vxr_1_0_64::UniqueRootData(new ToRootData); }
  void Release() override { delete this; }

  // Every text changes the configuration and goes to the plug-in: at once, or as soon as there is
  // one.
  void SetParameters(const WideString& text) override;
  // What a failed load has set up stays until the end. A second load throws Failed.
  void Load(const WideString& configuration) override;

  // Throws NoSource before there is one.
  korvex::IRoot& GetKorvexRoot();

  void GetProperty(const WideString& name, ValueArray& out) override;
  uint32_t GetGroupCount() override { return groups_.Count(); }
  ToGroupData& GetGroup(uint32_t index) override { return groups_.At(index); }
  const ToGroupData& GetGroup(uint32_t index) const override { return groups_.At(index); }
  WideString GetShortFileName() override;
  WideString GetFileName() override { return config_.FileName(); }

  void Reserved12() override { Refuse(); }
  void Save() override { Refuse(); }
  ToGroupData* AddGroup(const WideString&, uint32_t) override { Refuse(); }

 private:
  ToRootData() = default;

  // Throws for a failure, with the plug-in's own words when it has any.
  static void CheckResult(HRESULT result, korvex::IRoot& root);

  ComPtr<korvex::IProperties> GetKorvexObject() override { return &GetKorvexRoot(); }
  ComPtr<korvex::IRoot> CreateRootFromLibrary();
  void SendText(const WideString& text);

  MarshallerConfig config_;
  std::vector<WideString> pendingTexts_;
  // Each of these four needs the ones above it until it is gone.
  ky::lum::osdep::ComApartment apartment_;
  DllHolder library_;
  ComPtr<korvex::IRoot> root_;
  ChildList<ToGroupData> groups_;
};

// The host's code for a plug-in's failure.
cErrCodeVy MapHResult(HRESULT failure);

}  // namespace marshaller
