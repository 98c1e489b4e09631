#pragma once
// A zentinst state on a headless screen in a scratch directory, for the screen tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "config/install_state.h"
#include "screen/keys.h"
#include "screen/screen_services.h"
#include "support/fake_printer.h"
#include "support/headless_backend.h"
#include "support/scratch_directory.h"
#include "support/test_services.h"

namespace zentary::testing {

class InstallFixture : public ::testing::Test {
 protected:
  explicit InstallFixture(bool colours = true) : backend(colours) {
    state.attributes = AttributesFor(colours);
    state.ColourDisplay = colours;
    state.options = DefaultOptions();
    state.options.Version = kOptionsVersion;
    screen.SetTextColour(kTextColour);
  }

  void Type(std::initializer_list<int> keys) { backend.Type(keys); }
  void TypeText(const std::string& text) { backend.TypeText(text); }
  // The image shown when the last key was read.
  const ScreenImage& Shown() const { return backend.shownAtKey().back(); }
  std::string OptionsFile() const { return ReadFile("Zentary.OPT"); }

  ScratchDirectory dir;
  HeadlessBackend backend;
  Screen screen{backend};
  // The console writes on the screen, as in zentinst; the alarm counts its tones.
  ScreenConsole console{screen};
  TestServices test{{.console = &console}};
  Services& services = test.services;
  CountingAlarm& alarm = test.alarm;
  FakePrinter printer;
  InstallState state{services, screen, printer};
};

}  // namespace zentary::testing
