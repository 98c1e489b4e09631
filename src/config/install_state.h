#pragma once
// Everything one run of zentinst works on, passed by reference to every screen.

#include <cstdint>

#include "platform/printer.h"
#include "platform/services.h"
#include "screen/entry_screen.h"
#include "screen/pick_list.h"
#include "screen/screen.h"
#include "shared/options.h"
#include "shared/user_table.h"

namespace zentary {

// The attributes of every entry screen and pick list, fixed at start-up by the colour test.
struct ScreenAttributes {
  std::uint8_t PromptAttr = 0x0E;
  std::uint8_t FieldAttr = 0x1E;
  std::uint8_t EditAttr = 0x5E;
  std::uint8_t ControlAttr = 0x70;
  zentary::PickColours PickColours;
};

// The colour set for a colour display, or the monochrome one.
ScreenAttributes AttributesFor(bool colourDisplay);

// The entry screen colours of an attribute set.
EntryColours EntryColoursOf(const ScreenAttributes& attributes);

// Colours of ordinary text, of the centred help lines and of the yes/no questions.
inline constexpr int kTextColour = kYellow;
inline constexpr int kHelpColour = kLightMagenta;
inline constexpr std::uint8_t kHelpAttr = MakeAttr(kLightMagenta, kBlack);
inline constexpr std::uint8_t kTitleAttr = MakeAttr(kYellow, kBlack);
inline constexpr std::uint8_t kQuestionAttr = MakeAttr(kWhite, kBlack);

inline constexpr int kMenuEntries = 9;

struct InstallState {
  InstallState(Services& s, Screen& sc, Printer& p) : services(s), screen(sc), printer(p) {}

  Services& services;  // its console writes on `screen`, its alarm is the screen's beep
  Screen& screen;
  Printer& printer;  // of the printed user listing
  OptionsRecord options;
  UserTable users;
  bool ColourDisplay = false;
  ScreenAttributes attributes;
  int MenuChoice = 1;  // the highlighted entry of the main menu, kept between visits
  bool QuitRequested = false;
  // The board lock could not be taken on this file system; said once the screen is closed.
  bool LockUnsupported = false;
  std::uint8_t StartAttr = 0x07;  // the text attribute found at start-up, restored at the end
};

// Thrown to end the program at once with an exit code (a pick list that cannot be opened).
struct HaltProgram {
  int exitCode = 0;
};

}  // namespace zentary
