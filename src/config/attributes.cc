/*
 * Chooses the attributes of the screens by whether the display has colour, and picks out the four
 * that entry fields use.
 */
#include "config/install_state.h"

namespace zentary {

ScreenAttributes AttributesFor(bool colourDisplay) {
  ScreenAttributes a;
  if (colourDisplay) {
    a.PromptAttr = 0x0E;
    a.FieldAttr = 0x1E;
    a.EditAttr = 0x5E;
    a.ControlAttr = 0x70;
    a.PickColours = PickColours{0x0E, 0x0A, 0x07, 0x5E, 0x0E, 0x0E};
  } else {
    // Without colour, prompts and fields look alike, and the field being edited shares the
    // attribute of the controls.
    a.PromptAttr = 0x0E;
    a.FieldAttr = 0x0E;
    a.EditAttr = 0x70;
    a.ControlAttr = 0x70;
    a.PickColours = PickColours{0x0E, 0x0E, 0x0E, 0x70, 0x0E, 0x0E};
  }
  return a;
}

EntryColours EntryColoursOf(const ScreenAttributes& attributes) {
  return EntryColours{attributes.PromptAttr, attributes.FieldAttr, attributes.EditAttr,
                      attributes.ControlAttr};
}

}  // namespace zentary
