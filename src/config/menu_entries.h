#pragma once
// The screens that the main menu runs, one function per entry, each in its own file.

#include "config/install_state.h"

namespace zentary {

void GeneralOptionsScreen(InstallState& state);  // entry 1
void CategoryListScreen(InstallState& state);    // entry 2
void PointListScreen(InstallState& state);       // entry 3
void TripleListScreen(InstallState& state);      // entry 4
void ColourScreen(InstallState& state);          // entry 5
void UserRecordEditor(InstallState& state);      // entry 6
void PurgeDeletedUsers(InstallState& state);     // entry 7
void PrintUserListing(InstallState& state);      // entry 8
void QuitQuestion(InstallState& state);          // entry 9

}  // namespace zentary
