#pragma once
// The system's own words for what the help texts speak of: what runs a program unattended, and
// the encoding of the text a program shows on the terminal or console.

namespace zentary {

// "cron"; "the Task Scheduler" on Windows.
const char* UnattendedRunner();

// "in UTF-8"; on Windows "in Unicode;" and, on a line of its own indented as a help text's
// flag descriptions are, "into a file or a pipe in the OEM code page".
const char* TerminalTextEncoding();

}  // namespace zentary
