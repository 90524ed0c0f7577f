// The fixture of the tests that load the built DLL.

#pragma once

#include <string>

#include "standins/PrivateRegistry.h"
#include "standins/com/ComServer.h"
#include "standins/host/HostDriver.h"
#include "standins/host/MarshallerDll.h"
#include "standins/plugin/PluginScript.h"
#include "tests/Values.h"

namespace standins {

using namespace DataCache;

// At its end no reference, buffer or block may be left, and the plug-ins must be unloaded.
class DllTest : public LeakCheckedTest {
 protected:
  ~DllTest() override {
    EXPECT_FALSE(PluginScript::IsDllLoaded());
    EXPECT_FALSE(ComServer::IsDllLoaded());
  }

  PrivateRegistry registry_;
  PluginScript script_;
  MarshallerDll dll_;
};

class ImportTest : public DllTest {
 protected:
  virtual std::wstring Configuration() const { return PluginScript::Configuration(); }
  void Open() { driver_.Open(Configuration() + L"<filename>C:\\data\\run.dat</filename>"); }

  // Opens a tree whose only channel is `channel_`, and gives that channel's instance.
  Handle OpenChannel() {
    script_.tree.AddGroup(L"group").channels.push_back(channel_);
    Open();
    return driver_.Find(L"vxr_channel", L"0 0");
  }

  Channel channel_;
  HostDriver driver_{dll_.Create<plugin::IInterface>()};
};

}  // namespace standins
