/*
 * Sets the flag that ends MainLoop, and only after a yes.
 */
#include "config/menu_entries.h"
#include "screen/yes_no_prompt.h"

namespace zentary {

void QuitQuestion(InstallState& state) {
  if (YesNoPrompt(state.screen, "Are you ready to quit? ", 22, 25, kQuestionAttr, 'Y')) {
    state.QuitRequested = true;
  }
}

}  // namespace zentary
